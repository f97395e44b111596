// The purchase receipt (BR, table FBr) of the tab " ACHAT ": the shared goods document under
// the operations' own names, with a receipt's rules (any price from zero, the supplier and
// the product created on the fly, no availability check).
#pragma once

#include "sales/goods_document.h"

namespace kelmo::sales {

class Receipt : public GoodsDocument {
  public:
    Receipt(store::Store& store, Operator& op, store::NumberBook& numbers)
        : GoodsDocument(Kind::Receipt, store, op, numbers) {}

    void new_receipt() { new_document(); }
    void clear_receipt_form() { clear_form(); }
    void clear_receipt_line_fields() { clear_line_fields(); }
    void show_receipt_product(const std::string& code) { show_product(code); }
    void add_receipt_line() { add_line(); }
    void recompute_receipt_totals() { recompute_totals(); }
    bool save_receipt_header(bool confirm = true) { return save_header(confirm); }
    void load_receipt() { load(); }
    void delete_receipt_line() { delete_line(); }
    void cancel_receipt() { cancel(); }
    void previous_receipt() { previous(); }
    void next_receipt() { next(); }
};

}  // namespace kelmo::sales
