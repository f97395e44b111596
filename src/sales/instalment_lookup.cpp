// Client and product look-ups of the instalment tab: search as you type, the chooser,
// the client fields with the balance box, and the product panel.
#include "kit/product_entry.h"
#include "masters/partners.h"
#include "sales/instalment_common.h"
#include "sales/instalment_sale.h"
#include "store/store.h"
#include "util/operator.h"

namespace kelmo::sales {

using store::kBlf;
using store::kBlfVer;
using store::kClient;
using store::kProd;

void InstalmentSale::search_by_name() {
    kit::search(store_, form.chooser, LookupKind::Name, form.client);
}

void InstalmentSale::search_by_tel() {
    kit::search(store_, form.chooser, LookupKind::Tel, form.tel);
}

void InstalmentSale::search_by_ccp() {
    kit::search(store_, form.chooser, LookupKind::Ccp, form.ccp);
}

void InstalmentSale::search_by_designation() {
    // The kind changes on every event of the field, even when the chooser is not refilled.
    form.chooser.kind = LookupKind::Prod;
    kit::search(store_, form.chooser, LookupKind::Prod, trim(form.designation));
}

void InstalmentSale::code_changed() {
    // A search by product reference: the in-stock products whose reference holds the text.
    form.chooser.kind = LookupKind::Ref;
    kit::search(store_, form.chooser, LookupKind::Ref, trim(form.code));
}

void InstalmentSale::take_client(const std::string& code) {
    set_client_code(code);
    show_instalment_client();
}

void InstalmentSale::choose(int row) {
    const std::optional<std::string> key = form.chooser.key(row);
    if (!key) return;
    switch (form.chooser.kind) {
        case LookupKind::Name:
        case LookupKind::Tel:
        case LookupKind::Ccp:
            // The client of the entry clicked, even when another one has the same name.
            take_client(*key);
            break;
        case LookupKind::Prod:
        case LookupKind::Ref:
            take_product(*key);
            break;
        default:
            break;
    }
}

void InstalmentSale::pick_line(int row) {
    if (row < 0 || row >= static_cast<int>(form.lines.size())) return;
    const ListRow& line = form.lines[row];
    form.code = line.cell(0);
    form.designation = line.cell(1);
    form.quantity = line.cell(2);
    form.unit_price = line.cell(3);
    store::Rows rows = store_.query(kProd, "select * from fProd where prod=?", {form.designation});
    if (!rows.empty()) show_instalment_product(rows[0].text(0));
}

void InstalmentSale::pick_payment(int row) {
    if (row < 0 || row >= static_cast<int>(form.payments.size())) return;
    const ListRow& payment = form.payments[row];
    form.paid_date = payment.cell(0);
    form.tr = payment.cell(1);
    form.paid = payment.cell(2);
}

void InstalmentSale::take_instalment_price() {
    form.unit_price = form.instalment_price;
}

void InstalmentSale::show_instalment_client() {
    store::Rows rows =
        store_.query(kClient, "SELECT * FROM fclient where codeClient=?", {client_code_});
    if (rows.empty()) return;
    const store::Row& c = rows[0];
    std::string code = c.text(0);
    form.file_number = code;
    form.client = c.text(1);
    form.address = c.text(2);
    form.tel = c.text(3);
    form.occupation = c.text(4);
    form.ccp = c.text(6);
    client_name_ = c.text(1);
    show_balance();
}

void InstalmentSale::show_balance() {
    form.balance.clear();
    if (client_code_.empty()) return;
    const store::Rows c =
        store_.query(kClient, "SELECT si FROM fclient where codeClient=?", {client_code_});
    if (c.empty()) return;
    const std::optional<long long> sold =
        store_.sum(kBlf, "SELECT SUM(netapayer) FROM Fblf where codeClient=?", {client_code_});
    const std::optional<long long> paid =
        store_.sum(kBlfVer, "SELECT SUM(MntV) FROM FBlfVer where codeClient=?", {client_code_});
    // A balance missing one of its sums (reported) would be wrong: none is shown.
    if (sold && paid) form.balance = format_amount(whole_value(c.first()) + *sold - *paid);
}

void InstalmentSale::show_instalment_product(const std::string& code) {
    kit::show_product_panel(store_, form, code);
}

void InstalmentSale::take_product(const std::string& code) {
    show_instalment_product(code);
    // The instalment price is proposed; the operator may change it.
    take_instalment_price();
}

bool InstalmentSale::take_typed_product(bool by_code) {
    const std::optional<std::string> code =
        kit::typed_product(store_, form.chooser, form.code, form.designation, by_code);
    if (!code) return false;
    take_product(*code);
    return true;
}

void InstalmentSale::fill_occupations() {
    if (!form.occupations.empty()) return;
    form.occupations = masters::client_occupations(store_);
}

void InstalmentSale::tab_chosen() {
    if (form.modes.empty()) {
        const std::string pad(28, ' ');
        form.modes = {pad + "ESPECE", pad + "CHEQUE", pad + "VO"};
        fill_occupations();
    }
    if (form.number.empty()) {
        form.lines.clear();
        form.payments.clear();
        if (const std::optional<long long> n = new_instalment_sale_number())
            form.number = to_text(*n);
    }
}

}  // namespace kelmo::sales
