// The invoice tab's events: texts move from the controls to the logic, the operation runs,
// and its results come back to the controls.
#include "invoice/invoice_tab.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"
#include "invoice/invoice_print.h"

namespace kelmo::invoice {

using gui::set_text;
using gui::text_of;

// The logic is built from the session's store, operator and number book. build creates the
// controls before connect_events, which needs their pointers.
InvoiceTab::InvoiceTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op, session.numbers) {
    build(page);
    connect_events();
}

InvoiceTab::~InvoiceTab() = default;

// Run through run like every other operation, so the form texts move around it.
void InvoiceTab::window_opened() {
    run([this] { logic_.open_invoice_window(); });
}

void InvoiceTab::focus_first() {
    gui::focus(client);
}

// Copies every editable text into the form. With no radio button checked the option reads as
// OnAccount. The lists and totals are not read back: they only flow from the logic to the
// controls.
void InvoiceTab::pull() {
    InvoiceForm& f = logic_.form;
    f.number = text_of(number);
    f.date = text_of(date);
    f.client = text_of(client);
    f.product = text_of(product);
    f.unit = text_of(unit);
    f.quantity = text_of(quantity);
    f.unit_price = text_of(unit_price);
    f.amount = text_of(amount);
    f.mode = text_of(mode);
    f.rate = text_of(rate);
    f.option = cash->isChecked()       ? PaymentOption::Cash
               : cheque->isChecked()   ? PaymentOption::Cheque
               : transfer->isChecked() ? PaymentOption::Transfer
                                       : PaymentOption::OnAccount;
}

// set_entries replaces a box's entries and its shown text together. For the number box, this also
// fires currentTextChanged, which pushing() filters out.
void InvoiceTab::push() {
    const InvoiceForm& f = logic_.form;
    gui::set_entries(number, f.numbers, f.number);
    gui::set_date(date, f.date);
    set_text(client, f.client);
    gui::set_entries(product, f.products, f.product);
    set_text(unit, f.unit);
    set_text(quantity, f.quantity);
    set_text(unit_price, f.unit_price);
    set_text(amount, f.amount);
    set_text(mode, f.mode);
    set_text(rate, f.rate);
    switch (f.option) {
        case PaymentOption::Cash:
            cash->setChecked(true);
            break;
        case PaymentOption::Cheque:
            cheque->setChecked(true);
            break;
        case PaymentOption::Transfer:
            transfer->setChecked(true);
            break;
        case PaymentOption::OnAccount:
            on_account->setChecked(true);
            break;
    }
    set_text(vat_caption, f.vat_label);
    set_text(ht, f.ht);
    set_text(tva, f.tva);
    set_text(timbre, f.timbre);
    set_text(ttc, f.ttc);
    lines->show_lines(f.lines);
    chooser->set_rows(f.chooser.rows());
}

// pull runs first so the printout uses what is typed, because print does not go through run.
void InvoiceTab::print() {
    pull();
    print_invoice(session_.op, logic_);
}

void InvoiceTab::connect_events() {
    // Binds a SalesInvoice member so that each press runs that operation under run.
    auto on_click = [this](QPushButton* b, void (SalesInvoice::*op)()) {
        on_press(b, [this, op] { run([this, op] { (logic_.*op)(); }); });
    };
    on_click(new_button, &SalesInvoice::new_invoice);
    // A second handler on the same button moves the focus to the client field.
    connect(new_button, &QPushButton::clicked, this, [this] { gui::focus(client); });
    on_click(save_button, &SalesInvoice::save_invoice_line);
    on_click(delete_button, &SalesInvoice::delete_invoice_line);
    on_click(cancel_button, &SalesInvoice::cancel_invoice);
    on_press(print_button, [this] { print(); });

    // The number box loads what it is given, typed or chosen in its list.
    connect(number, &QComboBox::currentTextChanged, this, [this] {
        // Without the pushing() check, showing a number from push would reload the invoice and
        // clear the lines just shown.
        if (!pushing()) run([this] { logic_.load_invoice(); });
    });
    connect(client, &QLineEdit::textEdited, this, [this] {
        // textEdited fires only on typing; the pushing() check also keeps push from starting a
        // search.
        if (!pushing()) run([this] { logic_.search_client(); });
    });
    connect(chooser, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_.choose_client(row); }); });
    connect(lines, &gui::ListView::rowClicked, this,
            [this](int row) { run([this, row] { logic_.pick_line(row); }); });
    // Each radio button carries its option into choose_option, and the focus then moves on to the
    // mode field.
    for (auto [button, option] : {std::pair{cash, PaymentOption::Cash},
                                  {cheque, PaymentOption::Cheque},
                                  {transfer, PaymentOption::Transfer},
                                  {on_account, PaymentOption::OnAccount}}) {
        connect(button, &QRadioButton::clicked, this, [this, option] {
            run([this, option] { logic_.choose_option(option); });
            gui::focus_after_number(mode);
        });
    }

    return_chain({client, product, unit, quantity, unit_price}, [this] {
        run([this] { logic_.save_invoice_line(); });
        // Saved, the line fields are empty: the next line starts at the product.
        if (logic_.form.product.empty()) gui::focus(product);
    });
    // The product named proposes its price, then the unit of measure is typed.
    on_return(product, [this] {
        run([this] { logic_.take_typed_product(); });
        // The focus moves to the unit whether or not a product was found.
        gui::focus(unit);
    });
    for (QWidget* w : {static_cast<QWidget*>(rate), static_cast<QWidget*>(mode)})
        on_return(w, [this] { run([this] { logic_.compute_invoice_totals(); }); });
}

}  // namespace kelmo::invoice
