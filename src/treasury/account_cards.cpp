#include "treasury/account_cards.h"

#include <algorithm>
#include <map>
#include <set>

#include "store/store.h"
#include "util/collate.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::treasury {

using store::Row;
using store::Rows;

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

const std::string kIndent(40, ' ');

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

// A sum over the partner's rows: `params` are bound in order.
bool add_sum(store::Store& store, int db, const char* sql, const store::Params& params, int sign,
             long long& total) {
    const std::optional<long long> s = store.sum(db, sql, params);
    if (!s) return false;
    total += sign * *s;
    return true;
}

}  // namespace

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
    form.from = form.to = stamp_now().date;
}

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
    if (form.names.empty()) fill_names();
}

void AccountCard::fill_names() {
    form.names.clear();
    form.name_keys.clear();
    struct Entry {
        std::string key, name, code;
    };
    std::vector<Entry> entries;
    std::map<std::string, int> name_count;
    if (partner_ == Partner::Client) {
        // The clients who have a document or a payment to show.
        std::set<long long> active;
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
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    for (const Entry& e : entries) {
        // Two partners of one name are told apart by their code.
        form.names.push_back(name_count[e.name] > 1 ? e.name + " (N° " + e.code + ")" : e.name);
        form.name_keys.push_back(e.code);
    }
}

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

bool AccountCard::client_lines(const std::string& code, const std::string& from,
                               const std::string& to, long long& a, std::vector<Line>& lines) {
    const store::Params before{code, from};
    if (!add_sum(store_, store::kBlf,
                 "SELECT sum(NetAPayer) FROM fblf where codeclient=? and datenum<?", before, +1,
                 a) ||
        !add_sum(store_, store::kBlfVer,
                 "SELECT sum(MntV) FROM fblfver where codeclient=? and datenum<?", before, -1, a) ||
        !add_sum(store_, store::kBlc,
                 "SELECT sum(ht-remise-ver) FROM FBlc where ht>'0' and codeClient=? and "
                 "datenum<?",
                 before, +1, a) ||
        !add_sum(store_, store::kVer,
                 "SELECT sum(mnt) FROM FVerR where codeClient=? and datenum<?", before, -1, a))
        return false;
    const store::Params period{code, from, to};
    auto gather = [&](int db, const char* sql, auto line_of) {
        return store_.for_each(db, sql, period, [&](const Row& r) {
            line_of(r);
            return true;
        });
    };
    return gather(store::kBlf,
                  "SELECT * FROM fblf where CodeClient=? and datenum>=? and datenum<=?",
                  [&](const Row& r) {
                      lines.push_back({r.text(1), r.integer(2), "Total BON VF N° " + r.text(0),
                                       whole_value(r.text(10)), 0, "BLF", r.text(0)});
                  }) &&
           gather(store::kBlfVer,
                  "SELECT * FROM fBlfVer where codeclient=? and datenum>=? and datenum<=?",
                  [&](const Row& r) {
                      lines.push_back({r.text(3), r.integer(4),
                                       "Versements échéances doc N° " + r.text(0), 0,
                                       whole_value(r.text(6)), "BLF", r.text(0)});
                  }) &&
           gather(store::kBlc,
                  "SELECT * FROM Fblc where codeclient=? and codeprod='9999' and ht>'0' and "
                  "datenum>=? and datenum<=?",
                  [&](const Row& r) {
                      // The remainder; an overpaid sale is owed back to the client.
                      const long long rest = whole_value(r.text(9)) - whole_value(r.text(10)) -
                                             whole_value(r.text(11));
                      if (rest == 0) return;
                      lines.push_back({r.text(1), r.integer(2), "VENTE CASH BLC N° " + r.text(0),
                                       std::max(rest, 0LL), std::max(-rest, 0LL), "BLC",
                                       r.text(0)});
                  }) &&
           gather(store::kVer,
                  "SELECT * FROM fVerR where CodeClient=? and datenum>=? and datenum<=?",
                  [&](const Row& r) {
                      lines.push_back({r.text(1), r.integer(2), "Versement reçu N° " + r.text(0),
                                       0, whole_value(r.text(4)), "VR", r.text(0)});
                  });
}

bool AccountCard::supplier_lines(const std::string& code, const std::string& from,
                                 const std::string& to, long long& a, std::vector<Line>& lines) {
    const store::Params before{code, from};
    if (!add_sum(store_, store::kBr,
                 "SELECT sum(ht-remise-ver) FROM Fbr where ht>'0' and codeFour=? and datenum<?",
                 before, -1, a) ||
        !add_sum(store_, store::kVer,
                 "SELECT sum(mnt) FROM FverE where codeFour=? and datenum<?", before, +1, a))
        return false;
    const store::Params period{code, from, to};
    return store_.for_each(
               store::kBr,
               "SELECT * FROM Fbr where codeFour=? and codeprod='9999' and datenum>=? and "
               "datenum<=?",
               period,
               [&](const Row& r) {
                   const std::string n = r.text(0);
                   lines.push_back({r.text(1), r.integer(2),
                                    "Total HT du  BON DE RECEPTION N° " + n, 0,
                                    whole_value(r.text(8)), "BR", n});
                   if (whole_value(r.text(9)) > 0)
                       lines.push_back({r.text(1), r.integer(2),
                                        "REMISE SUR BON DE RECEPTION N° " + n,
                                        whole_value(r.text(9)), 0, "BR", n});
                   if (whole_value(r.text(10)) > 0)
                       lines.push_back({r.text(1), r.integer(2),
                                        "VERSEMENT SUR BON DE RECEPTION N° " + n,
                                        whole_value(r.text(10)), 0, "BR", n});
                   return true;
               }) &&
           store_.for_each(store::kVer,
                           "SELECT * FROM FverE where codeFour=? and datenum>=? and datenum<=?",
                           period, [&](const Row& r) {
                               lines.push_back({r.text(1), r.integer(2),
                                                "Versement émis   RECU  N° " + r.text(0),
                                                whole_value(r.text(4)), 0, "VE", r.text(0)});
                               return true;
                           });
}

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
    const bool ok = client ? client_lines(*code, to_text(from), to_text(to), a, lines)
                           : supplier_lines(*code, to_text(from), to_text(to), a, lines);
    if (!ok) {
        form.si.clear();
        return false;
    }
    // By day, then by label on one day.
    std::stable_sort(lines.begin(), lines.end(), [](const Line& x, const Line& y) {
        return x.day != y.day ? x.day < y.day : x.label < y.label;
    });
    form.rows.push_back(end_row("ANCIEN SOLDE ...", "", "", a));
    long long b = a, td = 0, tc = 0;
    for (const Line& l : lines) {
        if (l.debit <= 0 && l.credit <= 0) continue;
        b += l.debit - l.credit;
        td += l.debit;
        tc += l.credit;
        ListRow row;
        row.cells = {l.date,         l.label, format_amount(l.debit), format_amount(l.credit),
                     format_amount(b), l.kind, l.number};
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

const std::vector<ListColumn>& GlobalBalances::columns(Partner partner) {
    static const std::vector<ListColumn> kClient = {
        {"N°", 50, Align::Left},          {"NOM OU RAISON SOCIALE", 250, Align::Left},
        {"ANCIEN SOLDE", 100, Align::Right}, {"VENTE", 90, Align::Right},
        {"REMISE", 100, Align::Right},    {"VERSEMENT", 90, Align::Right},
        {"S O L D E", 100, Align::Right},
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
    long long before = 0, sales = 0, discount = 0, paid = 0;
};
using FigureMap = std::map<long long, Figures>;

// One grouped statement over a whole file: code, then the four sums (NULL reads as 0),
// added to each code's figures with their signs.
bool gather(store::Store& store, int db, const std::string& sql, const store::Params& params,
            const int (&signs)[4], FigureMap& figures) {
    return store.for_each(db, sql, params, [&](const Row& r) {
        Figures& f = figures[whole_value(r.text(0))];
        f.before += signs[0] * whole_value(r.text(1));
        f.sales += signs[1] * whole_value(r.text(2));
        f.discount += signs[2] * whole_value(r.text(3));
        f.paid += signs[3] * whole_value(r.text(4));
        return true;
    });
}

}  // namespace

bool GlobalBalances::show_balances() {
    form.rows.clear();
    long long from_day = 0, to_day = 0;
    if (!check_period(op_, form.from, form.to, from_day, to_day)) return false;
    form.progress = 0;
    form.small_text.clear();
    const std::string from = to_text(from_day), to = to_text(to_day);
    // Each file is read once, grouped by partner, instead of a query per partner: the
    // same sums as one statement per partner and source, on a shop of any size.
    const std::string period = "datenum>=? and datenum<=?";
    auto in_period = [&](const std::string& cond, const std::string& col) {
        return "sum(case when " + cond + " and " + period + " then " + col + " end)";
    };
    auto before = [&](const std::string& cond, const std::string& expr) {
        return "sum(case when " + cond + " datenum<? then " + expr + " end)";
    };
    const store::Params p4{from, from, to, from, to, from, to};
    FigureMap figures;
    bool ok = true;
    if (partner_ == Partner::Client) {
        ok = gather(store_, store::kBlf,
                    "SELECT codeclient, " + before("", "NetApayer") + ", " +
                        in_period("1", "NetApayer") + ", 0, 0 FROM Fblf group by codeclient",
                    {from, from, to}, {+1, +1, 0, 0}, figures) &&
             gather(store_, store::kBlfVer,
                    "SELECT codeclient, " + before("", "MntV") + ", 0, 0, " +
                        in_period("1", "MntV") + " FROM FBlfVer group by codeclient",
                    {from, from, to}, {-1, 0, 0, +1}, figures) &&
             gather(store_, store::kBlc,
                    "SELECT codeclient, " + before("ht>'0' and", "ht-remise-ver") + ", " +
                        in_period("ht>'0'", "ht") + ", " + in_period("remise>'0'", "remise") +
                        ", " + in_period("ver>'0'", "ver") +
                        " FROM FBlc where ht>'0' or remise>'0' or ver>'0' group by codeclient",
                    p4, {+1, +1, +1, +1}, figures) &&
             gather(store_, store::kVer,
                    "SELECT codeclient, " + before("", "mnt") + ", 0, 0, " +
                        in_period("1", "mnt") + " FROM FVerR group by codeclient",
                    {from, from, to}, {-1, 0, 0, +1}, figures);
    } else {
        ok = gather(store_, store::kBr,
                    "SELECT codefour, " + before("ht>'0' and", "ht-remise-ver") + ", " +
                        in_period("ht>'0'", "ht") + ", " + in_period("remise>'0'", "remise") +
                        ", " + in_period("ver>'0'", "ver") +
                        " FROM Fbr where ht>'0' or remise>'0' or ver>'0' group by codefour",
                    p4, {-1, +1, +1, +1}, figures) &&
             gather(store_, store::kVer,
                    "SELECT codefour, " + before("mnt>'0' and", "mnt") + ", 0, 0, " +
                        in_period("mnt>'0'", "mnt") + " FROM FverE group by codefour",
                    {from, from, to}, {+1, 0, 0, +1}, figures);
    }
    if (!ok) return false;

    const bool client = partner_ == Partner::Client;
    long long counter = 0;
    ok = store_.for_each(
        client ? store::kClient : store::kFour,
        client ? "select CodeClient, nom, si from Fclient order by nom"
               : "select CodeFour, nom, si from Ffour order by nom",
        {}, [&](const Row& r) {
            const auto it = figures.find(whole_value(r.text(0)));
            const Figures f = it == figures.end() ? Figures{} : it->second;
            const long long a = whole_value(r.text(2)) + f.before;
            const long long solde = client ? a + f.sales - f.discount - f.paid
                                           : a - f.sales + f.discount + f.paid;
            if (solde != 0 || form.show_zero) {
                ++counter;
                ListRow row;
                row.cells = {to_text(counter),         r.text(1),
                             format_amount(a),         format_amount(f.sales),
                             format_amount(f.discount), format_amount(f.paid),
                             format_amount(solde)};
                form.rows.push_back(std::move(row));
            }
            return true;
        });
    form.small_text.clear();
    form.progress = 2000;
    return ok;
}

}  // namespace kelmo::treasury
