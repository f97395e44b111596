/*
 * Builds two treasury views for clients or suppliers from the store's files: one partner's account
 * card and the balances of every partner over a period. An account card resolves the typed name to
 * a partner code and opening balance (find_partner). It then reads each source file once for that
 * partner; rows dated before the period fold into the opening balance and rows inside it become
 * card lines. The lines are sorted and framed by an old-balance row and a new-balance row. Global
 * balances instead read each source file once for every partner, sum the figures per code in a
 * FigureMap, then walk the partner table by name.
 */
#include "treasury/account_cards.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "kit/rows.h"
#include "store/store.h"
#include "util/collate.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::treasury {

using store::Row;
using store::Rows;

// One card line before sorting: date as stored for display, day as its day number for ordering,
// debit and credit in hundredths, and the document kind and number shown in the last two columns.
struct AccountCard::Line {
    std::string date;
    long long day = 0;
    std::string label;
    long long debit = 0;
    long long credit = 0;
    std::string kind;
    std::string number;
};

namespace {

// Pushes the caption of the opening and closing rows to the right within the wide label column.
const std::string kIndent(40, ' ');

// Fills the seven card columns; the first five cells get the end-row background, the label and
// balance cells the highlight, and the document cells keep none.
ListRow end_row(const std::string& label, const std::string& debit, const std::string& credit,
                long long balance) {
    ListRow row;
    row.cells = {"", kIndent + label, debit, credit, format_amount(balance), "", ""};
    row.cell_backgrounds.assign(7, std::nullopt);
    for (int i = 0; i < 5; ++i) row.cell_backgrounds[i] = kCardEndsBack;
    row.cell_backgrounds[1] = kCardEndsHighlight;
    row.cell_backgrounds[4] = kCardEndsHighlight;
    return row;
}

// A value that takes part in a sum: NULL (an empty text) is left out, as SQL's sum does.
bool value(const Row& r, int col, long long& v) {
    // An empty text is taken as NULL: v is left untouched and false tells the caller to skip it.
    // Any other text is read through Row::integer, which uses the stored integer when SQLite held
    // one.
    const std::string& t = r.text(col);
    if (t.empty()) return false;
    v = r.integer(col);
    return true;
}

}  // namespace

// Both dates are trimmed and turned into day numbers, with -1 marking an invalid one. Only the
// first fault is shown, in this order: bad start, bad end, end before start. Equal dates pass,
// giving a one-day period.
bool check_period(Operator& op, const std::string& from, const std::string& to,
                  long long& from_day, long long& to_day) {
    from_day = is_valid_date(trim(from)) ? day_number(trim(from)) : -1;
    to_day = is_valid_date(trim(to)) ? day_number(trim(to)) : -1;
    const char* refusal = nullptr;
    if (from_day < 0)
        refusal = "Date debut incorrecte !";
    else if (to_day < 0)
        refusal = "Date fin incorrecte !";
    else if (to_day < from_day)
        refusal = "Dates incorrectes !";
    if (refusal) op.message("Erreur", refusal);
    return !refusal;
}

AccountCard::AccountCard(store::Store& store, Operator& op, Partner partner)
    : store_(store), op_(op), partner_(partner) {
    // Both period bounds start at today's date.
    form.from = form.to = stamp_now().date;
}

// The two layouts differ only in the widths of the balance and document columns.
const std::vector<ListColumn>& AccountCard::columns(Partner partner) {
    static const std::vector<ListColumn> kClient = {
        {"DATE", 100, Align::Center},       {" LIBELLE DE L'OPERATION", 400, Align::Left},
        {" D E B I T", 90, Align::Right},   {" C R E D I T", 90, Align::Right},
        {" S O L D E", 85, Align::Right},   {"Doc", 50, Align::Left},
        {"N°", 50, Align::Left},
    };
    static const std::vector<ListColumn> kSupplier = {
        {"DATE", 100, Align::Center},       {" LIBELLE DE L'OPERATION", 400, Align::Left},
        {" D E B I T", 90, Align::Right},   {" C R E D I T", 90, Align::Right},
        {" S O L D E", 90, Align::Right},   {"Doc", 40, Align::Left},
        {"N°", 50, Align::Left},
    };
    return partner == Partner::Client ? kClient : kSupplier;
}

void AccountCard::tab_chosen() {
    // Names load on the first visit to the tab. A failed load leaves the list empty, so the next
    // visit tries again.
    if (form.names.empty()) fill_names();
}

// form.names and form.name_keys are parallel: entry i of the shown names has the partner code at
// i. Clients are listed only when their code appears in one of three document or payment files;
// every supplier is listed.
void AccountCard::fill_names() {
    form.names.clear();
    form.name_keys.clear();
    struct Entry {
        std::string key, name, code;
    };
    std::vector<Entry> entries;
    // Counts exact name texts so that duplicates can be told apart below.
    std::map<std::string, int> name_count;
    if (partner_ == Partner::Client) {
        // The clients who have a document or a payment to show.
        std::set<long long> active;
        // Codes are compared as numbers through whole_value on both sides. A failed read of any of
        // the three files stops here with an empty list; the store has already reported it.
        for (auto [db, sql] : {std::pair{store::kBlf, "SELECT DISTINCT codeclient FROM fblf"},
                               {store::kBlc, "SELECT DISTINCT codeclient FROM fblc"},
                               {store::kVer, "SELECT DISTINCT CodeClient FROM fVerR"}}) {
            if (!store_.for_each(db, sql, {}, [&active](const Row& r) {
                    active.insert(whole_value(r.text(0)));
                    return true;
                }))
                return;
        }
        store_.for_each(store::kClient, "SELECT CodeClient, nom FROM fclient order by nom", {},
                        [&](const Row& r) {
                            if (active.count(whole_value(r.text(0)))) {
                                entries.push_back({french_sort_key(r.text(1)), r.text(1), r.text(0)});
                                ++name_count[r.text(1)];
                            }
                            return true;
                        });
    } else {
        store_.for_each(store::kFour, "SELECT CodeFour, nom FROM ffour order by nom", {},
                        [&](const Row& r) {
                            entries.push_back({french_sort_key(r.text(1)), r.text(1), r.text(0)});
                            ++name_count[r.text(1)];
                            return true;
                        });
    }
    // Sorts by French sort key. The sort is stable, so names with equal keys keep the order the
    // SQL "order by nom" gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (const Entry& e : entries) {
        // Two partners of one name are told apart by their code.
        form.names.push_back(name_count[e.name] > 1 ? e.name + " (N° " + e.code + ")" : e.name);
        form.name_keys.push_back(e.code);
    }
}

// Returns the partner's code (column 0) and sets si to its opening balance (column 7 for clients,
// 4 for suppliers). A name found in the list is resolved by its code, so a decorated duplicate
// name works. Otherwise the name is looked up exactly, and an unknown or shared name is refused
// with a message.
std::optional<std::string> AccountCard::find_partner(std::string& si) {
    const bool client = partner_ == Partner::Client;
    const int db = client ? store::kClient : store::kFour;
    const std::string name = trim(form.name);
    std::string code;
    for (size_t i = 0; i < form.names.size() && i < form.name_keys.size(); ++i)
        if (form.names[i] == name) code = form.name_keys[i];
    Rows rows = code.empty()
                    ? store_.query(db, client ? "select * from fclient where nom=?"
                                              : "select * from Ffour where nom=?",
                                   {name})
                    : store_.query(db, client ? "select * from fclient where CodeClient=?"
                                              : "select * from Ffour where CodeFour=?",
                                   {code});
    // A failed query was already reported by the store; no message about an unknown partner may
    // follow it.
    if (!rows.ok()) return std::nullopt;
    if (rows.empty()) {
        op_.message("Erreur", client ? "Client inconnu !" : "Fournisseur inconnu !");
        return std::nullopt;
    }
    if (rows.size() > 1) {
        op_.message("Erreur", client ? "Plusieurs clients portent ce nom : choisissez-le dans la "
                                       "liste !"
                                     : "Plusieurs fournisseurs portent ce nom : choisissez-le "
                                       "dans la liste !");
        return std::nullopt;
    }
    si = rows[0].text(client ? 7 : 4);
    return rows[0].text(0);
}

// Each file is read once for the partner, over all dates: the rows before the period make
// the opening balance, those in it the lines.
bool AccountCard::client_lines(const std::string& code, long long from, long long to,
                               long long& a, std::vector<Line>& lines) {
    // Reads every row of the partner over all dates. Undated rows and rows after `to` are dropped;
    // the rest reach `take` with a flag for "before the period". Each scan returns false on a
    // failed read, and the && chain below stops at the first one.
    auto scan = [&](int db, const char* sql, int day_column, auto take) {
        return store_.for_each(db, sql, {code}, [&](const Row& r) {
            if (r.text(day_column).empty()) return true;  // undated: in no period
            const long long day = r.integer(day_column);
            if (day <= to) take(r, day < from, day);
            return true;
        });
    };
    // Delivery notes: the net column adds to the opening balance before the period and is a debit
    // line inside it.
    return scan(store::kBlf, "SELECT * FROM fblf where CodeClient=?", 2,
                [&](const Row& r, bool before, long long day) {
                    long long net = 0;
                    if (before) {
                        if (value(r, 10, net)) a += net;
                        return;
                    }
                    lines.push_back({r.text(1), day, "Total BON VF N° " + r.text(0),
                                     whole_value(r.text(10)), 0, "BLF", r.text(0)});
                }) &&
           scan(store::kBlfVer, "SELECT * FROM fBlfVer where codeclient=?", 4,
                [&](const Row& r, bool before, long long day) {
                    long long paid = 0;
                    if (before) {
                        if (value(r, 6, paid)) a -= paid;
                        return;
                    }
                    lines.push_back({r.text(3), day, "Versements échéances doc N° " + r.text(0),
                                     0, whole_value(r.text(6)), "BLF", r.text(0)});
                }) &&
           scan(store::kBlc, "SELECT * FROM Fblc where codeclient=? and ht>'0'", 2,
                [&](const Row& r, bool before, long long day) {
                    long long ht = 0, remise = 0, ver = 0;
                    if (!value(r, 9, ht) || !value(r, 10, remise) || !value(r, 11, ver)) return;
                    // The remainder; an overpaid sale is owed back to the client.
                    const long long rest = ht - remise - ver;
                    if (before) {
                        a += rest;
                        return;
                    }
                    // For example, ht 10000, remise 500, ver 12000 give a remainder of -2500. That
                    // shows as a credit of 2500, owed back to the client.
                    if (rest == 0 || whole_value(r.text(4)) != 9999) return;
                    lines.push_back({r.text(1), day, "VENTE CASH BLC N° " + r.text(0),
                                     std::max(rest, 0LL), std::max(-rest, 0LL), "BLC", r.text(0)});
                }) &&
           scan(store::kVer, "SELECT * FROM fVerR where CodeClient=?", 2,
                [&](const Row& r, bool before, long long day) {
                    long long paid = 0;
                    if (before) {
                        if (value(r, 4, paid)) a -= paid;
                        return;
                    }
                    lines.push_back({r.text(1), day, "Versement reçu N° " + r.text(0), 0,
                                     whole_value(r.text(4)), "VR", r.text(0)});
                });
}

// Same scan as for clients, with the day always in column 2. A supplier balance runs the other
// way: receipts are credits and payments made are debits.
bool AccountCard::supplier_lines(const std::string& code, long long from, long long to,
                                 long long& a, std::vector<Line>& lines) {
    auto scan = [&](int db, const char* sql, auto take) {
        return store_.for_each(db, sql, {code}, [&](const Row& r) {
            if (r.text(2).empty()) return true;  // undated: in no period
            const long long day = r.integer(2);
            if (day <= to) take(r, day < from, day);
            return true;
        });
    };
    // Every header row: a receipt of goods at no cost may carry a discount or a payment.
    return scan(store::kBr,
                "SELECT * FROM Fbr where codeFour=? and (ht>'0' or remise>'0' or ver>'0')",
                [&](const Row& r, bool before, long long day) {
                    // Before the period a receipt with ht above zero subtracts its remainder. In
                    // the period a 9999 receipt is split into a total credit, a discount debit and
                    // a payment debit, with the same net effect. For example, ht 50000, remise
                    // 1000 and ver 20000 give -29000 either way.
                    long long ht = 0, remise = 0, ver = 0;
                    if (!value(r, 8, ht) || !value(r, 9, remise) || !value(r, 10, ver)) return;
                    if (before) {
                        // As the global statement counts them before its period.
                        if (ht > 0) a -= ht - remise - ver;
                        return;
                    }
                    if (whole_value(r.text(4)) != 9999) return;
                    const std::string n = r.text(0);
                    lines.push_back({r.text(1), day, "Total HT du  BON DE RECEPTION N° " + n, 0,
                                     ht, "BR", n});
                    if (remise > 0)
                        lines.push_back({r.text(1), day, "REMISE SUR BON DE RECEPTION N° " + n,
                                         remise, 0, "BR", n});
                    if (ver > 0)
                        lines.push_back({r.text(1), day, "VERSEMENT SUR BON DE RECEPTION N° " + n,
                                         ver, 0, "BR", n});
                }) &&
           scan(store::kVer, "SELECT * FROM FverE where codeFour=?",
                [&](const Row& r, bool before, long long day) {
                    // Payments made to the supplier raise the balance, or are debit lines in the
                    // period.
                    long long paid = 0;
                    if (before) {
                        if (value(r, 4, paid)) a += paid;
                        return;
                    }
                    lines.push_back({r.text(1), day, "Versement émis   RECU  N° " + r.text(0),
                                     whole_value(r.text(4)), 0, "VE", r.text(0)});
                });
}

// Clears every output first, so a refusal leaves an empty card. The partner is resolved before the
// period is checked, so an unknown name is reported ahead of a bad date. The opening balance a
// starts at the partner's si plus whatever the scans fold in.
bool AccountCard::show_card() {
    form.rows.clear();
    form.si.clear();
    form.new_balance.clear();
    form.progress = 0;
    const bool client = partner_ == Partner::Client;
    if (trim(form.name).empty()) {
        op_.message("Erreur",
                    client ? "Le nom du client est incorrect !" : "Le nom du Four est incorrect !");
        return false;
    }
    std::string si;
    const std::optional<std::string> code = find_partner(si);
    if (!code) return false;
    form.si = format_amount(si);
    form.progress = 1;
    long long from = 0, to = 0;
    if (!check_period(op_, form.from, form.to, from, to)) return false;

    long long a = whole_value(si);
    std::vector<Line> lines;
    const bool ok = client ? client_lines(*code, from, to, a, lines)
                           : supplier_lines(*code, from, to, a, lines);
    // A failed read leaves no half card: the opening balance shown is cleared too.
    if (!ok) {
        form.si.clear();
        return false;
    }
    // By day, then by label on one day.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) {
        // Labels on one day are compared byte by byte, not in French order.
        return x.day != y.day ? x.day < y.day : x.label < y.label;
    });
    form.rows.push_back(end_row("ANCIEN SOLDE ...", "", "", a));
    // b is the running balance and td/tc are the period totals. For example, a=1000, then a debit
    // of 500 gives b=1500, then a credit of 200 gives b=1300.
    long long b = a, td = 0, tc = 0;
    for (const Line& l : lines) {
        // A line with neither amount above zero, such as a receipt total of 0, is left off the
        // card.
        if (l.debit <= 0 && l.credit <= 0) continue;
        b += l.debit - l.credit;
        td += l.debit;
        tc += l.credit;
        ListRow row;
        row.cells = {
            l.date, l.label, format_amount(l.debit), format_amount(l.credit), format_amount(b),
            l.kind, l.number};
        form.rows.push_back(std::move(row));
    }
    form.rows.push_back(end_row("NOUVEAU SOLDE ...", format_amount(td), format_amount(tc), b));
    form.new_balance = format_amount(b);
    form.progress = 300;
    return true;
}

GlobalBalances::GlobalBalances(store::Store& store, Operator& op, Partner partner)
    : store_(store), op_(op), partner_(partner) {
    form.from = form.to = stamp_now().date;
}

// The supplier layout is the client one with the sales column titled "ACHAT".
const std::vector<ListColumn>& GlobalBalances::columns(Partner partner) {
    static const std::vector<ListColumn> kClient = {
        {"N°", 50, Align::Left},          {"NOM OU RAISON SOCIALE", 250, Align::Left},
        {"ANCIEN SOLDE", 125, Align::Right}, {"VENTE", 125, Align::Right},
        {"REMISE", 125, Align::Right},    {"VERSEMENT", 125, Align::Right},
        {"S O L D E", 146, Align::Right},
    };
    static const std::vector<ListColumn> kSupplier = [] {
        std::vector<ListColumn> c = kClient;
        c[3].title = "ACHAT";
        return c;
    }();
    return partner == Partner::Client ? kClient : kSupplier;
}

namespace {

// Per partner code: the opening part, the period's sales (purchases), discounts, payments.
struct Figures {
    // before is the signed amount dated before the period; it is added to the partner's si to give
    // the opening balance. The other three hold in-period sums only.
    long long before = 0, sales = 0, discount = 0, paid = 0;
};
// The figures of every partner code: a flat table while the codes are the small whole
// numbers the numbering hands out, a hash map beyond.
class FigureMap {
  public:
    // With a largest code of 250 the flat table has 251 slots. A negative code, or any code when
    // the largest exceeds the limit, goes to the hash map.
    explicit FigureMap(long long largest_code) {
        if (largest_code >= 0 && largest_code <= kFlatLimit) flat_.resize(largest_code + 1);
    }
    Figures& operator[](long long code) {
        if (code >= 0 && code < static_cast<long long>(flat_.size())) return flat_[code];
        return spread_[code];
    }
    // A code inside the flat range always yields an entry, zero when no row touched it. Past the
    // range, nullptr means no rows.
    const Figures* find(long long code) const {
        if (code >= 0 && code < static_cast<long long>(flat_.size())) return &flat_[code];
        const auto it = spread_.find(code);
        return it == spread_.end() ? nullptr : &it->second;
    }

  private:
    // Caps the flat table; at 32 bytes a Figures it holds at most about 128 MB.
    static constexpr long long kFlatLimit = 4'000'000;
    std::vector<Figures> flat_;
    std::unordered_map<long long, Figures> spread_;
};

}  // namespace

bool GlobalBalances::show_balances() {
    form.rows.clear();
    long long from = 0, to = 0;
    if (!check_period(op_, form.from, form.to, from, to)) return false;
    form.progress = 0;
    form.small_text.clear();
    // Each file is read once, in its stored order, and summed per partner here: the same
    // sums as one statement per partner and source (before the period: datenum < from; in
    // it: from <= datenum <= to), at the cost of reading the rows once.
    const bool client = partner_ == Partner::Client;
    // An empty partner table sums to 0, giving a flat table of one slot.
    const std::optional<long long> largest =
        client ? store_.sum(store::kClient, "SELECT max(CodeClient) FROM fclient")
               : store_.sum(store::kFour, "SELECT max(CodeFour) FROM Ffour");
    if (!largest) return false;
    FigureMap figures(*largest);
    // Each statement reads its file in stored order (the '+' keeps SQLite off the date
    // index, whose random reads cost more than the scan), keeps the rows up to the end of
    // the period (an undated row is in no period) and tells those before it by a 0. The
    // day numbers are cast once, not converted from text at every row.
    const store::Params period{to_text(from), to_text(to)};
    // Columns: the partner's code, 1 in the period (0 before it), then the amounts.
    auto scan = [&](int db, const std::string& select, const std::string& where, auto add) {
        // The select holds one '?' (from) and the where one (to), matching the order of `period`.
        // Column 1 reads "1" for a row in the period. A NULL date fails the where and is never
        // seen.
        const std::string sql = "SELECT " + select + " where " + where +
                                "+datenum<=CAST(? AS INTEGER)";
        return store_.for_each(db, sql, period, [&](const Row& r) {
            // Indexing creates the code's entry, so codes missing from the partner table are
            // summed too but never shown.
            add(figures[r.integer(0)], r.text(1) != "1", r);
            return true;
        });
    };
    // An amount column summed before the period (with `before_sign`) and in it.
    auto plain = [](int col, int before_sign, long long Figures::*in_period) {
        // For example, plain(2, -1, &Figures::paid) takes a payment of 3000 before the period as
        // before -= 3000, and one inside it as paid += 3000.
        return [=](Figures& f, bool before, const Row& r) {
            long long v = 0;
            if (!value(r, col, v)) return;
            if (before)
                f.before += before_sign * v;
            else
                f.*in_period += v;
        };
    };
    // The header rows of cash sales or receipts: the remainder before the period; the total,
    // discount and payment of the period, each when above zero.
    auto headers = [](int before_sign) {
        // Before the period the remainder needs all three amounts and ht above zero. In the period
        // each amount above zero counts on its own.
        return [=](Figures& f, bool before, const Row& r) {
            long long ht = 0, remise = 0, ver = 0;
            const bool has_ht = value(r, 2, ht), has_remise = value(r, 3, remise),
                       has_ver = value(r, 4, ver);
            if (before) {
                if (has_ht && has_remise && has_ver && ht > 0)
                    f.before += before_sign * (ht - remise - ver);
                return;
            }
            if (has_ht && ht > 0) f.sales += ht;
            if (has_remise && remise > 0) f.discount += remise;
            if (has_ver && ver > 0) f.paid += ver;
        };
    };
    // Prefixed to the "+datenum" bound, so the where reads as one conjunction.
    const char* const headers_only = "(ht>'0' or remise>'0' or ver>'0') and ";
    bool ok = true;
    if (client) {
        ok = scan(store::kBlf, "codeclient, datenum>=CAST(? AS INTEGER), NetApayer FROM Fblf", "",
                  plain(2, +1, &Figures::sales)) &&
             scan(store::kBlfVer, "codeclient, datenum>=CAST(? AS INTEGER), MntV FROM FBlfVer", "",
                  plain(2, -1, &Figures::paid)) &&
             scan(store::kBlc, "codeclient, datenum>=CAST(? AS INTEGER), ht, remise, ver FROM FBlc",
                  headers_only, headers(+1)) &&
             scan(store::kVer, "codeclient, datenum>=CAST(? AS INTEGER), mnt FROM FVerR", "",
                  plain(2, -1, &Figures::paid));
    } else {
        // Receipts count against the supplier (sign -1); payments made, above zero only, count for
        // it.
        ok = scan(store::kBr, "codefour, datenum>=CAST(? AS INTEGER), ht, remise, ver FROM Fbr",
                  headers_only, headers(-1)) &&
             scan(store::kVer, "codefour, datenum>=CAST(? AS INTEGER), mnt FROM FverE",
                  "mnt>'0' and ", plain(2, +1, &Figures::paid));
    }
    if (!ok) return false;

    long long counter = 0;
    Figures total;
    long long total_a = 0, total_solde = 0;
    const Figures none;
    // Walks partners by name. Each shown row's opening balance is si plus the before-period part.
    // For a supplier with si 0, before -29000, purchases 50000, discount 1000 and paid 20000, the
    // balance is -58000.
    ok = store_.for_each(
        client ? store::kClient : store::kFour,
        client ? "select CodeClient, nom, si from Fclient order by nom"
               : "select CodeFour, nom, si from Ffour order by nom",
        {}, [&](const Row& r) {
            const Figures* found = figures.find(r.integer(0));
            const Figures& f = found ? *found : none;
            const long long a = r.integer(2) + f.before;
            const long long solde = client ? a + f.sales - f.discount - f.paid
                                           : a - f.sales + f.discount + f.paid;
            // Zero balances are hidden unless show_zero is set; the counter numbers shown rows
            // only, and only they enter the totals.
            if (solde != 0 || form.show_zero) {
                ++counter;
                total_a += a;
                total.sales += f.sales;
                total.discount += f.discount;
                total.paid += f.paid;
                total_solde += solde;
                ListRow row;
                row.cells = {to_text(counter),          r.text(1),
                             format_amount(a),          format_amount(f.sales),
                             format_amount(f.discount), format_amount(f.paid),
                             format_amount(solde)};
                form.rows.push_back(std::move(row));
            }
            return true;
        });
    // A failed walk leaves no partial list.
    if (!ok) {
        form.rows.clear();
        return false;
    }
    // The totals row is added only when at least one partner is shown.
    if (!form.rows.empty())
        form.rows.push_back(
            kit::totals_row({"", kit::kTotalsCaption, format_amount(total_a),
                             format_amount(total.sales), format_amount(total.discount),
                             format_amount(total.paid), format_amount(total_solde)}));
    form.small_text.clear();
    form.progress = 2000;
    return true;
}

}  // namespace kelmo::treasury
