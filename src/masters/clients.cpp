/*
 * Holds the clients tab's state (the form, the list rows, the occupation entries and the code last
 * shown by new_client) and runs the client operations on the store. The list is filled from the
 * clients file in code order, then kept in step row by row through put_row and remove_row. Saving
 * and deleting each open a transaction over the files they touch, so the code choice, the client
 * row and its occupation land together, and a deletion is checked again under the lock once the
 * operator has confirmed.
 */
#include "masters/clients.h"

#include <set>

#include "masters/partners.h"
#include "store/numbering.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/operator.h"
#include "util/text.h"

namespace kelmo::masters {

using store::Store;

namespace {

// Records a new occupation; false when a statement failed (reported).
bool write_occupation(Store& store, const std::string& typed) {
    // An empty occupation counts as written: there is nothing to record, and the save must not
    // fail for it.
    const std::string fonc = trim(typed);
    if (fonc.empty()) return true;
    const store::Rows known = store.query(store::kFonc, "SELECT * FROM fFonc where fonc=?", {fonc});
    // A failed lookup stops before the insert, so nothing is inserted on the strength of a query
    // that could not answer.
    if (!known.ok()) return false;
    return !known.empty() ||
           store.update(store::kFonc, "insert into fFonc (fonc) values (?)", {fonc});
}

}  // namespace

const std::vector<ListColumn>& ClientsTab::columns() {
    static const std::vector<ListColumn> kColumns = {
        {"Code", 48, Align::Center},       {"NOM DU CLIENT", 200, Align::Left},
        {"ADRESSE", 150, Align::Left},     {"N° TELEPHONE", 100, Align::Left},
        {"FONCTION", 145, Align::Left},    {"DATE NAIS.", 76, Align::Center},
        {"N° C.C.P.", 95, Align::Center},  {"Solde Initial", 80, Align::Right},
        {"VF", 45, Align::Center}};
    return kColumns;
}

ListRow ClientsTab::row_of(const ClientForm& f, const std::string& si_display) const {
    ListRow row;
    // The opening balance arrives already formatted, and the kind goes in the last cell as "1" or
    // "0", which choose_row reads back.
    row.cells = {f.code, f.nom, f.ad, f.tel, f.fonc, f.dateN, f.ccp, si_display, f.vf ? "1" : "0"};
    return row;
}

void ClientsTab::fill_client_list() {
    rows_.clear();
    store_.for_each(store::kClient, "SELECT * FROM fclient order by codeClient", {},
                    [this](const store::Row& r) {
                        ListRow row;
                        row.cells = {r.text(0),
                                     r.text(1),
                                     r.text(2),
                                     r.text(3),
                                     r.text(4),
                                     r.text(5),
                                     r.text(6),
                                     format_amount(r.text(7)),
                                     to_text(r.integer(8))};
                        rows_.push_back(std::move(row));
                        return true;
                    });
    stripe_rows(rows_);
}

void ClientsTab::fill_occupation_box() {
    if (!occupations_.empty()) return;
    occupations_ = client_occupations(store_);
}

void ClientsTab::choose_row(int index) {
    // An index outside the list, such as -1 for no selection, leaves the form as it was.
    if (index < 0 || index >= static_cast<int>(rows_.size())) return;
    const ListRow& r = rows_[index];
    form = {r.cell(0), r.cell(1), r.cell(2),
            r.cell(3), r.cell(4), r.cell(5),
            r.cell(6), r.cell(7), whole_value(r.cell(8)) == 1};
    // A client taken from the list is an existing one, so save_client must not treat its code as
    // the fresh one from new_client.
    fresh_code_.clear();
}

bool ClientsTab::load_client(const std::string& code) {
    const store::Rows rows =
        store_.query(store::kClient, "SELECT * FROM fclient where Codeclient=?", {code});
    if (rows.empty()) return false;
    const store::Row& r = rows[0];
    form = {r.text(0),        r.text(1), r.text(2), r.text(3),
            r.text(4),        r.text(5), r.text(6), format_amount(r.text(7)),
            r.integer(8) == 1};
    fresh_code_.clear();
    return true;
}

void ClientsTab::enter_name() {
    // Nothing is looked up for an empty name; otherwise the first client the name query finds is
    // loaded, and none found leaves the form unchanged.
    if (form.nom.empty()) return;
    if (const auto code =
            first_key(store_, store::kClient, "SELECT * FROM fclient where nom=?", form.nom))
        load_client(*code);
}

void ClientsTab::enter_ccp() {
    // An empty account would match any client saved without one.
    if (trim(form.ccp).empty()) return;
    if (const auto code =
            first_key(store_, store::kClient, "SELECT * FROM fclient where Ccp=?", form.ccp))
        load_client(*code);
}

void ClientsTab::clear_client_form() {
    const bool vf = form.vf;
    form = {};
    form.vf = vf;
}

void ClientsTab::new_client() {
    const std::optional<std::string> code = next_client_code(store_);
    if (!code) return;  // reported: the form stays as it was
    clear_client_form();
    // fresh_code_ remembers the code shown, which save_client compares with the form's code to
    // know the code came from here.
    form.code = fresh_code_ = *code;
}

RowChange ClientsTab::save_client() {
    ClientForm c = form;
    // Works on a copy: when the save is refused or fails, the form keeps what the operator typed.
    c.nom = trim(c.nom);
    if (c.nom.empty()) {
        op_.message("Erreur", "Nom de client incorrect !");
        return {};
    }
    // A balance that is not a number, the empty field included, is saved as zero rather than
    // refused.
    if (!is_number(c.si)) c.si = "0";
    // Beyond what the files hold as whole hundredths.
    if (!is_amount(c.si)) {
        op_.message("Erreur", "Solde initial incorrect !");
        return {};
    }
    const std::string si = to_hundredths(c.si);
    const std::string vf = c.vf ? "1" : "0";
    // Occupations are stored in capitals, both on the client and in the occupations file.
    c.fonc = to_upper_ascii(c.fonc);

    {
        // The client's code, the choice between insert and update, the client row and its
        // occupation stand under one lock and land together.
        std::vector<int> files = store::numbering_files(store::Numbered::Client);
        // The occupations file joins the numbering files, since write_occupation may insert into
        // it inside the same transaction.
        files.push_back(store::kFonc);
        Store::Transaction transaction(store_, files);
        if (!transaction.ok()) return {};
        if (c.code.empty()) {
            // A client typed again under the same name and postal account is the same
            // client.
            const store::Rows same = store_.query(
                store::kClient, "SELECT * FROM fclient where nom=? and ccp= ?", {c.nom, c.ccp});
            if (!same.ok()) return {};
            // With no code in the form, a name and account already on file reuse that client's
            // code, so the save updates it instead of adding a second client.
            if (!same.empty()) c.code = same[0].text(0);
        }
        bool exists = false;
        if (!c.code.empty()) {
            const store::Rows rows =
                store_.query(store::kClient, "SELECT * FROM fclient where codeClient=?", {c.code});
            if (!rows.ok()) return {};
            exists = !rows.empty();
        }
        // A code new_client showed that another program has taken since is not this one's.
        const bool fresh = !form.code.empty() && form.code == fresh_code_;
        // Example: new_client showed code 12, and another program saved its own client as 12
        // meanwhile; fresh and exists are both true, so a new code is taken and this client is
        // inserted under it instead of overwriting the other one. A code from a chosen row is not
        // fresh and just updates.
        if (c.code.empty() || (fresh && exists)) {
            const std::optional<std::string> next = next_client_code(store_);
            if (!next) return {};
            c.code = *next;
            exists = false;
        }
        const bool written =
            exists ? store_.update(store::kClient,
                                   "update fclient set  Nom=?, ad=?, tel=?, fonc=?, dateN=?, "
                                   "ccp=?, si=?, Vf=?  where codeClient=?",
                                   {c.nom, c.ad, c.tel, c.fonc, c.dateN, c.ccp, si, vf, c.code})
                   : insert_client(store_,
                                   {c.code, c.nom, c.ad, c.tel, c.fonc, c.dateN, c.ccp, si, vf});
        // Any failure returns before the commit and before fresh_code_, the list or the form
        // change, so the operator can save again.
        if (!written || !write_occupation(store_, c.fonc) || !transaction.commit()) return {};
    }
    fresh_code_.clear();
    const RowChange change = put_row(rows_, row_of(c, format_amount(si)));
    clear_client_form();
    return change;
}

void ClientsTab::record_occupation(const std::string& typed) {
    Store::Transaction transaction(store_, store::kFonc);
    if (write_occupation(store_, typed)) transaction.commit();
}

Guard ClientsTab::uses_of(const std::string& code, const std::string& nom) {
    static const RecordUse kUses[] = {
        {store::kBlf, "SELECT * FROM fblf where codeClient=?",
         "Ce Client est utilisé au niveau des livraisons. Impossible de le supprimer de la "
         "table. Voir BL (F) N°: "},
        {store::kBlc, "SELECT * FROM Fblc where codeclient=?",
         "Ce Client est utilisé au niveau des livraisons (c). Impossible de le supprimer de la "
         "table. Voir BL (c) N°: "},
        {store::kVer, "SELECT * FROM FverR where codeclient=?",
         "Ce Client est utilisé au niveau des versements (c). Impossible de le supprimer de la "
         "table. Voir Ver (R) N°: "},
    };
    // Checks the tables in order and stops at the first that names the client; a failed lookup
    // stops too, as Failed, so no deletion follows.
    for (const RecordUse& use : kUses) {
        const Guard guard = guard_use(store_, op_, "Client utilisé", use, code);
        if (guard != Guard::Free) return guard;
    }
    // Invoices hold the client's name, not its code.
    static const RecordUse kInvoices = {
        store::kFac, "SELECT * FROM facv where Client=?",
        "Ce Client est utilisé au niveau des factures. Impossible de le supprimer de la "
        "table. Voir facture vente N°: "};
    return guard_use(store_, op_, "Client utilisé", kInvoices, nom);
}

RowChange ClientsTab::delete_client() {
    const std::string code = form.code;
    const std::string nom = form.nom;
    const store::Rows found =
        store_.query(store::kClient, "SELECT * FROM fclient where codeClient=?", {code});
    if (!found.ok()) return {};
    if (found.empty()) {
        op_.message("Erreur inattendue", "Code Client introuvable dans la table !");
        return {};
    }
    // This first check, outside any lock, shows why a client cannot go before the operator is
    // asked to confirm.
    if (uses_of(code, nom) != Guard::Free) return {};
    if (op_.ask_yes_no_cancel("Confirmation", "Etes-vous sûr de vouloir supprimer ce Client ?") !=
        Answer::Yes)
        return {};
    {
        // Checked again under the lock of every file that could name the client: no other
        // program can use it between the check and the deletion.
        Store::Transaction transaction(
            store_, {store::kClient, store::kBlf, store::kBlc, store::kVer, store::kFac});
        if (!transaction.ok() || uses_of(code, nom) != Guard::Free) return {};
        if (!store_.update(store::kClient, "Delete from fclient where codeClient=?", {code}) ||
            !transaction.commit())
            return {};
    }
    clear_client_form();
    // The list loses the row only after the commit; a client the list does not show gives a change
    // of kind None.
    return remove_row(rows_, code);
}

}  // namespace kelmo::masters
