// The instalment tab's events: texts move from the controls to the logic, the operation
// runs, and its results come back to the controls.
#include "sales/instalment_tab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "sales/instalment_print.h"
#include "sales/quick_product_dialog.h"

namespace kelmo::sales {

using gui::focus;
using gui::set_text;
using gui::text_of;

// session is read directly here, so the logic gets the store, operator and number source of the
// same session that session_ refers to.
InstalmentTab::InstalmentTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op, session.numbers) {
    // build must come before connect_events, because the event wiring below connects to the
    // controls that build creates.
    build(page);
    // The logic calls this with a designation to open the quick product dialog over this page,
    // using the session's store and operator.
    logic_.create_product_quickly = [this, page](const std::string& designation) {
        run_quick_product_dialog(session_.store, session_.op, designation, page);
    };
    connect_events();
}

InstalmentTab::~InstalmentTab() = default;

// One table serves both pull and push, so a line edit added here moves both ways. client_id is not
// listed: push sets it but pull never reads it back, so the read-only ID only flows from the form
// to the screen.
std::vector<std::pair<QLineEdit*, std::string InstalmentForm::*>> InstalmentTab::text_fields()
    const {
    using F = InstalmentForm;
    return {{number, &F::number},
            {file_number, &F::file_number},
            {client, &F::client},
            {address, &F::address},
            {tel, &F::tel},
            {ccp, &F::ccp},
            {debit_day, &F::debit_day},
            {code, &F::code},
            {designation, &F::designation},
            {quantity, &F::quantity},
            {unit_price, &F::unit_price},
            {total, &F::total},
            {discount, &F::discount},
            {first_payment, &F::first_payment},
            {first_date, &F::first_date},
            {net, &F::net},
            {months, &F::months},
            {monthly, &F::monthly},
            {per_month, &F::per_month},
            {instalment, &F::instalment},
            {tr_field, &F::tr},
            {paid, &F::paid},
            {obs, &F::obs}};
}

void InstalmentTab::pull() {
    InstalmentForm& f = logic_.form;
    // Each member pointer picks the form string, so for the pair {client, &F::client} this assigns
    // the client field's text to f.client.
    for (const auto& [field, value] : text_fields()) f.*value = text_of(field);
    f.date = text_of(date);
    f.occupation = text_of(occupation);
    f.mode = text_of(mode);
    f.paid_date = text_of(paid_date);
}

// Unlike pull, this also writes the display-only labels, colours, progress and the four lists,
// whose only source is the form.
void InstalmentTab::push() {
    const InstalmentForm& f = logic_.form;
    for (const auto& [field, value] : text_fields()) set_text(field, f.*value);
    set_text(client_id, f.client_id);
    gui::set_date(date, f.date);
    gui::set_date(paid_date, f.paid_date);
    // set_entries gets both the entry list and the chosen text, so a combo's choices and its
    // current value always come from the same form.
    gui::set_entries(occupation, f.occupations, f.occupation);
    gui::set_entries(mode, f.modes, f.mode);
    for (auto [label, value] : {std::pair{balance, &f.balance},
                                {purchase_price, &f.purchase_price},
                                {instalment_price, &f.instalment_price},
                                {cash_price, &f.cash_price},
                                {stock, &f.stock},
                                {count_text, &f.count_text},
                                {months_left, &f.months_left},
                                {remaining, &f.remaining},
                                {unpaid_caption, &f.unpaid_caption},
                                {unpaid, &f.unpaid}})
        set_text(label, *value);
    // The unpaid figure turns red when the form marks the sale late and is black otherwise, always
    // on pale turquoise.
    gui::colours(unpaid, f.late ? QColor(220, 0, 0) : QColor(Qt::black), QColor(175, 238, 238));
    progress->setValue(f.progress);

    chooser->set_rows(f.chooser.rows());
    lines->show_lines(f.lines);
    calendar->set_rows(f.calendar);
    payments->show_lines(f.payments);
}

void InstalmentTab::tab_chosen() {
    // The logic's tab_chosen goes through run, as every button operation below does.
    run([this] { logic_.tab_chosen(); });
}

void InstalmentTab::show_document(const std::string& number) {
    // The current texts are pulled first and only the number is then replaced, so the load starts
    // from what is on screen with the chosen number; push then shows whatever the load left in the
    // form.
    pull();
    logic_.form.number = number;
    logic_.load_instalment_sale();
    push();
}

void InstalmentTab::print() {
    // Pulling first makes the printout follow the texts on screen, including ones typed since the
    // last operation; nothing is pushed back.
    pull();
    print_instalment_delivery_note(session_.op, logic_);
}

void InstalmentTab::connect_events() {
    auto on_click = [this](QPushButton* b, void (InstalmentSale::*op)()) {
        // Each button names an InstalmentSale member function, which is called on the logic
        // through run when the button is pressed.
        on_press(b, [this, op] { run([this, op] { (logic_.*op)(); }); });
    };
    on_click(new_button, &InstalmentSale::new_instalment_sale);
    // A separate clicked connection on the same button puts the focus on the client field.
    connect(new_button, &QPushButton::clicked, this, [this] { gui::focus(client); });
    on_click(previous_button, &InstalmentSale::previous_instalment_sale);
    on_click(next_button, &InstalmentSale::next_instalment_sale);
    on_click(add_line_button, &InstalmentSale::add_instalment_sale_line);
    on_click(delete_line_button, &InstalmentSale::delete_instalment_sale_line);
    on_click(cancel_button, &InstalmentSale::cancel_instalment_sale);
    on_click(calendar_button, &InstalmentSale::generate_instalment_calendar);
    on_click(record_payment_button, &InstalmentSale::record_instalment_payment);
    on_click(delete_payment_button, &InstalmentSale::delete_instalment_payment);
    // The confirmation comes once the fields show the validated document ("ID:" included).
    on_press(save_button, [this] {
        // saved stays false unless the lambda runs and validation returns true, so a refused or
        // failed save shows no confirmation.
        bool saved = false;
        run([this, &saved] { saved = logic_.save_instalment_sale(); });
        if (saved) session_.op.message("Confirmation", "BLF validé !");
    });
    on_press(print_button, [this] { print(); });

    // Search as you type: only what the operator types starts a search.
    auto on_typed = [this](QLineEdit* f, void (InstalmentSale::*op)()) {
        connect(f, &QLineEdit::textEdited, this, [this, op] {
            // pushing() guards against edits made while push is filling the controls, so
            // refreshing the form never starts a search.
            if (!pushing()) run([this, op] { (logic_.*op)(); });
        });
    };
    on_typed(client, &InstalmentSale::search_by_name);
    on_typed(tel, &InstalmentSale::search_by_tel);
    on_typed(ccp, &InstalmentSale::search_by_ccp);
    on_typed(designation, &InstalmentSale::search_by_designation);
    on_typed(code, &InstalmentSale::code_changed);

    auto on_row = [this](gui::ListView* list, void (InstalmentSale::*pick)(int)) {
        // A row click hands the clicked row index to the logic's picking method.
        connect(list, &gui::ListView::rowClicked, this,
                [this, pick](int row) { run([this, pick, row] { (logic_.*pick)(row); }); });
    };
    on_row(chooser, &InstalmentSale::choose);
    on_row(lines, &InstalmentSale::pick_line);
    on_row(payments, &InstalmentSale::pick_payment);

    // Return, by the control that has the focus.
    auto op_then = [this](QWidget* from, void (InstalmentSale::*op)(), QWidget* next) {
        // Return runs the operation and then moves the focus to next; a null next leaves the focus
        // where it is.
        on_return(from, [this, op, next] {
            run([this, op] { (logic_.*op)(); });
            if (next) focus(next);
        });
    };
    return_chain({file_number, client, address, tel, occupation, ccp, debit_day, designation});
    // A product named by its code or designation shows as a click in the chooser shows it.
    for (auto [field, by_code] : {std::pair{code, true}, {designation, false}}) {
        // by_code tells take_typed_product which field named the product; either way the focus
        // then goes to the quantity.
        on_return(field, [this, by_code] {
            run([this, by_code] { logic_.take_typed_product(by_code); });
            focus(quantity);
        });
    }
    // Quantity takes the instalment price and moves on to the unit price, whose Return adds the
    // line.
    op_then(quantity, &InstalmentSale::take_instalment_price, unit_price);
    op_then(unit_price, &InstalmentSale::add_instalment_sale_line, nullptr);
    // Discount, first payment, mode and tranches per month recompute on Return, while months only
    // moves on. For example, a total of 120000 with no discount, a first payment of 20000 and 5
    // months gives a net of 100000 and 20000 a month; 2 tranches a month make 10000 per tranche.
    op_then(discount, &InstalmentSale::recompute_instalment_schedule, first_payment);
    op_then(first_payment, &InstalmentSale::recompute_instalment_schedule, first_date);
    return_moves(first_date, mode);
    op_then(mode, &InstalmentSale::recompute_instalment_schedule, months);
    return_moves(months, per_month);
    op_then(per_month, &InstalmentSale::recompute_instalment_schedule, nullptr);
}

}  // namespace kelmo::sales
