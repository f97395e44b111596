// The application of the imported debits: each executed debit becomes an instalment paid
// on the instalment sale whose file number its reference carries.
#include <map>
#include <set>

#include "debit/vo_import.h"
#include "debit/vo_record.h"
#include "store/store.h"
#include "util/dates.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {

struct Sale {
    std::string numdoc, codeclient, numdos;
};

struct Debit {
    std::string client, datevo, ccp, ccc, ref;
    long long mnt = 0;
    int rank = 0;
};

// What fBlfVer already holds for one document on one date.
struct Paid {
    std::set<long long> trs;           // instalment numbers in use
    std::map<long long, int> amounts;  // amount -> rows not yet matched by a debit
};

constexpr size_t kListedMax = 40;

std::string describe(const Debit& d) {
    return d.ccp + " " + d.client + " " + format_amount(d.mnt) + " " + d.datevo;
}

}  // namespace

std::string summary_text(const ApplySummary& s) {
    std::string text = "Prélèvements enregistrés : " + to_text(s.applied) +
                       "\nDéjà enregistrés : " + to_text(s.already) +
                       "\nRejetés par la Poste (Ccc) : " + to_text(s.rejected) +
                       "\nSans dossier : " + to_text(s.unmatched) +
                       "\nDate incorrecte : " + to_text(s.bad_date);
    if (!s.listed.empty()) text += "\n";
    for (size_t i = 0; i < s.listed.size() && i < kListedMax; ++i) text += "\n" + s.listed[i];
    if (s.listed.size() > kListedMax)
        text += "\n... et " + to_text(static_cast<long long>(s.listed.size() - kListedMax)) +
                " autre(s)";
    return text;
}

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
    std::map<std::string, std::vector<Sale>> sales;
    if (!store_.for_each(store::kBlf, "SELECT numdoc, codeclient, NumDos FROM fBLf order by numdoc",
                         {}, [&](const store::Row& r) {
                             std::string key = file_key(r.text(2));
                             if (!key.empty())
                                 sales[key].push_back({r.text(0), r.text(1), r.text(2)});
                             return true;
                         }))
        return std::nullopt;

    ApplySummary summary;
    struct Match {
        const Debit* debit;
        const Sale* sale;
    };
    std::vector<Match> matches;
    std::set<std::string> days;
    for (const Debit& d : debits) {
        if (d.ccc != "0" || d.mnt <= 0) {
            ++summary.rejected;
            continue;
        }
        VoRecord date_check;
        date_check.datevo = d.datevo;
        if (!date_check.date_ok()) {
            ++summary.bad_date;
            summary.listed.push_back(describe(d) + " : date incorrecte");
            continue;
        }
        const std::string n = file_number_of_ref(d.ref);
        const auto found = sales.find(file_key(n));
        if (found == sales.end()) {
            ++summary.unmatched;
            summary.listed.push_back(describe(d) + " : Aucun BLF ne correspond à ce dossier!" + n);
            continue;
        }
        if (found->second.size() > 1) {
            ++summary.unmatched;
            std::string numbers;
            for (const Sale& s : found->second) numbers += (numbers.empty() ? "" : ", ") + s.numdoc;
            summary.listed.push_back(describe(d) + " : plusieurs BLF portent le dossier " + n +
                                     " (" + numbers + ")");
            continue;
        }
        matches.push_back({&d, &found->second.front()});
        days.insert(day_number_text(d.datevo));
    }

    // What is already recorded on those days, per document and date: read under the lock
    // of the writes, so that another program applying the same file meanwhile can't have
    // its debits recorded a second time.
    store::Store::Transaction transaction(store_, store::kBlfVer);
    std::map<std::pair<std::string, std::string>, Paid> paid;
    for (const std::string& day : days) {
        if (!store_.for_each(store::kBlfVer,
                             "SELECT NumDoc, DateV, Tr, MntV FROM fBlfVer where Datenum=?", {day},
                             [&](const store::Row& r) {
                                 Paid& p = paid[{r.text(0), r.text(1)}];
                                 p.trs.insert(r.integer(2));
                                 ++p.amounts[r.integer(3)];
                                 return true;
                             }))
            return std::nullopt;
    }

    int walked = 0;
    for (const Match& m : matches) {
        const Debit& d = *m.debit;
        Paid& p = paid[{m.sale->numdoc, d.datevo}];
        // A debit already recorded (by an earlier application) is not recorded again; each
        // row recorded before this run answers for one debit of its amount.
        auto same = p.amounts.find(d.mnt);
        if (same != p.amounts.end() && same->second > 0) {
            --same->second;
            ++summary.already;
            summary.listed.push_back(describe(d) + " : déjà enregistré sur le BLF " +
                                     m.sale->numdoc);
            continue;
        }
        // Instalment numbers stay distinct per document and date: a payment is deleted by
        // its (document, date, number), which must name it alone.
        long long tr = d.rank;
        while (p.trs.count(tr)) ++tr;
        if (!store_.update(
                store::kBlfVer,
                "Insert into fblfver (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV,"
                "obs) values(?,?,?,?,?,?,?,?)",
                {m.sale->numdoc, m.sale->numdos, m.sale->codeclient, d.datevo,
                 day_number_text(d.datevo), to_text(tr), to_text(d.mnt), "VO " + trim(d.ref)}))
            return std::nullopt;
        p.trs.insert(tr);
        ++summary.applied;
        advance(++walked);
    }
    if (!transaction.commit()) return std::nullopt;

    progress = kProgressEnd;
    if (on_progress) on_progress(kProgressEnd);
    if (summary.applied == 0 && summary.already > 0)
        op_.message("Double opérations",
                    "la mise à jour a déjà été effectué ! \n\n" + summary_text(summary));
    else
        op_.message("Termin", "Mise à jour terminée ! \n\n" + summary_text(summary));
    progress = 0;
    if (on_progress) on_progress(0);
    return summary;
}

}  // namespace kelmo::debit
