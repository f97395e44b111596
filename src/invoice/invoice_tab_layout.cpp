// Layout of the invoice tab: fixed pixel positions inside the tab page.
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <tuple>

#include "gui/list_view.h"
#include "gui/upper_case.h"
#include "gui/widgets.h"
#include "invoice/invoice_tab.h"

namespace kelmo::invoice {

using gui::label;

void InvoiceTab::build(QWidget* page) {
    gui::heading(page, "FACTURE VENTE");
    gui::frame(page, 10, 50, 710, 110);

    label(page, "N° Facture:", 12, 70, 68);
    number = gui::combo(page, "N° Facture:", 80, 70, 80, false);
    // The box loads each text it shows: completing "1" to "12" would load invoice 12.
    number->setCompleter(nullptr);
    label(page, "Date:", 240, 70, 40);
    date = gui::date_picker(page, "Date:", 280, 70, 90);
    // The whole date beside the calendar button in its 90 pixels.
    QFont small = date->font();
    // 85 % of the picker's own font size.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    date->setFont(small);
    label(page, "Client:", 450, 70, 50);
    client = gui::capitals(page, "Client:", 500, 70, 200);

    label(page, "Produit:", 15, 100, 65);
    product = gui::combo(page, "Produit:", 80, 100, 290, true);
    label(page, "U.M.:", 450, 100, 50);
    unit = gui::capitals(page, "U.M.:", 500, 100, 100);

    label(page, "Quantité:", 15, 125, 65);
    quantity = gui::field(page, "Quantité:", 80, 125, 100);
    label(page, "Prix unitaire:", 188, 125, 92);
    unit_price = gui::field(page, "Prix unitaire:", 280, 125, 100);
    label(page, "Montant:", 440, 125, 60);
    amount = gui::field(page, "Montant:", 500, 125, 100);

    print_button = gui::button(page, "Imprimer", 10, 165, 110);
    cancel_button = gui::button(page, "Annuler la facture", 130, 165, 150);
    delete_button = gui::button(page, "Supprimer", 290, 165, 110);
    new_button = gui::button(page, "Nouvelle facture", 410, 165, 150);
    save_button = gui::button(page, "Valider", 570, 165, 140);

    // The column widths add up to 680 of the list's 710 pixels.
    lines = gui::make_list(page, QRect(10, 205, 710, 210),
                           {{" N°", 40, Align::Center},
                            {" Désignation du produit", 300, Align::Left},
                            {"U. M.", 70, Align::Center},
                            {"Qté  ", 90, Align::Right},
                            {"P. U.  ", 90, Align::Right},
                            {"Montant ", 90, Align::Right}},
                           Rgb{224, 255, 255});
    // Object names identify the two lists apart from their member pointers.
    lines->setObjectName("lines");

    // Clients whose name holds what is typed in "Client:".
    chooser = gui::make_list(page, QRect(730, 50, 310, 155),
                             {{" Sélectionnez ...", 280, Align::Left}, {"", 10, Align::Left}},
                             Rgb{240, 230, 140});
    chooser->setObjectName("chooser");
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    build_payment(page);
}

void InvoiceTab::build_payment(QWidget* page) {
    // The four radio buttons all take this box as their parent, so Qt keeps them mutually
    // exclusive.
    auto* box = new QGroupBox("Mode de paiement...", page);
    box->setGeometry(10, 425, 300, 110);
    mode = gui::capitals(box, "Mode de paiement", 10, 22, 200);
    cash = gui::option(box, "ESPECE", 10, 50, 120);
    cheque = gui::option(box, "CHEQUE", 140, 50, 120);
    transfer = gui::option(box, "VIREMENT", 10, 78, 120);
    on_account = gui::option(box, "A TERME", 140, 78, 120);

    label(page, "Taux TVA=", 350, 437, 75);
    rate = gui::field(page, "Taux TVA=", 425, 437, 30);
    // Digits only, of any length. vat_rate still refuses values above 100 and reads an empty field
    // as 0.
    rate->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), rate));
    // Matches the form's default rate and the initial VAT caption.
    rate->setText("19");
    label(page, "%", 458, 437, 15);

    gui::frame(page, 520, 430, 200, 125);
    int y = 437;
    // Caption at x 525 and value at x 615, each row 25 pixels below the last: HT at 437, TVA at
    // 462, TIMBRE at 487 and TTC at 512.
    auto total = [&](const QString& caption, const QString& name) {
        QLabel* c = label(page, caption, 525, y, 90);
        QLabel* value = label(page, "0.00", 615, y, 100);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setAutoFillBackground(true);
        gui::colours(value, Qt::black, QColor(224, 225, 242));
        y += 25;
        return std::pair{c, value};
    };
    ht = total("Total HT:", "Total HT:").second;
    // The VAT caption names the rate the figures used.
    std::tie(vat_caption, tva) = total("TVA (19%): ", "TVA");
    timbre = total("TIMBRE:", "TIMBRE:").second;
    ttc = total("Total TTC:", "Total TTC:").second;
    vat_caption->setObjectName("TVA caption");
}

}  // namespace kelmo::invoice
