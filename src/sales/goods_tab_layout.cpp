// Layout of the cash-sale and receipt tabs: fixed pixel positions inside the tab page.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/upper_case.h"
#include "gui/widgets.h"
#include "sales/goods_tab.h"

namespace kelmo::sales {

namespace {

using gui::colours;
using gui::field;
using gui::frame;
using gui::label;

// Backgrounds: khaki and light orange for the cash sale's chooser and line list, pale blue and
// pale green for the receipt's. Pale blue is also the stock label's background on both tabs.
const Rgb kKhaki{240, 230, 140};
const Rgb kPaleBlue{176, 224, 230};
const Rgb kLightOrange{255, 228, 181};
const Rgb kPaleGreen{231, 241, 155};

}  // namespace

// Coordinates are given as x, y, width (and sometimes height) relative to the parent frame or
// page. The sale flag picks the heading, the partner caption, the colours, the font size and
// whether the two print boxes exist.
void GoodsTab::build(QWidget* page) {
    const bool sale = logic_->kind() == GoodsDocument::Kind::CashSale;
    gui::heading(page, sale ? "BON DE LIVRAISON" : "ACHAT");

    // Header band.
    QFrame* head = frame(page, 10, 50, 900, 70);
    label(head, "N° BON:", 8, 10, 70);
    // The previous and next picture buttons sit on either side of the number field, at x 78 and
    // 184.
    previous_button = gui::picture_button(head, "previous", 6, 78, 7, 28, "Numéro précédent");
    number = field(head, "N° BON:", 110, 10, 70);
    next_button = gui::picture_button(head, "next", 7, 184, 7, 28, "Numéro suivant");
    label(head, "Date:", 230, 10, 45);
    date = gui::date_picker(head, "Date:", 275, 10, 120);
    // The same caption text serves both the label and its field.
    const QString who = sale ? "CLIENT:" : "FOURNISSEUR:";
    label(head, who, 415, 10, 110);
    partner = gui::capitals(head, who, 525, 10, 360);
    label(head, "ADRESSE:", 8, 40, 100);
    address = gui::capitals(head, "ADRESSE:", 110, 40, 285);
    label(head, "N° TEL. :", 415, 40, 110);
    tel = field(head, "N° TEL. :", 525, 40, 200);

    // Chooser at the top right.
    chooser = gui::make_list(page, QRect(925, 50, 350, 200),
                             {{" Sélectionnez ...", 310, Align::Left}, {"", 20, Align::Left}},
                             sale ? kKhaki : kPaleBlue);
    chooser->setObjectName("chooser");
    // The chooser's columns take 310 + 20 = 330 pixels of its 350, so no horizontal scrolling is
    // needed.
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Line band.
    QFrame* band = frame(page, 10, 130, 900, 70);
    label(band, "Code produit:", 8, 10, 100);
    code = gui::capitals(band, "Code produit:", 110, 10, 100);
    label(band, "Désignation:", 225, 10, 95);
    designation = gui::capitals(band, "Désignation:", 320, 10, 400);
    clear_line_button = gui::picture_button(band, "Initialiser", 10, 726, 7, 28, "Initialiser");
    label(band, "Quantité:", 8, 40, 100);
    quantity = field(band, "Quantité:", 110, 40, 100);
    label(band, "P. U.:", 225, 40, 95);
    unit_price = field(band, "P. U.:", 320, 40, 120);
    label(band, "Montant:", 460, 40, 70);
    amount = field(band, "Montant:", 530, 40, 150);
    // The numeric fields are right-aligned.
    for (QLineEdit* f : {quantity, unit_price, amount}) f->setAlignment(Qt::AlignRight);

    // Buttons.
    const int by = 215;
    print_button = gui::button(page, "(#F2) Imprimer", 10, by, 170);
    cancel_button = gui::button(page, "(#F3) Annuler le bon", 190, by, 170);
    delete_line_button = gui::button(page, "(#Alt+#SUP) Supprimer la ligne", 370, by, 200);
    add_line_button = gui::button(page, "(#F5) Valider la saisie", 580, by, 165);
    new_button = gui::button(page, "(#F6) Nouveau bon", 755, by, 155);

    // Line list and product panel.
    lines = gui::make_list(page, QRect(10, 260, 910, 180),
                           {{"Référence", 130, Align::Center},
                            {"DESIGNATION DU PRODUIT", 400, Align::Left},
                            {"Qté", 80, Align::Right},
                            {"P. U.", 100, Align::Right},
                            {"MONTANT", 100, Align::Right}},
                           sale ? kLightOrange : kPaleGreen);
    lines->setObjectName("lines");
    // The line list's font size differs by document kind.
    lines->setFont(gui::screen_font(sale ? 29 : 24));
    QFrame* panel = frame(page, 925, 260, 350, 180);
    const char* captions[] = {"Prix d'achat :", "Prix de vente VF :", "Prix de vente VC :",
                              "Prix de vente VG :"};
    QLabel** values[] = {&purchase_price, &instalment_price, &cash_price, &wholesale_price};
    // Four price rows, 26 pixels apart: y = 8, 34, 60 and 86. Each value label is named by its
    // caption.
    for (int i = 0; i < 4; ++i) {
        label(panel, captions[i], 8, 8 + 26 * i, 150);
        *values[i] = label(panel, "", 170, 8 + 26 * i, 160);
        (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*values[i])->setObjectName(captions[i]);
    }
    // The stock label is fixed at 40 pixels high and centred, below the four price rows.
    label(panel, "S T O C K :", 8, 126, 150, 28);
    stock = label(panel, "", 170, 120, 160, sale ? 28 : 27);
    stock->setObjectName("S T O C K :");
    stock->setFixedHeight(40);
    stock->setAlignment(Qt::AlignCenter);
    // The stock text is black on the cash sale and orange-red on the receipt, on a pale blue
    // background for both.
    colours(stock, sale ? Qt::black : QColor(255, 69, 0), gui::to_qcolor(kPaleBlue));

    // Payment, at the bottom left.
    QFrame* pay = frame(page, 10, 450, 620, 165);
    label(pay, "Mode de payement:", 8, 8, 140);
    mode = gui::capitals(pay, "Mode de payement:", 150, 8, 250);
    cash_option = gui::option(pay, "ESPECE", 8, 36, 90);
    cheque_option = gui::option(pay, "CHEQUE", 100, 36, 90);
    transfer_option = gui::option(pay, "VIREMENT BANCAIRE", 195, 36, 180);
    credit_option = gui::option(pay, "A TERME", 380, 36, 100);
    // On the receipt tab both boxes stay null; pull, push and connect_events test for that.
    if (sale) {
        loading_box = gui::check_box(pay, "Imprimer Bon de chargement", 8, 64, 230);
        delivery_box = gui::check_box(pay, "Imprimer Bon de livraison", 250, 64, 230);
    }
    label(pay, "Caisse de versement:", 8, 94, 150);
    till = gui::combo(pay, "Caisse de versement:", 160, 94, 240);
    save_button = gui::button(
        pay, sale ? "ENREGISTRER LE BON DE LIVRAISON" : "ENREGISTRER LE BON DE RECEPTION", 8, 126,
        340, 32);

    // Totals, at the bottom right.
    QFrame* sums = frame(page, 640, 450, 330, 165);
    int y = 8;
    // Each call places a caption and a right-aligned field, then moves down 30 pixels. The five
    // rows land at y 8, 38, 68, 98 and 128 inside the 165-pixel frame.
    auto row = [&](const QString& caption) {
        label(sums, caption, 8, y, 140);
        QLineEdit* f = field(sums, caption, 150, y, 165);
        f->setAlignment(Qt::AlignRight);
        y += 30;
        return f;
    };
    total = row("TOTAL HT :");
    // Only the total is read-only; discount, net, payment and remainder stay editable.
    total->setReadOnly(true);
    discount = row("REMISE :");
    net = row("NET A PAYER:");
    paid = row("VERSEMENT:");
    remaining = row("RESTE A PAYER :");
}

}  // namespace kelmo::sales
