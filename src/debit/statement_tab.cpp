/*
 * Builds the statement tab's widgets and keeps them in step with DebitStatement's form: pull reads
 * the boxes and value fields into the form, and push writes the form's entries, texts and payment
 * rows back. Changes to the client or file-number box, the two buttons, and choosing the tab each
 * call one logic method inside run. The change handlers skip signals raised while pushing, since
 * push itself resets the boxes' entries and text.
 */
#include "debit/statement_tab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/widgets.h"

namespace kelmo::debit {

namespace {
constexpr Rgb kValueBack{175, 238, 238};  // pale turquoise
}

StatementTab::StatementTab(QWidget* page, gui::Session& session)
    : gui::TabPage(page), session_(session), logic_(session.store, session.op) {
    gui::heading(page, "RELEVE DES OPERATIONS ECHEANCES");
    gui::label(page, "CLIENT:", 20, 70, 60);
    client = gui::combo(page, "client", 90, 70, 190);
    gui::label(page, "N° CCP: ", 300, 70, 60);
    ccp = gui::field(page, "ccp", 370, 70, 150);

    gui::frame(page, 20, 110, 390, 360);
    gui::label(page, "N° DOSSIER: ", 30, 120, 150);
    file_number = gui::combo(page, "file_number", 190, 120, 80, false);
    // Each caption is paired with the field pointer to fill, so one loop lays out the ten
    // read-only fields 30 pixels apart from y 160.
    const std::vector<std::pair<const char*, QLineEdit**>> values = {
        {"N° Bon de livraison:", &doc_number},
        {"Date de livraison:", &date},
        {"Total BLF: ", &total},
        {"Remise: ", &discount},
        {"1ER Versement: ", &first_payment},
        {"Net à payer: ", &net},
        {"Nbre de mois: ", &months},
        {"Mensualité: ", &monthly},
        {"Nbre de tranche/mois:", &per_month},
        {"Montant par tranche: ", &per_instalment}};
    int y = 160;
    for (const auto& [caption, field] : values) {
        gui::label(page, caption, 30, y, 150);
        *field = gui::read_only(page, caption, 190, y, 200, kValueBack);
        (*field)->setAlignment(Qt::AlignRight);
        y += 30;
    }

    payments = gui::make_list(page, QRect(430, 110, 390, 500),
                              {{"DATE", 100, Align::Center},
                               {"TRANCHE", 70, Align::Center},
                               {"MONTANT", 90, Align::Right},
                               {"SOLDE", 90, Align::Right}},
                              Rgb{240, 248, 255});
    payments->setObjectName("statement_list");
    gui::colours(payments, QColor(0, 0, 128), QColor(240, 248, 255));
    payments->setFont(gui::screen_font(29));
    print_button = gui::button(page, "Imprimer le relevé", 430, 620, 190);
    show_button = gui::button(page, "Afficher les échéances", 630, 620, 190);

    // currentIndex is passed so the logic can tell apart clients of one name; the logic trusts it
    // only while that entry equals the box's text.
    connect(client, &QComboBox::currentTextChanged, this, [this](const QString&) {
        if (!pushing()) run([this] { logic_.choose_statement_client(client->currentIndex()); });
    });
    connect(file_number, &QComboBox::currentTextChanged, this, [this](const QString&) {
        if (!pushing())
            run([this] { logic_.show_statement_document(file_number->currentIndex()); });
    });
    on_press(show_button, [this] { run([this] { logic_.show_statement_payments(); }); });
    on_press(print_button, [this] { run([this] { logic_.print_statement(); }); });
}

StatementTab::~StatementTab() = default;

// The client list is refilled each time the tab is chosen, so clients with sales added since the
// last visit appear.
void StatementTab::tab_chosen() {
    run([this] { logic_.fill_statement_clients(); });
}

// One table pairs each single-line widget with its form member and serves both pull and push, so
// the two stay symmetric; the two combo boxes are handled separately.
std::vector<std::pair<QLineEdit*, std::string StatementForm::*>> StatementTab::value_fields()
    const {
    using F = StatementForm;
    return {{ccp, &F::ccp},
            {doc_number, &F::doc_number},
            {date, &F::date},
            {total, &F::total},
            {discount, &F::discount},
            {first_payment, &F::first_payment},
            {net, &F::net},
            {months, &F::months},
            {monthly, &F::monthly},
            {per_month, &F::per_month},
            {per_instalment, &F::per_instalment}};
}

void StatementTab::pull() {
    StatementForm& f = logic_.form;
    f.client = gui::text_of(client);
    f.file_number = gui::text_of(file_number);
    for (const auto& [field, member] : value_fields()) f.*member = gui::text_of(field);
}

void StatementTab::push() {
    const StatementForm& f = logic_.form;
    gui::set_entries(client, f.clients, f.client);
    gui::set_entries(file_number, f.file_numbers, f.file_number);
    // The form's value texts already carry their trailing space and are written as they are.
    for (const auto& [field, member] : value_fields()) gui::set_text(field, f.*member);
    gui::show_rows(payments, f.payments);
}

}  // namespace kelmo::debit
