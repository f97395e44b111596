#include "store/numbering.h"

#include <algorithm>

#include "store/store.h"
#include "util/numbers.h"

namespace kelmo::store {

namespace {

struct Key {
    int db;
    const char* sql;
};

// Every statement that reads the largest number of a kind. The document's own table
// comes first; the others hold rows that outlive it.
const std::vector<Key>& keys(Numbered kind) {
    static const std::map<Numbered, std::vector<Key>> kKeys = {
        {Numbered::Product, {{kProd, "SELECT max(codeprod) FROM FProd"}}},
        {Numbered::Client, {{kClient, "SELECT max(codeClient) FROM fclient"}}},
        {Numbered::Supplier, {{kFour, "SELECT max(codeFour) FROM Ffour"}}},
        {Numbered::InstalmentSale,
         {{kBlf, "SELECT max(numdoc) FROM fblf"},
          {kBlfVer, "SELECT max(NumDoc) FROM fBlfVer"},
          {kCal, "SELECT max(NumDoc) FROM Fcal"}}},
        {Numbered::CashSale, {{kBlc, "SELECT max(numdoc) FROM fBlc"}}},
        {Numbered::Receipt, {{kBr, "SELECT max(numdoc) FROM fBr"}}},
        {Numbered::Regularisation, {{kBrs, "select Max(numdoc) from FBrs"}}},
        // A number stored as text ("12,") sorts above every integer: only numbers count
        // (every text compares above '').
        {Numbered::CashOperation, {{kCaisse, "select MAX(numdoc) from fcaisse where numdoc<''"}}},
        {Numbered::ClientPayment, {{kVer, "select MAX(numdoc) from fVerR where numdoc<''"}}},
        {Numbered::SupplierPayment, {{kVer, "select MAX(numdoc) from fVerE where numdoc<''"}}},
        {Numbered::Invoice, {{kFac, "SELECT max(numdoc) FROM facv"}}},
    };
    return kKeys.at(kind);
}

}  // namespace

const std::vector<int>& numbering_files(Numbered kind) {
    static std::map<Numbered, std::vector<int>> files;
    auto it = files.find(kind);
    if (it == files.end()) {
        std::vector<int> dbs;
        for (const Key& k : keys(kind)) dbs.push_back(k.db);
        it = files.emplace(kind, std::move(dbs)).first;
    }
    return it->second;
}

std::optional<long long> next_free_number(Store& store, Numbered kind) {
    long long largest = 0;
    for (const Key& k : keys(kind)) {
        // Numbers are compared as integers: "9" < "10" whatever the column holds.
        const Rows rows = store.query(k.db, k.sql);
        if (!rows.ok()) return std::nullopt;
        largest = std::max(largest, whole_value(rows.first()));
    }
    long long next = largest + 1;
    if (kind == Numbered::Product)
        while (next == 999 || next == 9999) ++next;
    return next;
}

std::optional<std::string> next_free_text(Store& store, Numbered kind) {
    const auto n = next_free_number(store, kind);
    if (!n) return std::nullopt;
    return std::to_string(*n);
}

long long NumberBook::last(Numbered kind) const {
    const auto it = last_.find(kind);
    return it == last_.end() ? 0 : it->second;
}

}  // namespace kelmo::store
