/*
 * Reads one product's row from the products file into the display strings of a ProductPanel, and
 * turns what the operator typed into a product code. typed_product picks one of two lookups: the
 * code path tries the product code and then the reference, while the designation path falls back
 * on the chooser's single key. Both trim and upper-case the typed text first.
 */
#include "kit/product_entry.h"

#include "store/store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::kit {

std::optional<ProductPanel> product_panel(store::Store& store, const std::string& code) {
    const store::Rows rows = store.query(
        store::kProd, "SELECT Codeprod, Prod, Pa, Pvf, Pvc, stock FROM FProd where codeprod=?",
        {code});
    if (rows.empty()) return std::nullopt;
    const store::Row& p = rows[0];
    ProductPanel out;
    out.code = p.text(0);
    out.designation = p.text(1);
    out.purchase_price = format_amount(p.text(2));
    out.instalment_price = format_amount(p.text(3));
    out.cash_price = format_amount(p.text(4));
    const std::string stock = format_amount(p.text(5));
    // Drops the last three characters of the formatted stock, so "12.00" shows as "12"; a text of
    // three characters or fewer leaves the stock empty.
    out.stock = stock.size() > 3 ? stock.substr(0, stock.size() - 3) : std::string();
    return out;
}

namespace {

std::optional<std::string> by_designation(store::Store& store, const Chooser& chooser,
                                          const std::string& designation) {
    const std::string typed = to_upper_ascii(trim(designation));
    if (typed.empty()) return std::nullopt;
    const store::Rows rows =
        store.query(store::kProd, "SELECT Codeprod FROM FProd where prod=? limit 1", {typed});
    // Checked before the chooser fallback, so a failed query never picks the chooser's entry.
    if (!rows.ok()) return std::nullopt;
    if (!rows.empty()) return rows.first();
    // With no product of that designation, the only entry a product, any-product or reference
    // chooser offers stands for what was typed; two or more entries, or another kind of chooser,
    // give nothing.
    if (chooser.keys.size() == 1 &&
        (chooser.kind == LookupKind::Prod || chooser.kind == LookupKind::AnyProd ||
         chooser.kind == LookupKind::Ref))
        return chooser.keys.front();
    return std::nullopt;
}

std::optional<std::string> by_code_or_reference(store::Store& store, const std::string& code) {
    const std::string typed = to_upper_ascii(trim(code));
    if (typed.empty()) return std::nullopt;
    // Code before reference: when one product's code equals another's reference, the code match
    // wins.
    for (const char* sql : {"SELECT Codeprod FROM FProd where codeprod=? limit 1",
                            "SELECT Codeprod FROM FProd where Ref=? limit 1"}) {
        const store::Rows rows = store.query(store::kProd, sql, {typed});
        if (!rows.ok()) return std::nullopt;
        if (!rows.empty()) return rows.first();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> typed_product(store::Store& store, const Chooser& chooser,
                                         const std::string& code, const std::string& designation,
                                         bool by_code) {
    return by_code ? by_code_or_reference(store, code)
                   : by_designation(store, chooser, designation);
}

}  // namespace kelmo::kit
