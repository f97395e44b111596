/*
 * Builds two journals from the sale, receipt, cash and payment tables: the cash journal, holding
 * each cash receipt and expense with a running balance, and the payments journal, holding the
 * money received from clients filtered by payment mode. A read gathers compact records from each
 * source into CashRows or PaymentRows, keeps their texts once in texts_, collects partner codes
 * for CodeNames to name afterwards, then sorts everything on one full key. Lines and list rows are
 * built from the records on demand, by index. CashJournal and PaymentsJournal hold the operator's
 * period, progress and stop flag, and the rows of the last read.
 */
#include "print/journals/cash_journal.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"

namespace kelmo::journals {

namespace {

// The sources of cash movements in gathering order, each with its document kind, how its
// label reads, and whether its partner is a supplier.
struct CashSource {
    int db;
    const char* table;
    const char* sql;  // number, date, day, code (or motif), receipt, expense, rowid
    const char* kind;
    const char* before;  // the label: before + number + between + name + after
    const char* between;
    const char* after;
    // Partner codes of these sources are named among the suppliers; the others are named among the
    // clients.
    bool supplier;
    bool named;  // cash register operations name no partner: motif + " " + before + number
};

// A movement's source is its position in this array, which also orders the movements within a day.
// Example label for source 0, document 12: "VERSEMENT SUR VENTE BLC N° 12 ( " followed by the
// client's name and " )".
const CashSource kCashSources[] = {
    {store::kBlc, "fblc",
     "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, 0, rowid FROM fblc where ver>'0' and "
     "modep='ESPECE'",
     kCashSaleKind, "VERSEMENT SUR VENTE BLC N° ", " ( ", " )", false, true},
    {store::kBlf, "fblf",
     "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, 0, rowid FROM fblf where ModeP "
     "='ESPECE' and firstver>0",
     kInstalmentSaleKind, "1er VERSEMENT SUR BLF N° ", " ( ", " )", false, true},
    {store::kBr, "fbr",
     "SELECT Numdoc, DateDoc, DateNum, CodeFour, 0, ver, rowid FROM fbr where modep='ESPECE' "
     "and ver>0",
     kReceiptKind, "VERSEMENT SUR ACHAT BR N° ", " ( ", " )", true, true},
    {store::kCaisse, "fcaisse",
     "SELECT numdoc, Datedoc, DateNum, motif, rec, dep, rowid FROM fcaisse where 1",
     kCashOperationKind, " - N° de caisse : ", "", "", false, false},
    {store::kVer, "fVerR",
     "SELECT numdoc, DateDoc, DateNum, CodeClient, Mnt, 0, rowid FROM fVerR where "
     "modep='ESPECE'",
     kClientPaymentKind, "Versement reçu N°: ", " - ", "", false, true},
    {store::kVer, "fVerE",
     "SELECT numdoc, DateDoc, DateNum, CodeFour, 0, Mnt, rowid FROM fVerE where "
     "modep='ESPECE'",
     kSupplierPaymentKind, "Versement fournisseur N°: ", " - ", "", true, true}};

}  // namespace

// Gives the opening amount and the cash received and spent on every day before the period; the
// journal starts from these.
std::optional<CashOpening> cash_before(store::Store& store, const Period& period) {
    const store::Rows settings = store.query(store::kCpte, "SELECT * FROM fCpte limit 1");
    if (!settings.ok()) return std::nullopt;
    CashOpening before;
    // The opening amount is the first column of fCpte's first row, or 0 when the table is empty.
    before.opening = settings.empty() ? 0 : settings[0].integer(0);
    const store::Params p = {period.from_text};
    struct Sum {
        int db;
        const char* table;
        const char* sql;  // followed by the days before the period
        bool receipt;
    };
    // Four receipt sums and three expense sums, one for each cash source and side.
    static const Sum kSums[] = {
        {store::kBlc, "fblc", "SELECT sum(ver) from fblc where ver>'0' and modep='ESPECE' And ",
         true},
        {store::kBlf, "fblf",
         "SELECT sum(FirstVer) from fblf where firstver>'0' and ModeP='ESPECE' And ", true},
        {store::kCaisse, "fcaisse", "SELECT sum(rec) from fcaisse where rec<>'0' And ", true},
        {store::kVer, "fverR", "SELECT sum(mnt) from fverR where modep='ESPECE' And ", true},
        {store::kBr, "fbr", "SELECT sum(ver) from fbr where modep='ESPECE' And ", false},
        {store::kCaisse, "fcaisse", "SELECT sum(dep) from fcaisse where dep<>'0' And ", false},
        {store::kVer, "fverE", "SELECT sum(mnt) from fverE where modep='ESPECE' And ", false}};
    for (const Sum& sum : kSums) {
        // The days before a late period are most of the table's: a scan sums them faster.
        const auto scan = worth_a_scan(store, sum.db, sum.table, "datenum",
                                       std::numeric_limits<long long>::min() / 2, period.from - 1);
        // Any failed query gives nothing for the whole opening, not a partial sum.
        if (!scan) return std::nullopt;
        const auto amount =
            store.sum(sum.db, std::string(sum.sql) + days_before("datenum", *scan), p);
        if (!amount) return std::nullopt;
        (sum.receipt ? before.receipts : before.expenses) += *amount;
    }
    return before;
}

std::optional<std::vector<CashLine>> cash_lines(store::Store& store, const Period& period,
                                                const std::function<void(size_t)>& progress) {
    std::vector<CashLine> lines;
    if (!for_each_cash_line(store, period, progress,
                            [&](CashLine& line) { lines.push_back(std::move(line)); }))
        return std::nullopt;
    return lines;
}

bool for_each_cash_line(store::Store& store, const Period& period,
                        const std::function<void(size_t)>& progress,
                        const std::function<void(CashLine&)>& take) {
    // These callers cannot stop a read: the progress callback always returns true.
    const auto rows = CashRows::read(store, period, [&](size_t n) {
        if (progress) progress(n);
        return true;
    });
    if (!rows) return false;
    // Lines come in journal order and carry no balance, since open_on is never called here.
    for (size_t i = 0; i < rows->movements(); ++i) {
        // take receives a mutable line, so it may move its texts out.
        CashLine line = rows->line(i);
        take(line);
    }
    return true;
}

std::shared_ptr<CashRows> CashRows::read(store::Store& store, const Period& period,
                                         const std::function<bool(size_t)>& progress) {
    bool stopped = false;
    auto rows = std::make_shared<CashRows>();
    // Both ends of the period are bound to each source's day condition.
    const store::Params p = {period.from_text, period.to_text};
    std::unordered_set<long long> clients, suppliers;
    // The rows come in any order: the journal's order is made below, on the whole key.
    for (size_t i = 0; i < std::size(kCashSources); ++i) {
        const CashSource& source = kCashSources[i];
        const auto scan =
            worth_a_scan(store, source.db, source.table, "datenum", period.from, period.to);
        if (!scan) return nullptr;
        const bool ok = store.for_each(
            source.db, std::string(source.sql) + " And " + days_within("datenum", *scan), p,
            [&](const store::Row& r) {
                Movement m{};
                // Columns by position, as listed on CashSource::sql.
                m.day = r.integer(2);
                m.source = static_cast<int>(i);
                m.number = r.integer(0);
                m.rowid = r.integer(6);
                m.receipt = r.integer(4);
                m.expense = r.integer(5);
                // A number whose text reads back the same, such as "125", stores no text; one like
                // "0125" keeps its text in texts_, so number_text gives it back unchanged.
                m.number_text = r.text(0) == std::to_string(m.number)
                                    ? kOwnDigits
                                    : rows->texts_.index(r.text(0));
                m.date = rows->texts_.index(r.text(1));
                if (source.named) {
                    // Codes are gathered in sets, so each partner's name is loaded once, whatever
                    // the number of its movements.
                    m.partner = whole_value(r.text(3));
                    (source.supplier ? suppliers : clients).insert(m.partner);
                } else {
                    m.motif = rows->texts_.index(r.text(3));
                }
                rows->movements_.push_back(m);
                // Every kProgressEvery movements the caller is told the count; a false answer
                // stops the read.
                if (progress && rows->movements_.size() % kProgressEvery == 0 &&
                    !progress(rows->movements_.size()))
                    stopped = true;
                return !stopped;
            });
        // A failed query or a stop returns nothing: no partial journal is kept.
        if (!ok || stopped) return nullptr;
    }
    // Names are loaded after every source is read, and only for the codes seen.
    rows->clients_ = std::make_unique<CodeNames>(store, CodeNames::Clients);
    rows->suppliers_ = std::make_unique<CodeNames>(store, CodeNames::Suppliers);
    if (!rows->clients_->load_keys(std::move(clients)) ||
        !rows->suppliers_->load_keys(std::move(suppliers)))
        return nullptr;
    // Day numbers compare as numbers; one day keeps the order of gathering, each source by
    // document number and then in the order the rows were entered (the key tells every two
    // movements apart).
    std::sort(rows->movements_.begin(), rows->movements_.end(),
              [](const Movement& a, const Movement& b) {
                  if (a.day != b.day) return a.day < b.day;
                  if (a.source != b.source) return a.source < b.source;
                  if (a.number != b.number) return a.number < b.number;
                  return a.rowid < b.rowid;
              });
    return rows;
}

// Recomputes the running balance and the period's totals from the stored opening, so calling it
// again with another opening replaces them.
void CashRows::open_on(const CashOpening& before) {
    before_ = before;
    long long balance = before.balance();
    receipts_ = expenses_ = 0;
    for (Movement& m : movements_) {
        balance += m.receipt - m.expense;
        receipts_ += m.receipt;
        expenses_ += m.expense;
        m.balance = balance;
    }
    shown_ = true;
}

std::string CashRows::number_text(const Movement& m) const {
    return m.number_text == kOwnDigits ? std::to_string(m.number) : texts_.text(m.number_text);
}

std::string CashRows::label(const Movement& m) const {
    const CashSource& source = kCashSources[m.source];
    // Movements without a partner read as motif, a space, then the source's text and number.
    if (!source.named) return texts_.text(m.motif) + " " + source.before + number_text(m);
    const std::string& name = (source.supplier ? *suppliers_ : *clients_).name_of_key(m.partner);
    return source.before + number_text(m) + source.between + name + source.after;
}

CashLine CashRows::line(size_t i) const {
    const Movement& m = movements_[i];
    return {m.day,     texts_.text(m.date), label(m), m.receipt, m.expense,
            kCashSources[m.source].kind, number_text(m)};
}

// Index 0 is the former balance, 1 to n the n movements, and n + 1 the totals, so the list holds n
// + 2 rows.
ListRow CashRows::row(size_t i) const {
    ListRow row;
    if (i == 0) {
        row = row_of({"", "ANCIEN SOLDE...", format_amount(before_.receipts),
                      format_amount(before_.expenses), format_amount(before_.balance())});
        row.foreground = kCashListText;
    } else if (i <= movements_.size()) {
        const Movement& m = movements_[i - 1];
        CashLine l = line(i - 1);
        row.cells = {std::move(l.date),        std::move(l.label),     format_amount(m.receipt),
                     format_amount(m.expense), format_amount(m.balance), std::move(l.kind),
                     std::move(l.number)};
        row.foreground = kCashListText;
        // Every second movement, counting from the first, gets the grey background.
        if ((i - 1) % 2 == 1) row.background = kGreyRow;
    } else {
        // Opening balance plus the period's receipts less its expenses, the same as the last
        // movement's balance.
        const long long balance = before_.balance() + receipts_ - expenses_;
        row = row_of({"", std::string(50, ' ') + "T O T A U X ...", format_amount(receipts_),
                      format_amount(expenses_), format_amount(balance)});
        row.background = kCashTotalBack;
        row.foreground = kCashTotalText;
    }
    return row;
}

std::optional<RowDocument> CashRows::document(size_t i) const {
    // The former balance and totals rows open no document.
    if (i == 0 || i > movements_.size()) return std::nullopt;
    const Movement& m = movements_[i - 1];
    const std::string number = number_text(m);
    // A number kept as text that is not a number, such as "A12", opens no document.
    if (!is_number(number)) return std::nullopt;
    return RowDocument{kCashSources[m.source].kind, whole_value(number)};
}

CashJournal::CashJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

const std::vector<ListColumn>& CashJournal::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"DATE", 76, Align::Center},     {" L I B E L L E", 428, Align::Left},
        {" RECETTE", 124, Align::Right}, {" DEPENSE", 124, Align::Right},
        {" SOLDE", 146, Align::Right},   {"Doc", 35, Align::Left},
        {"N°", 45, Align::Left}};
    return kColumns;
}

// Outputs are reset first, so a refused period or a failed read leaves an empty journal and blank
// totals.
void CashJournal::cash_journal() {
    rows_ = std::make_shared<CashRows>();
    progress = 0;
    total_receipts.clear();
    total_expenses.clear();
    difference.clear();
    const std::optional<Period> period = check_period(op_, from, to);
    if (!period) return;
    const std::optional<CashOpening> before = cash_before(store_, *period);
    if (!before) return;
    if (show_progress) show_progress();
    // Cleared before each read; a stop set while show_progress runs makes the callback return
    // false and ends the read.
    stop = false;
    auto rows = CashRows::read(store_, *period, [this](size_t n) {
        // The count is capped at kCashProgressEnd, so the bar never passes its end.
        progress = static_cast<int>(std::min<size_t>(n, kCashProgressEnd));
        if (show_progress) show_progress();
        return !stop;
    });
    // A stopped read leaves the bar empty.
    if (stop) progress = 0;
    if (!rows) return;
    rows->open_on(*before);
    progress = kCashProgressEnd;
    total_receipts = format_amount(rows->receipts());
    total_expenses = format_amount(rows->expenses());
    difference = format_amount(rows->receipts() - rows->expenses());
    // rows_ changes only after a complete read; otherwise it stays empty from the start of the
    // call.
    rows_ = std::move(rows);
}

std::optional<RowDocument> CashJournal::document_of(int row) const {
    if (row < 0) return std::nullopt;
    return rows_->document(static_cast<size_t>(row));
}

// --- Payments journal -------------------------------------------------------------------

std::optional<std::vector<PaymentLine>> payment_lines(store::Store& store, const Period& period,
                                                      const std::function<void(size_t)>& progress) {
    std::vector<PaymentLine> lines;
    if (!for_each_payment_line(store, period, progress,
                               [&](PaymentLine& line) { lines.push_back(std::move(line)); }))
        return std::nullopt;
    return lines;
}

bool for_each_payment_line(store::Store& store, const Period& period,
                           const std::function<void(size_t)>& progress,
                           const std::function<void(PaymentLine&)>& take) {
    const auto rows = PaymentRows::read(store, period, {}, [&](size_t n) {
        if (progress) progress(n);
        return true;
    });
    if (!rows) return false;
    for (size_t i = 0; i < rows->payments(); ++i) {
        PaymentLine line = rows->line(i);
        take(line);
    }
    return true;
}

namespace {

// The payments' sources in the journal's order within a day.
enum PaymentSource { kFirstPayments = 0, kCashSales = 1, kInstalments = 2 };

// "ESPECE" needs cash, any mode beginning "CH" needs cheque, and "VO" needs debit; any other mode
// is always kept. Example: "CHEQUE" with cheque off is dropped.
bool mode_wanted(const std::string& mode, const PaymentModes& modes) {
    if (mode == "ESPECE" && !modes.cash) return false;
    if (mode.rfind("CH", 0) == 0 && !modes.cheque) return false;
    if (mode == "VO" && !modes.debit) return false;
    return true;
}

// The colours of the first row and of the totals row.
void colour_edge(ListRow& row) {
    colour_cells(row, 0, 4, kPaymentsEdgeBack);
    colour_cells(row, 1, 1, kPaymentsEdgeLabelBack);
    colour_cells(row, 4, 4, kPaymentsEdgeLabelBack);
}

}  // namespace

std::shared_ptr<PaymentRows> PaymentRows::read(store::Store& store, const Period& period,
                                               PaymentModes modes,
                                               const std::function<bool(size_t)>& progress) {
    bool stopped = false;
    auto rows = std::make_shared<PaymentRows>();
    const store::Params p = {period.from_text, period.to_text};
    // Beyond this many clients every name is read: gathering a long list's codes costs more.
    constexpr size_t kNamesByScan = 1000;
    std::unordered_set<long long> clients;
    size_t read = 0;
    // Columns: number, date, day, client code, amount, mode, rowid, instalment.
    auto add = [&](const store::Row& r, int source, const std::string& mode, int tr_column) {
        // Every row read is counted, kept or not, so progress follows the rows scanned rather than
        // the payments kept.
        if (progress && ++read % kProgressEvery == 0 && !progress(read)) stopped = true;
        if (stopped || !mode_wanted(mode, modes)) return !stopped;
        Payment pay;
        pay.day = r.integer(2);
        pay.number = r.integer(0);
        // Only instalments have an instalment column (7); the other sources count as 0 there.
        pay.tr = tr_column < 0 ? 0 : r.integer(tr_column);
        pay.rowid = r.integer(6);
        pay.amount = r.integer(4);
        pay.client = whole_value(r.text(3));
        pay.date = rows->texts_.index(r.text(1));
        pay.mode = rows->texts_.index(mode);
        pay.number_text =
            r.text(0) == std::to_string(pay.number) ? kOwnDigits : rows->texts_.index(r.text(0));
        pay.source = source;
        // Codes stop being collected at 1000. Example: 999 codes are named through load_keys;
        // reaching 1000 makes the test below load every name instead.
        if (clients.size() < kNamesByScan) clients.insert(pay.client);
        rows->payments_.push_back(pay);
        return true;
    };
    // Every instalment counts as "VO", so the debit choice alone decides whether instalments
    // appear.
    static const std::string kDebitMode = "VO";
    // Through the day index for a short period, by a scan of the table for a long one.
    auto within = [&](int db, const char* table) -> std::optional<std::string> {
        const auto scan = worth_a_scan(store, db, table, "datenum", period.from, period.to);
        if (!scan) return std::nullopt;
        return days_within("datenum", *scan);
    };
    auto blf = within(store::kBlf, "fblf");
    // Each source is read only when the ones before it succeeded; a failed day condition also ends
    // the chain.
    bool ok = blf && store.for_each(store::kBlf,
                                    "SELECT numdoc, datedoc, datenum, codeclient, FirstVer, ModeP, "
                                    "rowid FROM fblf where " +
                                        *blf + " and FirstVer>0",
                                    p, [&](const store::Row& r) {
                                        return add(r, kFirstPayments, r.text(5), -1);
                                    });
    // Instalments collected count on the day they were paid, whatever the day of the sale.
    auto paid = ok ? within(store::kBlfVer, "fBlfVer") : std::nullopt;
    ok = paid && store.for_each(store::kBlfVer,
                                "SELECT NumDoc, DateV, Datenum, codeclient, MntV, 0, rowid, tr "
                                "FROM fBlfVer where " +
                                    *paid + " and MntV>0",
                                p, [&](const store::Row& r) {
                                    // The instalment query puts 0 in the mode column, so the mode
                                    // is supplied here instead.
                                    return add(r, kInstalments, kDebitMode, 7);
                                });
    auto blc = ok ? within(store::kBlc, "fblc") : std::nullopt;
    ok = blc && store.for_each(store::kBlc,
                               "SELECT Numdoc, DateDoc, DateNum, Codeclient, ver, modep, rowid "
                               "FROM fblc where ver>'0' and " +
                                   *blc,
                               p, [&](const store::Row& r) {
                                   return add(r, kCashSales, r.text(5), -1);
                               });
    if (!ok || stopped) return nullptr;
    rows->names_ = std::make_unique<CodeNames>(store, CodeNames::Clients);
    if (!(clients.size() < kNamesByScan ? rows->names_->load_keys(std::move(clients))
                                        : rows->names_->load_all()))
        return nullptr;
    // The journal's order: by day (as numbers), then first payments, cash sales and
    // instalments, each by document number, then by instalment and in the order the rows
    // were entered. Sorting here on that whole key spares SQLite a sort of every row it
    // reads, and gives the order the statements sorted by document number gave.
    std::sort(rows->payments_.begin(), rows->payments_.end(),
              [](const Payment& a, const Payment& b) {
                  if (a.day != b.day) return a.day < b.day;
                  if (a.source != b.source) return a.source < b.source;
                  if (a.number != b.number) return a.number < b.number;
                  if (a.tr != b.tr) return a.tr < b.tr;
                  return a.rowid < b.rowid;
              });
    rows->payments_.shrink_to_fit();
    // The total covers only the payments kept by the mode filter.
    for (const Payment& pay : rows->payments_) rows->total_ += pay.amount;
    rows->shown_ = true;
    return rows;
}

std::string PaymentRows::label(const Payment& p) const {
    const std::string number =
        p.number_text == kOwnDigits ? std::to_string(p.number) : texts_.text(p.number_text);
    switch (p.source) {
        case kFirstPayments:
            return "1er versement sur Bon (VF) N° " + number;
        case kCashSales:
            // Only cash-sale labels show the payment mode.
            return "Versement sur vente " + texts_.text(p.mode) + " BON (C) N° " + number;
        default:
            return "Versement échéance   BlF N° " + number;
    }
}

PaymentLine PaymentRows::line(size_t i) const {
    const Payment& p = payments_[i];
    return {p.day,
            p.source,
            p.number,
            p.source == kCashSales ? kCashSaleKind : kInstalmentSaleKind,
            texts_.text(p.date),
            names_->name_of_key(p.client),
            texts_.text(p.mode),
            label(p),
            p.amount};
}

ListRow PaymentRows::row(size_t i) const {
    ListRow row;
    // Indexes 0 to n - 1 are payments and n is the total; with no payments the total row is row 0.
    if (i < payments_.size()) {
        PaymentLine l = line(i);
        row.cells = {std::move(l.date),   std::move(l.label), format_amount(l.amount),
                     std::move(l.client), std::move(l.kind),  std::to_string(l.number)};
    } else {
        row.cells = {"", std::string(40, ' ') + "TOTAL...", format_amount(total_)};
    }
    // The first row and the total row take the edge colours.
    if (i == 0 || i == payments_.size()) colour_edge(row);
    return row;
}

std::optional<RowDocument> PaymentRows::document(size_t i) const {
    // The total row opens no document.
    if (i >= payments_.size()) return std::nullopt;
    const Payment& p = payments_[i];
    return RowDocument{p.source == kCashSales ? kCashSaleKind : kInstalmentSaleKind, p.number};
}

PaymentsJournal::PaymentsJournal(store::Store& store, Operator& op) : store_(store), op_(op) {}

const std::vector<ListColumn>& PaymentsJournal::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"DATE", 76, Align::Left},       {" LIBELLE DE L'OPERATION", 396, Align::Left},
        {" MONTANT", 124, Align::Right}, {" CLIENT", 200, Align::Left},
        {"Doc", 35, Align::Left},        {"Num", 50, Align::Left}};
    return kColumns;
}

void PaymentsJournal::payments_journal() {
    rows_ = std::make_shared<PaymentRows>();
    progress = 1;
    const std::optional<Period> period = check_period(op_, from, to, kPaymentsPeriodMessages);
    if (!period) return;
    if (show_progress) show_progress();
    stop = false;
    // The three mode flags choose which modes mode_wanted keeps.
    auto rows = PaymentRows::read(store_, *period, {cash, cheque, debit}, [this](size_t n) {
        progress = static_cast<int>(std::min<size_t>(n, kCashProgressEnd));
        if (show_progress) show_progress();
        return !stop;
    });
    if (stop) progress = 0;
    if (!rows) return;
    progress = kCashProgressEnd;
    rows_ = std::move(rows);
}

std::optional<RowDocument> PaymentsJournal::document_of(int row) const {
    if (row < 0) return std::nullopt;
    return rows_->document(static_cast<size_t>(row));
}

}  // namespace kelmo::journals
