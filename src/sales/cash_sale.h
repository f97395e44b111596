// The cash sale (BLC, table Fblc) of the tab " VENTE ORDINAIRE": the shared goods document
// under the operations' own names, with a sale's rules (quantities within the stock, a
// price of at least one dinar, the client created on the fly).
#pragma once

#include "sales/goods_document.h"

namespace kelmo::sales {

class CashSale : public GoodsDocument {
  public:
    CashSale(store::Store& store, Operator& op, store::NumberBook& numbers)
        : GoodsDocument(Kind::CashSale, store, op, numbers) {}

    void new_cash_sale() { new_document(); }
    void clear_cash_sale_form() { clear_form(); }
    void clear_cash_sale_line_fields() { clear_line_fields(); }
    void show_cash_sale_product(const std::string& code) { show_product(code); }
    void add_cash_sale_line() { add_line(); }
    void recompute_cash_sale_totals() { recompute_totals(); }
    bool save_cash_sale_header(bool confirm = true) { return save_header(confirm); }
    void load_cash_sale() { load(); }
    void delete_cash_sale_line() { delete_line(); }
    void cancel_cash_sale() { cancel(); }
    void previous_cash_sale() { previous(); }
    void next_cash_sale() { next(); }

    // The two check boxes exclude each other.
    void tick_loading_note(bool on) {
        form.print_loading = on;
        if (on) form.print_delivery = false;
    }
    void tick_delivery_note(bool on) {
        form.print_delivery = on;
        if (on) form.print_loading = false;
    }
};

}  // namespace kelmo::sales
