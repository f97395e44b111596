// Import of the VO file into fvo, and the import list.
#include "debit/vo_import.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "debit/vo_record.h"
#include "kit/rows.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {

// True when the path's last three characters are "txt" in any case; a path shorter than three
// characters is refused.
bool has_text_extension(const std::string& path) {
    if (path.size() < 3) return false;
    return to_upper_ascii(path.substr(path.size() - 3)) == "TXT";
}

// The whole file, or nothing when it can't be read.
std::optional<std::string> read_file(const std::string& path) {
    // Binary mode hands the bytes to the VO reader untranslated, line endings included; a file
    // that can't be opened gives nothing.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return content.str();
}

// Cells are in list order (CCP, client, amount, date, ...), so index 3 of the cell colours is the
// date column: an unknown CCP colours the whole row, a bad date only that cell.
ListRow import_row(std::vector<std::string> cells, bool known_account, bool date_ok) {
    ListRow row = kit::make_row(std::move(cells));
    if (!known_account) row.background = kUnknownAccount;
    if (!date_ok) {
        row.cell_backgrounds.resize(4);
        row.cell_backgrounds[3] = kBadDate;
    }
    return row;
}

}  // namespace

VoImport::VoImport(store::Store& store, Operator& op) : store_(store), op_(op) {}

void VoImport::advance(int count) {
    // Progress is capped at kProgressEnd, and the callback runs only on every 50th count and at
    // the cap: counts 1 to 49 report nothing, 50 reports 50, and 2500 reports 2000.
    progress = std::min(count, kProgressEnd);
    if (on_progress && (progress % 50 == 0 || progress == kProgressEnd)) on_progress(progress);
}

bool VoImport::load_client_accounts() {
    accounts_.clear();
    const bool ok =
        store_.for_each(store::kClient, "SELECT ccp FROM fclient", {}, [this](const store::Row& r) {
            // Keys go through ccp_key so they compare with the file's CCPs whatever their leading
            // zeros; a CCP with no digits or only zeros gives "" and is left out.
            std::string key = ccp_key(r.text(0));
            if (!key.empty()) accounts_.push_back(std::move(key));
            return true;
        });
    // Sorted for the binary_search that marks unknown accounts in import_vo_file; the sort runs
    // even when the read failed, on whatever was gathered.
    std::sort(accounts_.begin(), accounts_.end());
    return ok;
}

bool VoImport::import_vo_file() {
    // Nothing is touched before a readable VO file is in hand: a cancelled dialog or a
    // wrong file leaves the last import as it was.
    std::optional<std::string> path =
        op_.choose_file_from("Sélectionnez le fichier VO à importer", "Texte (*.txt);;Tous (*.*)",
                             "fvo.txt");
    if (!path || path->empty()) return false;
    if (!has_text_extension(*path)) {
        op_.message("Erreur", "Type de fichier incorrect !");
        return false;
    }
    std::optional<std::string> content = read_file(*path);
    if (!content) {
        op_.message("Erreur", "Impossible de lire le fichier VO !");
        return false;
    }
    VoFile file = read_vo_file(*content);
    if (!file.looks_like_vo) {
        op_.message("Erreur",
                    "Ce fichier n'est pas un fichier VO : aucun prélèvement n'y a été trouvé !");
        return false;
    }
    // The accounts are read before the transaction opens, so a failed read leaves fvo and the list
    // untouched.
    if (!load_client_accounts()) return false;

    progress = 0;
    if (on_progress) on_progress(0);
    store::Store::Transaction transaction(store_, store::kVo);
    // The old import is deleted in the same transaction as the inserts, so fvo changes only at
    // commit.
    store_.update(store::kVo, "Delete from fvo");
    int count = 0;
    for (const VoRecord& r : file.debits) {
        // mnt goes in as the integer text of hundredths; show_vo_import reads it back as an
        // integer for its total.
        if (!store_.update(store::kVo,
                           "insert into fvo(client,datevo,ccp,mnt,cpte,ccc,ref) "
                           "values (?,?,?,?,?,?,?)",
                           {r.client, r.datevo, r.ccp, to_text(r.mnt), r.cpte, r.ccc, r.ref}))
            break;
        advance(++count);
    }
    if (!transaction.commit()) return false;

    // The list shows what is now stored, and only once it is.
    std::vector<ListRow> list;
    list.reserve(file.debits.size() + 1);
    long long total = 0;
    for (const VoRecord& r : file.debits) {
        total += r.mnt;
        // Rows are built from the parsed file; the total adds hundredths, so 12,50 and 7,5 sum to
        // 2000.
        const bool known = std::binary_search(accounts_.begin(), accounts_.end(), ccp_key(r.ccp));
        list.push_back(import_row({r.ccp, r.client, r.amount_text, r.datevo, r.cpte, r.ccc, r.ref},
                                  known, r.date_ok()));
    }
    list.push_back(kit::totals_row({"", kTotalCaption, format_amount(total)}));
    rows = std::move(list);
    // Apply is offered after every committed import.
    apply_enabled = true;
    progress = kProgressEnd;
    return true;
}

void VoImport::show_vo_import() {
    rows.clear();
    progress = 0;
    if (on_progress) on_progress(0);
    long long total = 0;
    int count = 0;
    std::vector<ListRow> list;
    const bool ok = store_.for_each(
        store::kVo, "SELECT * FROM fvo order by ccp, rowid", {}, [&](const store::Row& r) {
            total += r.integer(3);
            VoRecord debit;
            debit.datevo = r.text(1);
            list.push_back(import_row({r.text(2), r.text(0), format_amount(r.text(3)), r.text(1),
                                       r.text(4), r.text(5), r.text(6)},
                                      true, debit.date_ok()));
            advance(++count);
            return true;
        });
    // On a failed read the list stays empty and the apply button keeps its last state.
    if (!ok) return;
    list.push_back(kit::totals_row({"", kTotalCaption, format_amount(total)}));
    apply_enabled = count > 0;
    rows = std::move(list);
    progress = kProgressEnd;
}

}  // namespace kelmo::debit
