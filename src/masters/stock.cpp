#include "masters/stock.h"

#include <algorithm>

#include "store/store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::masters {

using store::Row;
using store::Store;

namespace {

// Position of FProd.Pai, appended after the columns read by position. Files made before it
// existed lack it; their initial quantity is then valued at Pa.
constexpr int kInitialPriceColumn = 8;

}  // namespace

std::string whole_units_text(long long hundredths) {
    // Below one unit either way there is no whole unit to show.
    if (hundredths > -100 && hundredths < 100) return "";
    return to_text(hundredths / 100);
}

std::vector<int> with_stock_files(std::vector<int> more) {
    more.insert(more.end(), kStockFiles.begin(), kStockFiles.end());
    return more;
}

std::optional<StockBySums> product_stock_by_sums(Store& store, const std::string& code) {
    const store::Rows product =
        store.query(store::kProd, "select * from fProd where codeprod=?", {code});
    if (!product.ok()) return std::nullopt;
    const long long qi = product.empty() ? 0 : product[0].integer(2);
    const std::optional<long long> sums[] = {
        store.sum(store::kBr, "select sum(qte) from fbr where codeprod=?", {code}),
        store.sum(store::kBlfProd, "select sum(qte) from FblfProd where codeprod=?", {code}),
        store.sum(store::kBlc, "select sum(qte) from Fblc where codeprod=?", {code}),
        store.sum(store::kBrs, "select sum(qe) from Fbrs where codeprod=?", {code}),
        store.sum(store::kBrs, "select sum(qs) from Fbrs where codeprod=?", {code})};
    for (const auto& sum : sums)
        if (!sum) return std::nullopt;
    StockBySums result;
    result.hundredths = qi + *sums[0] - *sums[1] - *sums[2] + *sums[3] - *sums[4];
    result.text = to_text(result.hundredths);
    result.units = whole_units_text(result.hundredths);
    return result;
}

Replayed replay_movements(std::vector<Movement> movements) {
    std::stable_sort(movements.begin(), movements.end(),
                     [](const Movement& a, const Movement& b) { return a.day < b.day; });
    long long stock = 0;
    long long pmp = 0;
    for (const Movement& m : movements) {
        if (stock >= 0 && m.in > 0) {
            // A regularisation holding both quantities can leave nothing (or less than
            // nothing) to spread the value over: the average then stays as it was.
            const long long divisor = stock + m.in - m.out;
            if (divisor > 0) {
                const __int128 value =
                    static_cast<__int128>(stock) * pmp + static_cast<__int128>(m.in) * m.price;
                pmp = static_cast<long long>(value / divisor);
            }
        }
        stock += m.in - m.out;
        if (pmp <= 0) pmp = m.price;
    }
    return {stock, pmp};
}

bool recompute_product_stock(Store& store, const std::string& code) {
    // Joins the transaction of the line change, so its reads see the line just written.
    Store::Transaction transaction(store, kStockFiles);
    if (!transaction.ok()) return false;
    const store::Rows product =
        store.query(store::kProd, "select * from FProd where codeprod=?", {code});
    if (!product.ok()) return false;
    if (product.empty()) return transaction.commit();
    const Row& p = product[0];

    // The initial quantity enters at the purchase price typed on the product, not at the
    // average a previous recompute stored in Pa: recomputing without a change to the
    // documents must store the same average again.
    long long initial_price = whole_value(p.text(3));
    if (p.size() > kInitialPriceColumn) {
        if (p.text(kInitialPriceColumn).empty()) {
            if (!store.update(store::kProd, "update fProd set pai=? where codeprod=?",
                              {p.text(3), code}))
                return false;
        } else {
            initial_price = whole_value(p.text(kInitialPriceColumn));
        }
    }

    std::vector<Movement> movements;
    movements.push_back({0, whole_value(p.text(2)), 0, initial_price});
    // Rows in the order they were entered (rowid), whatever index serves the product:
    // within a day, a sale is valued at the price of the receipt entered before it. Each
    // source is read through its product index and put in entry order here, which costs
    // less than SQLite sorting the rows it fetched.
    struct Entered {
        long long rowid;
        Movement movement;
    };
    auto read = [&](int db, const char* sql, auto movement) {
        std::vector<Entered> rows;
        const bool ok = store.for_each(db, sql, {code}, [&](const Row& r) {
            rows.push_back({r.integer(0), movement(r)});
            return true;
        });
        std::sort(rows.begin(), rows.end(),
                  [](const Entered& a, const Entered& b) { return a.rowid < b.rowid; });
        // Sales and regularisations carry the price of the element added just before them.
        for (Entered& e : rows) {
            if (e.movement.price < 0) e.movement.price = movements.back().price;
            movements.push_back(e.movement);
        }
        return ok;
    };
    constexpr long long kPriceBefore = -1;
    if (!read(store::kBr, "select rowid, DateNum, Qte, Pu from fbr where codeprod=?",
              [](const Row& r) {
                  return Movement{r.integer(1), r.integer(2), 0, r.integer(3)};
              }))
        return false;
    // An initial quantity without a purchase price enters at the price of the first receipt
    // entered with one: that receipt gave the product its price.
    if (movements[0].in > 0 && movements[0].price <= 0) {
        const auto priced = std::find_if(movements.begin() + 1, movements.end(),
                                         [](const Movement& m) { return m.price > 0; });
        if (priced != movements.end()) movements[0].price = priced->price;
    }
    const bool read_all =
        read(store::kBlfProd, "select rowid, datenum, qte from FblfProd where codeprod=?",
             [](const Row& r) {
                 return Movement{r.integer(1), 0, r.integer(2), kPriceBefore};
             }) &&
        read(store::kBlc, "select rowid, DateNum, Qte from fblc where codeprod=?",
             [](const Row& r) {
                 return Movement{r.integer(1), 0, r.integer(2), kPriceBefore};
             }) &&
        read(store::kBrs, "select rowid, DateNum, Qe, Qs from fBrs where codeprod=?",
             [](const Row& r) {
                 return Movement{r.integer(1), r.integer(2), r.integer(3), kPriceBefore};
             });
    if (!read_all) return false;

    const Replayed result = replay_movements(std::move(movements));
    if (!store.update(store::kProd, "update fProd set stock=? where codeprod=?",
                      {to_text(result.stock), code}))
        return false;
    if (result.average > 0 && !store.update(store::kProd, "update fProd set pa=? where codeprod=?",
                                            {to_text(result.average), code}))
        return false;
    return transaction.commit();
}

}  // namespace kelmo::masters
