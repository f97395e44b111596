// The products tab of the Tables window: its form, its list and its operations, in plain
// values. The widget moves field texts in and out of `form` around each operation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "masters/master_lists.h"

namespace kelmo::masters {

// Field texts of the product form, as shown.
struct ProductForm {
    std::string code;  // read-only, empty for a product not yet numbered
    std::string prod;
    std::string qi;
    std::string pa;
    std::string pvf;
    std::string pvc;
    std::string stock;  // read-only
    bool operator==(const ProductForm&) const = default;
};

// Next product code: the largest plus one, skipping 999 and 9999, which mark the header
// rows of cash sales, receipts and invoices and so can never name a product.
std::optional<std::string> next_product_code(store::Store& store);

// True when FProd keeps the purchase price typed on the product (column Pai).
bool products_keep_initial_price(store::Store& store);

// A product row as stored: quantities and prices in hundredths.
struct ProductRecord {
    std::string code, prod, qi, pa, pvf, pvc;
    // The stock to store; nothing leaves the column empty until the next recompute.
    std::optional<std::string> stock;
};

// Inserts the product, keeping its purchase price as the price its initial quantity entered
// at (FProd.Pai, in files that have it). Runs in a transaction over FProd, joining the
// caller's. False when a statement failed (reported); then nothing was written.
bool insert_product(store::Store& store, const ProductRecord& product);

// Inserts the product under the next free code, allocated in the same transaction (joining
// the caller's, which must name FProd), so that no other program can take the code in
// between. Gives the code used; nothing when a statement failed (reported) and nothing was
// written. `product.code` is not read.
std::optional<std::string> insert_new_product(store::Store& store, ProductRecord product);

// Writes "Windows-1252" bytes of a UTF-8 text; characters it lacks become '?'.
std::string to_cp1252(const std::string& utf8);

class ProductsTab {
  public:
    // `open_file` starts the spreadsheet program on the exported file, without waiting.
    using Opener = std::function<void(const std::string& path)>;

    ProductsTab(store::Store& store, Operator& op) : store_(store), op_(op) {}

    static const std::vector<ListColumn>& columns();

    ProductForm form;
    const std::vector<ListRow>& rows() const { return rows_; }

    void fill_product_list();
    // Puts the cells of list row `index` into the form.
    void choose_row(int index);
    void new_product();
    RowChange save_product();
    RowChange delete_product();
    // Writes "inventaire.xls" into `folder` from the list as shown, then opens it.
    // Returns the path written, or "" when it could not be written.
    std::string export_products(const std::string& folder, const Opener& open_file);

  private:
    ListRow row_of(const ProductForm& f) const;
    // Shows the message of the first document that names the product.
    Guard uses_of(const std::string& code);

    store::Store& store_;
    Operator& op_;
    std::vector<ListRow> rows_;
    // The code new_product showed, until a product is saved under it. Another program may
    // take it meanwhile: it is then not this product's, and the save takes the next one.
    std::string fresh_code_;
};

}  // namespace kelmo::masters
