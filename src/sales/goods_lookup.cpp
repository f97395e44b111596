// Look-ups of the cash-sale and receipt tabs: search as you type, the chooser, the line
// list and the product panel.
#include "kit/product_entry.h"
#include "sales/goods_document.h"
#include "store/store.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::sales {

using kit::LookupKind;

void GoodsDocument::search_partner() {
    kit::search(store_, form.chooser,
                kind_ == Kind::CashSale ? LookupKind::Name : LookupKind::Supplier, form.partner);
}

void GoodsDocument::search_tel() {
    kit::search(store_, form.chooser,
                kind_ == Kind::CashSale ? LookupKind::Tel : LookupKind::SupplierTel, form.tel);
}

void GoodsDocument::search_designation() {
    // Sales offer only the goods in stock; a receipt may bring in any product.
    kit::search(store_, form.chooser,
                kind_ == Kind::CashSale ? LookupKind::Prod : LookupKind::AnyProd,
                trim(form.designation));
}

void GoodsDocument::search_code() {
    if (kind_ == Kind::CashSale)
        kit::search(store_, form.chooser, LookupKind::Ref, trim(form.code));
}

void GoodsDocument::choose(int row) {
    const std::optional<std::string> key = form.chooser.key(row);
    if (!key) return;
    switch (form.chooser.kind) {
        case LookupKind::Name:
        case LookupKind::Tel:
        case LookupKind::Supplier:
        case LookupKind::SupplierTel: {
            const store::Rows rows =
                kind_ == Kind::CashSale
                    ? store_.query(store::kClient,
                                   "select CodeClient, nom, ad, tel from fClient where CodeClient=?",
                                   {*key})
                    : store_.query(store::kFour,
                                   "select CodeFour, nom, ad, tel from ffour where CodeFour=?",
                                   {*key});
            if (rows.empty()) return;
            // The partner of the entry clicked, even when another one has the same name.
            partner_code_ = rows[0].text(0);
            partner_name_ = trim(rows[0].text(1));
            form.partner = rows[0].text(1);
            form.address = rows[0].text(2);
            form.tel = rows[0].text(3);
            break;
        }
        case LookupKind::Prod:
        case LookupKind::Ref:
        case LookupKind::AnyProd:
            take_product(*key);
            break;
        default:
            break;
    }
}

void GoodsDocument::show_product(const std::string& code) {
    if (kit::show_product_panel(store_, form, code)) form.code = code;
}

void GoodsDocument::take_product(const std::string& code) {
    show_product(code);
    // A sale proposes the cash price, a receipt the average purchase price: either may be
    // changed before the line is added.
    if (form.code == code)
        form.unit_price = kind_ == Kind::CashSale ? form.cash_price : form.purchase_price;
}

bool GoodsDocument::take_typed_product(bool by_code) {
    const std::optional<std::string> code =
        kit::typed_product(store_, form.chooser, form.code, form.designation, by_code);
    if (!code) return false;
    take_product(*code);
    return true;
}

void GoodsDocument::pick_line(int row) {
    if (row < 0 || row >= static_cast<int>(form.lines.size())) return;
    const ListRow& line = form.lines[row];
    form.code = line.cell(0);
    form.designation = line.cell(1);
    form.quantity = line.cell(2);
    form.unit_price = line.cell(3);
    form.amount = line.cell(4);
    const store::Rows rows =
        store_.query(store::kProd, "SELECT Codeprod FROM FProd where prod=?", {form.designation});
    if (rows.empty()) return;
    const std::string price = form.unit_price;
    show_product(rows.first());
    form.unit_price = price;  // the row's own price stays
    form.code = line.cell(0);
}

}  // namespace kelmo::sales
