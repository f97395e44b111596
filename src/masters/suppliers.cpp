/*
 * SuppliersTab keeps a supplier form and a list of rows that mirrors Ffour, and carries out the
 * operations that change them. The list is read from Ffour once per fill. Choosing a row or
 * loading a code copies five texts into `form`. Saving and deleting write Ffour inside a
 * transaction, then patch rows_ through put_row or remove_row instead of reading the table again.
 * fresh_code_ holds a code handed out by new_supplier until a save, a choice or a load clears it,
 * so a save can tell a code it handed out from the code of a stored supplier.
 */
#include "masters/suppliers.h"

#include "masters/partners.h"
#include "store/numbering.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::masters {

using store::Store;

// Built once on first call; the five columns follow the order of the cells that fill_supplier_list
// and save_supplier put in each row.
const std::vector<ListColumn>& SuppliersTab::columns() {
    static const std::vector<ListColumn> kColumns = {{"Code", 48, Align::Center},
                                                     {"FOURNISSEUR", 250, Align::Left},
                                                     {"ADRESSE", 300, Align::Left},
                                                     {"N° TELEPHONE", 110, Align::Left},
                                                     {"Solde Initial", 120, Align::Center}};
    return kColumns;
}

void SuppliersTab::fill_supplier_list() {
    rows_.clear();
    store_.for_each(
        store::kFour, "SELECT * FROM Ffour order by fr_key(nom)", {}, [this](const store::Row& r) {
            ListRow row;
            // Columns by position: code, name, address, phone, then the opening balance, which is
            // stored in hundredths and shown through format_amount.
            row.cells = {r.text(0), r.text(1), r.text(2), r.text(3), format_amount(r.text(4))};
            rows_.push_back(std::move(row));
            return true;
        });
    stripe_rows(rows_);
}

void SuppliersTab::choose_row(int index) {
    // An index outside the list, such as -1 for no selection, leaves the form as it was.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const ListRow& r = rows_[index];
    // The form takes the cells as shown, so si holds the formatted amount; save_supplier converts
    // it back to hundredths.
    form = {r.cell(0), r.cell(1), r.cell(2), r.cell(3), r.cell(4)};
    // A chosen row is a stored supplier, so its code no longer counts as one handed out by
    // new_supplier.
    fresh_code_.clear();
}

bool SuppliersTab::load_supplier(const std::string& code) {
    const store::Rows rows =
        store_.query(store::kFour, "SELECT * FROM Ffour where CodeFour=?", {code});
    // With no row for the code the form is left untouched and the caller gets false.
    if (rows.empty()) return false;
    const store::Row& r = rows[0];
    form = {r.text(0), r.text(1), r.text(2), r.text(3), format_amount(r.text(4))};
    fresh_code_.clear();
    return true;
}

void SuppliersTab::enter_name() {
    if (form.nom.empty()) return;
    // first_key gives the first matching code; load_supplier then replaces the whole form, address
    // typed so far included, with the stored supplier.
    if (const auto code =
            first_key(store_, store::kFour, "SELECT * FROM Ffour where nom=?", form.nom))
        load_supplier(*code);
}

void SuppliersTab::clear_supplier_form() {
    form = {};
}

void SuppliersTab::new_supplier() {
    const std::optional<std::string> code = next_supplier_code(store_);
    if (!code) return;  // reported: the form stays as it was
    form = {};
    // fresh_code_ lets save_supplier see whether another program stored a supplier under this code
    // in the meantime.
    form.code = fresh_code_ = *code;
}

RowChange SuppliersTab::save_supplier() {
    // Works on a copy: when a check fails, the form keeps what was typed so the operator can
    // correct it.
    SupplierForm f = form;
    f.nom = trim(f.nom);
    if (f.nom.empty()) {
        op_.message("Erreur", "Nom Fournisseur incorrect !");
        return {};
    }
    // A blank or non-numeric balance is saved as 0 rather than refused.
    if (!is_number(f.si)) f.si = "0";
    // Beyond what the files hold as whole hundredths.
    if (!is_amount(f.si)) {
        op_.message("Erreur", "Solde initial incorrect !");
        return {};
    }
    // The stored text; f.si stays as typed and is not written.
    const std::string si = to_hundredths(f.si);

    {
        // The supplier's code, the name check, the choice between insert and update and the
        // write stand under one lock.
        Store::Transaction transaction(store_, store::numbering_files(store::Numbered::Supplier));
        if (!transaction.ok()) return {};
        // With no code, for example after clearing the form and typing a name, a stored supplier
        // of that name gives its code, so the save updates it instead of adding a second one.
        if (f.code.empty()) {
            const KeyLookup same =
                look_up_key(store_, store::kFour, "SELECT * FROM Ffour where nom=?", f.nom);
            if (!same.ok) return {};
            if (same.key) f.code = *same.key;
        }
        bool exists = false;
        if (!f.code.empty()) {
            const store::Rows rows =
                store_.query(store::kFour, "SELECT * FROM Ffour where codeFour=?", {f.code});
            if (!rows.ok()) return {};
            exists = !rows.empty();
        }
        // A code new_supplier showed that another program has taken since is not this one's.
        const bool fresh = !form.code.empty() && form.code == fresh_code_;
        // A new code is drawn when there is none, or when the code new_supplier showed is now held
        // by a row. Example: 15 was shown and another program saved 15; this save takes the next
        // code and inserts.
        if (f.code.empty() || (fresh && exists)) {
            const std::optional<std::string> next = next_supplier_code(store_);
            if (!next) return {};
            f.code = *next;
            exists = false;
        }

        bool taken = false;
        // Codes are compared as numbers, so "007" and "7" are one supplier. The scan stops at the
        // first row of this name under another code.
        if (!store_.for_each(store::kFour, "SELECT * FROM Ffour where nom=?", {f.nom},
                             [&](const store::Row& r) {
                                 taken = taken || whole_value(r.text(0)) != whole_value(f.code);
                                 return !taken;
                             }))
            return {};
        if (taken) {
            op_.message("Erreur", "Ce Nom existe avec un autre code");
            return {};
        }

        // Update when a row holds the code, insert otherwise.
        const bool written =
            exists ? store_.update(store::kFour,
                                   "update Ffour set  Nom=?, ad=?, tel=?, si=?  where codeFour=?",
                                   {f.nom, f.ad, f.tel, si, f.code})
                   : insert_supplier(store_, {f.code, f.nom, f.ad, f.tel, si});
        // On a failed write or commit, the list and the form stay as they were.
        if (!written || !transaction.commit()) return {};
    }
    fresh_code_.clear();
    ListRow row;
    row.cells = {f.code, f.nom, f.ad, f.tel, format_amount(si)};
    // put_row gives back, as a RowChange, how the shown list changed, so the page can update its
    // widget.
    const RowChange change = put_row(rows_, std::move(row));
    form = {};
    return change;
}

// Receipts are checked before payments; the first guard that is not Free is returned, and
// guard_use tells the operator.
Guard SuppliersTab::uses_of(const std::string& code) {
    static const RecordUse kReceipts = {
        store::kBr, "SELECT * FROM Fbr where codeFour=?",
        "Ce Fournisseur est utilisé au niveau des réceptions. Impossible de le supprimer de la "
        "table. Voir Br N°: "};
    static const RecordUse kPayments = {
        store::kVer, "SELECT * FROM FverE where codeFour=?",
        "Ce fournisseur est utilisé au niveau des versements (c). Impossible de le supprimer de "
        "la table. Voir Ver (E) N°: "};
    const Guard receipts = guard_use(store_, op_, "Fournisseur utilisé", kReceipts, code);
    if (receipts != Guard::Free) return receipts;
    return guard_use(store_, op_, "Fournisseur", kPayments, code);
}

RowChange SuppliersTab::delete_supplier() {
    // Deletion acts on the code in the form, not on the selected row.
    const std::string code = form.code;
    const store::Rows found =
        store_.query(store::kFour, "SELECT * FROM Ffour where codeFour=?", {code});
    if (!found.ok()) return {};
    if (found.empty()) {
        op_.message("Erreur inattendue", "Code Fournisseur introuvable dans la table !");
        return {};
    }
    // Checked before the question, so the operator is not asked to confirm a deletion that would
    // be refused.
    if (uses_of(code) != Guard::Free) return {};
    // Only Yes goes on; No and Cancel leave everything as it was.
    if (op_.ask_yes_no_cancel("Confirmation",
                              "Etes-vous sûr de vouloir supprimer ce fournisseur ?") != Answer::Yes)
        return {};
    {
        // Checked again under the lock of every file that could name the supplier.
        Store::Transaction transaction(store_, {store::kFour, store::kBr, store::kVer});
        if (!transaction.ok() || uses_of(code) != Guard::Free) return {};
        if (!store_.update(store::kFour, "Delete from Ffour where codeFour=?", {code}) ||
            !transaction.commit())
            return {};
    }
    form = {};
    // The row is removed by its code, not by its position.
    return remove_row(rows_, code);
}

}  // namespace kelmo::masters
