// The application of the imported debits: each executed debit becomes an instalment paid
// on an instalment sale of the file number its reference carries.
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "debit/vo_import.h"
#include "debit/vo_record.h"
#include "kit/file_number.h"
#include "print/text_printout.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {

struct Sale {
    std::string numdoc, codeclient, numdos;
    long long datenum = 0;
    long long net = 0;              // netApayer: what is to repay after the first payment
    std::optional<long long> paid;  // its instalments paid, read when a choice needs them
    std::string ccp;                // ccp_key of its client (read for shared file numbers)
};

// The sales of one file number, the oldest first.
using Sales = std::vector<Sale>;

struct Debit {
    std::string client, datevo, ccp, ccc, ref;
    long long mnt = 0;
    int rank = 0;
};

std::string describe(const Debit& d) {
    return d.ccp + " " + d.client + " " + format_amount(d.mnt) + " " + d.datevo;
}

// The sale of a shared file number that a debit from account `ccp` pays: among the sales
// of the client holding that account (all of them when none is his), the oldest that still
// has something to repay, or else the newest. `read_paid` reads a sale's instalments paid
// (false when the read failed: then no sale).
Sale* choose_sale(Sales& sales, const std::string& ccp,
                  const std::function<bool(Sale&)>& read_paid) {
    std::vector<Sale*> own;
    for (Sale& s : sales)
        if (!ccp.empty() && s.ccp == ccp) own.push_back(&s);
    if (own.empty())
        for (Sale& s : sales) own.push_back(&s);
    if (own.size() == 1) return own.front();
    for (Sale* s : own) {
        if (!s->paid && !read_paid(*s)) return nullptr;
        if (s->net - *s->paid > 0) return s;
    }
    return own.back();
}

std::vector<std::string> summary_lines(const ApplySummary& s) {
    std::vector<std::string> lines = {"Prélèvements enregistrés : " + to_text(s.applied),
                                      "Déjà enregistrés : " + to_text(s.already),
                                      "Rejetés par la Poste (Ccc) : " + to_text(s.rejected),
                                      "Sans dossier : " + to_text(s.unmatched),
                                      "Date incorrecte : " + to_text(s.bad_date)};
    const auto add = [&lines](const std::string& heading, const std::vector<std::string>& list) {
        if (list.empty()) return;
        lines.push_back("");
        lines.push_back(heading + " (" + to_text(static_cast<long long>(list.size())) + ") :");
        lines.insert(lines.end(), list.begin(), list.end());
    };
    add("Prélèvements mis de côté", s.set_aside);
    add("Dossiers de plusieurs bons", s.placed);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

}  // namespace

std::optional<ApplySummary> VoImport::apply_vo_debits() {
    progress = 0;
    if (on_progress) on_progress(0);

    // The debits in CCP order (file order within one account), each with its rank among
    // the executed debits of its account.
    std::vector<Debit> debits;
    std::string last_ccp;
    int rank = 0;
    if (!store_.for_each(
            store::kVo, "SELECT * FROM fvo order by ccp, rowid", {}, [&](const store::Row& r) {
                Debit d{r.text(0), r.text(1), r.text(2), r.text(5), r.text(6), r.integer(3)};
                if (d.ccc == "0" && d.mnt > 0) {
                    rank = d.ccp == last_ccp ? rank + 1 : 1;
                    last_ccp = d.ccp;
                    d.rank = rank;
                }
                debits.push_back(std::move(d));
                return true;
            }))
        return std::nullopt;
    if (debits.empty()) {
        op_.message("Erreur", "Il n'y a aucun prélèvement à appliquer !");
        return std::nullopt;
    }

    // The sales by file number as compared.
    std::map<std::string, Sales> sales;
    if (!store_.for_each(store::kBlf,
                         "SELECT numdoc, codeclient, NumDos, datenum, netApayer FROM fBLf "
                         "order by numdoc",
                         {}, [&](const store::Row& r) {
                             std::string key = kit::file_key(r.text(2));
                             if (!key.empty())
                                 sales[key].push_back(
                                     {r.text(0), r.text(1), r.text(2), r.integer(3), r.integer(4)});
                             return true;
                         }))
        return std::nullopt;

    ApplySummary summary;
    struct Match {
        const Debit* debit;
        std::string file;  // its file number as compared
        Sales* sales;
    };
    std::vector<Match> matches;
    std::set<std::string> days;
    std::set<std::string> shared_files;
    for (const Debit& d : debits) {
        if (d.ccc != "0" || d.mnt <= 0) {
            ++summary.rejected;
            summary.set_aside.push_back(describe(d) + " : " +
                                        (d.ccc != "0" ? "rejeté par la Poste (Ccc " + d.ccc + ")"
                                                      : std::string("montant nul")));
            continue;
        }
        VoRecord date_check;
        date_check.datevo = d.datevo;
        if (!date_check.date_ok()) {
            ++summary.bad_date;
            summary.set_aside.push_back(describe(d) + " : date incorrecte");
            continue;
        }
        const std::string n = file_number_of_ref(d.ref);
        const std::string key = kit::file_key(n);
        const auto found = sales.find(key);
        if (found == sales.end()) {
            ++summary.unmatched;
            summary.set_aside.push_back(describe(d) + " : Aucun BLF ne correspond à ce dossier!" +
                                        n);
            continue;
        }
        matches.push_back({&d, key, &found->second});
        days.insert(day_number_text(d.datevo));
        if (found->second.size() > 1) shared_files.insert(key);
    }

    // A debit on a shared file number goes by its client's account and by what each sale
    // has left to repay.
    std::map<std::string, std::optional<std::string>> accounts;  // client code -> ccp_key
    for (const std::string& file : shared_files) {
        Sales& group = sales[file];
        std::stable_sort(group.begin(), group.end(),
                         [](const Sale& a, const Sale& b) { return a.datenum < b.datenum; });
        for (const Sale& s : group) accounts.emplace(s.codeclient, std::nullopt);
    }
    // In one pass over the clients: a month's file names thousands of them.
    if (!accounts.empty() && !store_.for_each(store::kClient, "SELECT CodeClient, ccp FROM fclient",
                                              {}, [&](const store::Row& r) {
                                                  auto account = accounts.find(r.text(0));
                                                  if (account != accounts.end() && !account->second)
                                                      account->second = ccp_key(r.text(1));
                                                  return true;
                                              }))
        return std::nullopt;
    for (const std::string& file : shared_files)
        for (Sale& s : sales[file]) s.ccp = accounts[s.codeclient].value_or("");

    // What is already recorded, read under the lock of the writes, so that another program
    // applying the same file meanwhile can't have its debits recorded a second time.
    store::Store::Transaction transaction(store_, store::kBlfVer);
    std::map<std::string, const std::string*> file_of_sale;  // numdoc -> file number
    for (const Match& m : matches)
        for (const Sale& s : *m.sales) file_of_sale.emplace(s.numdoc, &m.file);
    // Per file number and date, the sales holding a payment of each amount, one entry per
    // payment: a payment recorded before this run answers for one debit of its amount.
    std::map<std::pair<std::string, std::string>, std::map<long long, std::vector<std::string>>>
        recorded;
    // Instalment numbers in use per sale and date.
    std::map<std::pair<std::string, std::string>, std::set<long long>> numbers;
    for (const std::string& day : days) {
        if (!store_.for_each(
                store::kBlfVer, "SELECT NumDoc, DateV, Tr, MntV FROM fBlfVer where Datenum=?",
                {day}, [&](const store::Row& r) {
                    const auto file = file_of_sale.find(r.text(0));
                    if (file == file_of_sale.end()) return true;
                    recorded[{*file->second, r.text(1)}][r.integer(3)].push_back(r.text(0));
                    numbers[{r.text(0), r.text(1)}].insert(r.integer(2));
                    return true;
                }))
            return std::nullopt;
    }
    // Read under the lock too; what this run records is in them once read.
    const auto read_paid = [this](Sale& s) {
        store::Rows paid = store_.query(store::kBlfVer,
                                        "SELECT sum(MntV) FROM fBlfVer where NumDoc=?", {s.numdoc});
        if (!paid.ok()) return false;
        s.paid = paid.empty() ? 0 : paid[0].integer(0);
        return true;
    };

    int walked = 0;
    for (const Match& m : matches) {
        const Debit& d = *m.debit;
        std::map<long long, std::vector<std::string>>& on_date = recorded[{m.file, d.datevo}];
        auto same = on_date.find(d.mnt);
        if (same != on_date.end() && !same->second.empty()) {
            ++summary.already;
            summary.set_aside.push_back(describe(d) + " : déjà enregistré sur le BLF N° " +
                                        same->second.back());
            same->second.pop_back();
            continue;
        }
        Sale* chosen = m.sales->size() == 1 ? &m.sales->front()
                                            : choose_sale(*m.sales, ccp_key(d.ccp), read_paid);
        if (!chosen) return std::nullopt;
        Sale& sale = *chosen;
        if (m.sales->size() > 1)
            summary.placed.push_back(describe(d) + " : dossier " + trim(sale.numdos) +
                                     " enregistré sur le BLF N° " + sale.numdoc);
        // Instalment numbers stay distinct per document and date: a payment is deleted by
        // its (document, date, number), which must name it alone.
        std::set<long long>& used = numbers[{sale.numdoc, d.datevo}];
        long long tr = d.rank;
        while (used.count(tr)) ++tr;
        if (!store_.update(
                store::kBlfVer,
                "Insert into fblfver (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV,"
                "obs) values(?,?,?,?,?,?,?,?)",
                {sale.numdoc, sale.numdos, sale.codeclient, d.datevo, day_number_text(d.datevo),
                 to_text(tr), to_text(d.mnt), "VO " + trim(d.ref)}))
            return std::nullopt;
        used.insert(tr);
        if (sale.paid) *sale.paid += d.mnt;
        ++summary.applied;
        advance(++walked);
    }
    if (!transaction.commit()) return std::nullopt;

    progress = kProgressEnd;
    if (on_progress) on_progress(kProgressEnd);
    const bool twice = summary.applied == 0 && summary.already > 0;
    std::vector<std::string> lines = summary_lines(summary);
    lines.insert(lines.begin(),
                 {twice ? "la mise à jour a déjà été effectué ! " : "Mise à jour terminée ! ", ""});
    op_.show_report(twice ? "Double opérations" : "Termin", joined(lines),
                    [&] { print::print_text_report(op_, kSummaryTitle, lines); });
    progress = 0;
    if (on_progress) on_progress(0);
    return summary;
}

}  // namespace kelmo::debit
