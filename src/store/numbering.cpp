/*
 * Hands out codes and document numbers as one above the largest number already stored for a kind.
 * It checks every table listed for that kind, not only the document's own. keys holds the files
 * and statements per kind, and numbering_files, next_free_number and number_in_use all walk that
 * same list in the same order. NumberBook keeps the last number handed out per kind and gives 0
 * for a kind never noted.
 */
#include "store/numbering.h"

#include <algorithm>

#include "store/store.h"
#include "util/numbers.h"

namespace kelmo::store {

namespace {

struct Key {
    int db;
    const char* sql;
    const char* in_use;  // a row carrying the number '?'
};

// Every statement that reads the largest number of a kind, with the one that finds a row
// carrying a given number. The document's own table comes first; the others hold rows
// that outlive it.
const std::vector<Key>& keys(Numbered kind) {
    // Each of the eleven Numbered values has an entry, so at() below finds every kind. Only
    // instalment sales span several files, because their payments and calendar lines keep a number
    // in use.
    static const std::map<Numbered, std::vector<Key>> kKeys = {
        {Numbered::Product,
         {{kProd, "SELECT max(codeprod) FROM FProd",
           "SELECT 1 FROM FProd where codeprod=? limit 1"}}},
        {Numbered::Client,
         {{kClient, "SELECT max(codeClient) FROM fclient",
           "SELECT 1 FROM fclient where codeClient=? limit 1"}}},
        {Numbered::Supplier,
         {{kFour, "SELECT max(codeFour) FROM Ffour",
           "SELECT 1 FROM Ffour where codeFour=? limit 1"}}},
        {Numbered::InstalmentSale,
         {{kBlf, "SELECT max(numdoc) FROM fblf", "SELECT 1 FROM fblf where numdoc=? limit 1"},
          {kBlfVer, "SELECT max(NumDoc) FROM fBlfVer",
           "SELECT 1 FROM fBlfVer where NumDoc=? limit 1"},
          {kCal, "SELECT max(NumDoc) FROM Fcal", "SELECT 1 FROM Fcal where NumDoc=? limit 1"}}},
        {Numbered::CashSale,
         {{kBlc, "SELECT max(numdoc) FROM fBlc", "SELECT 1 FROM fBlc where numdoc=? limit 1"}}},
        {Numbered::Receipt,
         {{kBr, "SELECT max(numdoc) FROM fBr", "SELECT 1 FROM fBr where numdoc=? limit 1"}}},
        {Numbered::Regularisation,
         {{kBrs, "select Max(numdoc) from FBrs", "SELECT 1 FROM FBrs where numdoc=? limit 1"}}},
        // A number stored as text ("12,") sorts above every integer: only numbers count
        // (every text compares above '').
        {Numbered::CashOperation,
         {{kCaisse, "select MAX(numdoc) from fcaisse where numdoc<''",
           "SELECT 1 FROM fcaisse where numdoc=? limit 1"}}},
        {Numbered::ClientPayment,
         {{kVer, "select MAX(numdoc) from fVerR where numdoc<''",
           "SELECT 1 FROM fVerR where numdoc=? limit 1"}}},
        {Numbered::SupplierPayment,
         {{kVer, "select MAX(numdoc) from fVerE where numdoc<''",
           "SELECT 1 FROM fVerE where numdoc=? limit 1"}}},
        {Numbered::Invoice,
         {{kFac, "SELECT max(numdoc) FROM facv", "SELECT 1 FROM facv where numdoc=? limit 1"}}},
    };
    return kKeys.at(kind);
}

}  // namespace

const std::vector<int>& numbering_files(Numbered kind) {
    // Built on the first request for each kind and then kept. The returned reference stays valid
    // as other kinds are added, since std::map nodes do not move on insertion. For InstalmentSale
    // the list is kBlf, kBlfVer, kCal.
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
        // With fblf at 40, fBlfVer at 42 and Fcal at 41, largest ends at 42 and the next number is
        // 43.
        largest = std::max(largest, whole_value(rows.first()));
    }
    long long next = largest + 1;
    // Both reserved codes are stepped over: after 998 the next product code is 1000, and after
    // 9998 it is 10000.
    if (kind == Numbered::Product)
        while (next == 999 || next == 9999) ++next;
    return next;
}

std::optional<bool> number_in_use(Store& store, Numbered kind, long long number) {
    for (const Key& k : keys(kind)) {
        // The number is bound as decimal text. The first file that holds it answers true without
        // the remaining files being queried.
        const Rows rows = store.query(k.db, k.in_use, {std::to_string(number)});
        if (!rows.ok()) return std::nullopt;
        if (!rows.empty()) return true;
    }
    return false;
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
