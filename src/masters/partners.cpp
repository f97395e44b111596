/*
 * Looks up, numbers and inserts clients (fclient) and suppliers (Ffour) through the Store's
 * parameterised SQL. The name lookups read the first matching row by position and fall back to
 * "inconnu". Occupations are read distinct, then normalised and ordered by a French sort key.
 * insert_new_client and insert_new_supplier wrap the shared numbering and the plain insert in one
 * transaction, so the code chosen is the code written.
 */
#include "masters/partners.h"

#include <map>

#include "store/numbering.h"
#include "store/store.h"
#include "util/collate.h"
#include "util/text.h"

namespace kelmo::masters {

using store::Store;

namespace {
const char* const kUnknown = "inconnu";
}

std::string client_name_by_code(Store& store, const std::string& code, ClientContact* contact) {
    const store::Rows rows =
        store.query(store::kClient, "SELECT * from fclient where codeClient=?", {code});
    if (rows.empty()) return kUnknown;
    const store::Row& r = rows[0];
    // Positions follow fclient's column order as the insert below lists it: 1 name, 3 telephone, 4
    // occupation, 6 CCP.
    if (contact) *contact = {r.text(3), r.text(4), r.text(6)};
    return r.text(1);
}

std::string supplier_name_by_code(Store& store, const std::string& code, SupplierContact* contact) {
    const store::Rows rows =
        store.query(store::kFour, "SELECT * from Ffour where codeFour=?", {code});
    if (rows.empty()) return kUnknown;
    const store::Row& r = rows[0];
    // Ffour positions as in insert_supplier: 1 name, 2 address, 3 telephone.
    if (contact) *contact = {r.text(2), r.text(3)};
    return r.text(1);
}

std::vector<std::string> client_occupations(Store& store) {
    std::map<std::string, std::string> by_key;  // French sort key -> occupation
    store.for_each(store::kClient, "SELECT DISTINCT fonc FROM fclient", {},
                   [&by_key](const store::Row& r) {
                       // DISTINCT in SQL keeps "vendeur " and "VENDEUR" apart. Trimming,
                       // upper-casing and keying the map by sort key merge them into one entry,
                       // and emplace keeps the first of any two that share a key.
                       const std::string fonc = trim(to_upper_ascii(r.text(0)));
                       if (!fonc.empty()) by_key.emplace(french_sort_key(fonc), fonc);
                       return true;
                   });
    std::vector<std::string> out;
    out.reserve(by_key.size());
    // The map is ordered by key, so moving the values out in map order gives the French
    // alphabetical list.
    for (auto& [key, fonc] : by_key) out.push_back(std::move(fonc));
    return out;
}

std::optional<std::string> next_client_code(Store& store) {
    return store::next_free_text(store, store::Numbered::Client);
}

std::optional<std::string> next_supplier_code(Store& store) {
    return store::next_free_text(store, store::Numbered::Supplier);
}

bool insert_client(Store& store, const ClientRecord& c) {
    return store.update(store::kClient,
                        "insert into fclient (CodeClient,nom,Ad,Tel,Fonc,DateN,Ccp,si,vf) "
                        "values (?,?,?,?,?,?,?,?,?)",
                        {c.code, c.nom, c.ad, c.tel, c.fonc, c.dateN, c.ccp, c.si, c.vf});
}

bool insert_supplier(Store& store, const SupplierRecord& s) {
    return store.update(store::kFour,
                        "insert into Ffour (CodeFour,nom,Ad,Tel,Si) values (?,?,?,?,?)",
                        {s.code, s.nom, s.ad, s.tel, s.si});
}

namespace {

// Allocates the code of `kind` and inserts the record under it, in one transaction.
template <typename Record, typename Insert>
std::optional<std::string> insert_under_next_code(Store& store, store::Numbered kind, Record record,
                                                  Insert insert) {
    // Every failure returns before commit, so no code is handed out for a record that was not
    // written.
    Store::Transaction transaction(store, store::numbering_files(kind));
    if (!transaction.ok()) return std::nullopt;
    const std::optional<std::string> code = store::next_free_text(store, kind);
    if (!code) return std::nullopt;
    // The caller's code is overwritten here, which is why it is never read.
    record.code = *code;
    if (!insert(store, record) || !transaction.commit()) return std::nullopt;
    return code;
}

}  // namespace

std::optional<std::string> insert_new_client(Store& store, ClientRecord client) {
    return insert_under_next_code(store, store::Numbered::Client, std::move(client), insert_client);
}

std::optional<std::string> insert_new_supplier(Store& store, SupplierRecord supplier) {
    return insert_under_next_code(store, store::Numbered::Supplier, std::move(supplier),
                                  insert_supplier);
}

}  // namespace kelmo::masters
