// The events of the cash-sale and receipt tabs: texts move from the controls to the logic,
// the operation runs, and its results come back to the controls.
#include "sales/goods_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "sales/goods_print.h"

namespace kelmo::sales {

using gui::focus;
using gui::set_text;
using gui::text_of;

// The order matters. build creates every control that connect_events and push dereference, and
// connect_events reads loading_box to decide whether to wire the check boxes. push then shows the
// form the new logic starts with.
GoodsTab::GoodsTab(QWidget* page, gui::Session& session, std::unique_ptr<GoodsDocument> logic)
    : gui::TabPage(page), session_(session), logic_(std::move(logic)) {
    build(page);
    connect_events();
    push();
}

GoodsTab::~GoodsTab() = default;

// build reads logic_->kind() to choose captions, colours and the check boxes, so the logic built
// here decides the whole layout of the tab.
CashSaleTab::CashSaleTab(QWidget* page, gui::Session& session)
    : GoodsTab(page, session,
               std::make_unique<CashSale>(session.store, session.op, session.numbers)) {}

ReceiptTab::ReceiptTab(QWidget* page, gui::Session& session)
    : GoodsTab(page, session,
               std::make_unique<Receipt>(session.store, session.op, session.numbers)) {}

// pull and push both walk this one list, so a line edit added here moves in both directions. The
// date, the till, the price labels, the options and the check boxes are not in it and are moved
// one by one in pull and push.
std::vector<std::pair<QLineEdit*, std::string GoodsForm::*>> GoodsTab::text_fields() const {
    using F = GoodsForm;
    return {{number, &F::number},       {partner, &F::partner},
            {address, &F::address},     {tel, &F::tel},
            {code, &F::code},           {designation, &F::designation},
            {quantity, &F::quantity},   {unit_price, &F::unit_price},
            {amount, &F::amount},       {mode, &F::mode},
            {total, &F::total},         {discount, &F::discount},
            {net, &F::net},             {paid, &F::paid},
            {remaining, &F::remaining}};
}

// Each checked option overwrites f.option in the order Cash, Cheque, Transfer, OnCredit. If none
// is checked, the previous option stays.
void GoodsTab::pull() {
    GoodsForm& f = logic_->form;
    for (const auto& [field, value] : text_fields()) f.*value = text_of(field);
    f.date = text_of(date);
    f.till = text_of(till);
    if (cash_option->isChecked()) f.option = PayOption::Cash;
    if (cheque_option->isChecked()) f.option = PayOption::Cheque;
    if (transfer_option->isChecked()) f.option = PayOption::Transfer;
    if (credit_option->isChecked()) f.option = PayOption::OnCredit;
    // Only the cash-sale tab has these boxes, so on the receipt tab both print flags keep their
    // current values.
    if (loading_box) f.print_loading = loading_box->isChecked();
    if (delivery_box) f.print_delivery = delivery_box->isChecked();
}

// The product panel labels are only written here, never read back by pull: they show what the
// logic computed.
void GoodsTab::push() {
    const GoodsForm& f = logic_->form;
    for (const auto& [field, value] : text_fields()) set_text(field, f.*value);
    gui::set_date(date, f.date);
    gui::set_entries(till, {}, f.till);
    for (auto [l, value] : {std::pair{purchase_price, &f.purchase_price},
                            {instalment_price, &f.instalment_price},
                            {cash_price, &f.cash_price},
                            {wholesale_price, &f.wholesale_price},
                            {stock, &f.stock}})
        set_text(l, *value);
    // If f.option matches one of the four values, exactly one button ends up checked; otherwise
    // all four are cleared.
    cash_option->setChecked(f.option == PayOption::Cash);
    cheque_option->setChecked(f.option == PayOption::Cheque);
    transfer_option->setChecked(f.option == PayOption::Transfer);
    credit_option->setChecked(f.option == PayOption::OnCredit);
    if (loading_box) loading_box->setChecked(f.print_loading);
    if (delivery_box) delivery_box->setChecked(f.print_delivery);
    // The chooser rows and the line list are rebuilt from the form on every push.
    chooser->set_rows(f.chooser.rows());
    lines->show_lines(f.lines);
}

void GoodsTab::tab_chosen() {
    run([this] { logic_->tab_chosen(); });
}

void GoodsTab::focus_first() {
    focus(partner);
}

// The given number replaces the form's number before load reads it.
void GoodsTab::show_document(const std::string& number_text) {
    run([this, &number_text] {
        logic_->form.number = number_text;
        logic_->load();
    });
}

// ready is read only after run returns, so prepare_print decides whether anything prints at all. A
// false result leaves the operator with no note.
void GoodsTab::print() {
    bool ready = false;
    run([this, &ready] { ready = logic_->prepare_print(); });
    if (!ready) return;
    // The cast follows the kind the logic reports: CashSaleTab builds a CashSale and ReceiptTab
    // builds a Receipt.
    if (logic_->kind() == GoodsDocument::Kind::CashSale)
        print_cash_delivery_note(session_.op, static_cast<CashSale&>(*logic_));
    else
        print_receipt_note(session_.op, static_cast<Receipt&>(*logic_));
}

void GoodsTab::connect_events() {
    // Turns any no-argument GoodsDocument member into a button handler that calls it on logic_
    // through run.
    auto act = [this](void (GoodsDocument::*op)()) {
        return [this, op] { run([this, op] { (logic_.get()->*op)(); }); };
    };
    // A new document starts with its partner.
    on_press(
        new_button,
        [this, start = act(&GoodsDocument::new_document)] {
            start();
            focus(partner);
        },
        QKeySequence(Qt::Key_F6));
    on_press(previous_button, act(&GoodsDocument::previous));
    on_press(next_button, act(&GoodsDocument::next));
    on_press(clear_line_button, act(&GoodsDocument::clear_line_fields));
    on_press(
        add_line_button,
        [this, add = act(&GoodsDocument::add_line)] {
            add();
            focus(designation);
        },
        QKeySequence(Qt::Key_F5));
    // Alt+Delete deletes the line; the other shortcuts are function keys.
    on_press(delete_line_button, act(&GoodsDocument::delete_line),
             QKeySequence(Qt::ALT | Qt::Key_Delete));
    on_press(cancel_button, act(&GoodsDocument::cancel), QKeySequence(Qt::Key_F3));
    // The button passes true to save_header, while the Return handlers below pass false.
    on_press(save_button, [this] { run([this] { logic_->save_header(true); }); });
    on_press(print_button, [this] { print(); }, QKeySequence(Qt::Key_F2));

    // Search as you type: only what the operator types starts a search.
    auto on_typed = [this](QLineEdit* f, void (GoodsDocument::*op)()) {
        // textEdited fires for typing, not for setText. The pushing() test also keeps texts
        // written by push from starting a search.
        connect(f, &QLineEdit::textEdited, this, [this, op] {
            if (!pushing()) run([this, op] { (logic_.get()->*op)(); });
        });
    };
    on_typed(partner, &GoodsDocument::search_partner);
    on_typed(tel, &GoodsDocument::search_tel);
    on_typed(designation, &GoodsDocument::search_designation);
    on_typed(code, &GoodsDocument::search_code);

    // The row index goes to the logic unchanged; the chooser's meaning depends on the last search.
    connect(chooser, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_->choose(row); }); });
    connect(lines, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_->pick_line(row); }); });

    // The options and the two check boxes: only the operator's clicks count.
    const std::pair<QRadioButton*, PayOption> options[] = {{cash_option, PayOption::Cash},
                                                           {cheque_option, PayOption::Cheque},
                                                           {transfer_option, PayOption::Transfer},
                                                           {credit_option, PayOption::OnCredit}};
    for (auto [button, option] : options) {
        // clicked fires for the operator's clicks, not for setChecked in push. After the option is
        // applied, the focus moves to the mode field.
        connect(button, &QRadioButton::clicked, this, [this, opt = option] {
            if (pushing()) return;
            run([this, opt] { logic_->option_chosen(opt); });
            gui::focus_after_number(mode);
        });
    }
    // loading_box is non-null only when build saw a cash sale, so the cast holds. The lambdas keep
    // a reference to the object logic_ owns.
    if (loading_box) {
        auto& sale = static_cast<CashSale&>(*logic_);
        connect(loading_box, &QCheckBox::clicked, this, [this, &sale](bool on) {
            run([&sale, on] { sale.tick_loading_note(on); });
        });
        // build creates delivery_box together with loading_box, so it exists here too.
        connect(delivery_box, &QCheckBox::clicked, this, [this, &sale](bool on) {
            run([&sale, on] { sale.tick_delivery_note(on); });
        });
    }

    // Return, by the control that has the focus.
    on_return(number, [this] {
        run([this] { logic_->load(); });
        // The line list scrolls back to its first row after the reload.
        lines->from_top();  // even the document shown, loaded again
        focus(partner);
    });
    // The chain over these fields ends by adding the line and putting the focus back on
    // designation, ready for the next product.
    return_chain({partner, address, tel, code, designation, quantity, unit_price}, [this] {
        run([this] { logic_->add_line(); });
        focus(designation);
    });
    // A product named by its code or designation shows as a click in the chooser shows it.
    on_return(code, [this] {
        // The code lookup reports whether a product was found. If it was, the operator goes on to
        // the quantity; if not, they fall back to typing the designation.
        bool found = false;
        run([this, &found] { found = logic_->take_typed_product(true); });
        focus(found ? quantity : designation);
    });
    on_return(designation, [this] {
        // Unlike the code, the designation always moves the focus to the quantity, whatever the
        // lookup found.
        run([this] { logic_->take_typed_product(false); });
        focus(quantity);
    });
    // The number of a cheque or transfer typed, the header is saved with it.
    on_return(mode, [this] { run([this] { logic_->save_header(false); }); });
    on_return(discount, [this] {
        run([this] { logic_->save_header(false); });
        focus(paid);
    });
    on_return(paid, [this] { run([this] { logic_->save_header(false); }); });
}

}  // namespace kelmo::sales
