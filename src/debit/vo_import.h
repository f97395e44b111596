// The import tab's logic ("IMPORTER LE FICHIER VO"): the post office's file of executed
// debits read into fvo, the import list, and the application of the imported debits as
// instalments paid. Qt-free; the widget moves the list and the bar to its controls.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "util/list_rows.h"

namespace kelmo {
class Operator;
namespace store {
class Store;
}
}  // namespace kelmo

namespace kelmo::debit {

inline constexpr Rgb kUnknownAccount{255, 69, 0};  // orange red: no client has this CCP
inline constexpr Rgb kBadDate{255, 215, 0};        // gold, on the date: never applied
inline constexpr int kProgressEnd = 2000;
inline constexpr const char* kTotalCaption = "T O T A L ...";

// What an application did, debit by debit.
struct ApplySummary {
    int applied = 0;    // recorded as instalments paid
    int already = 0;    // found recorded under their file number, date and amount
    int rejected = 0;   // Ccc other than "0": not executed by the post office
    int unmatched = 0;  // no sale carries their file number
    int bad_date = 0;   // a date that is not a date
    // Every debit not recorded, with why.
    std::vector<std::string> set_aside;
    // Every debit recorded on a file number that several sales carry, with the sale chosen.
    std::vector<std::string> placed;
};

class VoImport {
  public:
    VoImport(store::Store& store, Operator& op);

    // The import list (its last row the totals row), the bar and the apply button.
    std::vector<ListRow> rows;
    int progress = 0;
    bool apply_enabled = false;

    // Called as the work advances (the bar's value), so that the widget can show it.
    std::function<void(int)> on_progress;

    // "Importer le fichier VO": the chosen file replaces the last import, all of it or
    // nothing. True when it was imported.
    bool import_vo_file();
    // "Afficher": the content of fvo again, in CCP order.
    void show_vo_import();
    // "Appliquer la mise à jour": the executed debits of fvo recorded as instalments paid,
    // all in one commit, and the summary shown in a report the operator can print.
    // Nothing when a statement failed (reported by the store).
    std::optional<ApplySummary> apply_vo_debits();

  private:
    void advance(int count);
    bool load_client_accounts();

    store::Store& store_;
    Operator& op_;
    std::vector<std::string> accounts_;  // ccp_key of every client, sorted
};

// The title of the printout of an application's summary (the counts, every debit set
// aside and every debit placed among the sales of a shared file number).
inline constexpr const char* kSummaryTitle = "MISE A JOUR DES PRELEVEMENTS CCP";

}  // namespace kelmo::debit
