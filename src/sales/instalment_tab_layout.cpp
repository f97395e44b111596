// Layout of the instalment tab: fixed pixel positions inside the tab page.
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include "gui/catalogue.h"
#include "gui/list_view.h"
#include "gui/upper_case.h"
#include "gui/widgets.h"
#include "sales/instalment_tab.h"

namespace kelmo::sales {

namespace {

// Navy colours the client-band captions; blue colours the schedule captions in build_schedule.
const QColor kNavy(0, 0, 128);
const QColor kBlue(0, 0, 205);

using gui::colours;
using gui::field;
using gui::frame;
using gui::label;

// Combos default to 22 pixels high; the schedule's mode combo passes 17 to fit its rows.
QComboBox* box(QWidget* parent, const QString& name, int x, int y, int w, int h = 22) {
    return gui::combo(parent, name, x, y, w, true, h);
}

// Buttons default to 26 pixels high; the calendar button passes 28 and the save button 32.
QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int w, int h = 26) {
    return gui::button(parent, caption, x, y, w, h);
}

}  // namespace

// Every control sits at absolute pixel coordinates, relative to the page or to the frame that
// holds it. Moving one means checking its neighbours, since nothing reflows.
void InstalmentTab::build(QWidget* page) {
    // Top line: title and balance box.
    label(page, "VENTE PAR FACILITE", 10, 4, 400, 17)->setFixedHeight(30);
    // The caption and the balance share white text on near black and sit side by side at the top
    // right: the caption at x 1020, 110 wide, and the balance from x 1135.
    auto* solde = label(page, "S O L D E", 1020, 4, 110, 24, Qt::white);
    colours(solde, Qt::white, QColor(2, 2, 2));
    solde->setAlignment(Qt::AlignCenter);
    solde->setFixedHeight(28);
    // The balance starts with a sample text until push writes the form's balance. It receives the
    // caption's text as its object name, just as the fields below get their captions as names.
    balance = label(page, "999.999.99", 1135, 4, 160, 24, Qt::white);
    balance->setObjectName("S O L D E");
    colours(balance, Qt::white, QColor(2, 2, 2));
    balance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    balance->setFixedHeight(28);

    // Header band.
    QFrame* head = frame(page, 10, 40, 1000, 50);
    label(head, "BON N°:", 8, 14, 95, 24);
    // The arrows flank the number field: previous at x 105, the number at 137 and 50 wide (ending
    // at 187), and next at 191.
    previous_button = gui::picture_button(head, "previous", 6, 105, 11, 28, "Numéro précédent");
    number = field(head, "BON N°:", 137, 14, 50);
    next_button = gui::picture_button(head, "next", 7, 191, 11, 28, "Numéro suivant");
    label(head, "DATE:", 235, 14, 70, 24);
    date = gui::date_picker(head, "DATE:", 305, 14, 120);
    label(head, "N° DOSSIER:", 445, 14, 95, 14, kNavy);
    file_number = field(head, "N° DOSSIER:", 540, 14, 80);
    // The file number stands out on light yellow.
    colours(file_number, Qt::black, QColor(250, 250, 210));
    label(head, "ID:", 640, 14, 30, 14, kNavy);
    client_id = field(head, "ID:", 670, 14, 80);
    // The ID is read-only and is filled only by push.
    client_id->setReadOnly(true);

    // Client band.
    QFrame* band = frame(page, 10, 95, 1000, 70);
    label(band, "CLIENT :", 8, 8, 85, 24, kNavy);
    client = field(band, "CLIENT :", 95, 8, 200);
    // Client, address and designation are made upper case. When saving, a client is looked up by
    // exact name and CCP.
    gui::make_upper_case(client);
    label(band, "ADRESSE :", 310, 8, 85, 14, kNavy);
    address = field(band, "ADRESSE :", 395, 8, 150);
    gui::make_upper_case(address);
    label(band, "FONCTION :", 560, 8, 90, 14, kNavy);
    occupation = box(band, "FONCTION :", 655, 8, 200);
    label(band, "N° TEL. :", 8, 38, 85, 14, kNavy);
    tel = field(band, "N° TEL. :", 95, 38, 200);
    label(band, "N° CCP :", 310, 38, 85, 14, kNavy);
    ccp = field(band, "N° CCP :", 395, 38, 150);
    label(band, "Jour de prélèvement:", 560, 38, 150, 14, kNavy);
    debit_day = field(band, "Jour de prélèvement:", 715, 38, 50);

    // Chooser at the top right.
    chooser = gui::make_list(page, QRect(1020, 40, 280, 160),
                             {{" Sélectionnez ...", 260, Align::Left}, {"", 10, Align::Left}},
                             Rgb{240, 230, 140});
    // The object name lets the chooser be found by name, like the other lists below.
    chooser->setObjectName("chooser");
    // The two columns fill the list; a long name is elided rather than scrolled sideways.
    chooser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Line band and buttons.
    QFrame* line_band = frame(page, 10, 170, 1000, 40);
    // Line entry: product code, designation, quantity and unit price, all inside the line band at
    // y 9.
    label(line_band, "Code P.:", 8, 9, 85, 24);
    code = field(line_band, "Code P.:", 95, 9, 100);
    label(line_band, "Désignation :", 210, 9, 130, 24);
    designation = field(line_band, "Désignation :", 340, 9, 350);
    gui::make_upper_case(designation);
    label(line_band, "Qté:", 705, 9, 50, 24);
    quantity = field(line_band, "Qté:", 755, 9, 30);
    label(line_band, "Pu:", 800, 9, 40, 24);
    unit_price = field(line_band, "Pu:", 840, 9, 80);

    // The five buttons share y 215, each starting 10 pixels after the previous one ends: 10+120 =
    // 130 gives 140, 140+120 = 260 gives 270, 270+160 = 430 gives 440, and 440+160 = 600 gives
    // 610.
    print_button = button(page, "Imprimer", 10, 215, 120);
    delete_line_button = button(page, "Supprimer", 140, 215, 120);
    cancel_button = button(page, "ANNULER LE BON", 270, 215, 160);
    new_button = button(page, "NOUVEAU BON", 440, 215, 160);
    add_line_button = button(page, "Valider", 610, 215, 120);

    // Line list and product panel.
    lines = gui::make_list(page, QRect(10, 246, 1000, 100),
                           {{"Code P.", 130, Align::Center},
                            {"DESIGNATION DU PRODUIT", 400, Align::Center},
                            {"Qté", 80, Align::Right},
                            {"P. U.", 100, Align::Right},
                            {"MONTANT", 100, Align::Right}},
                           Rgb{0, 191, 255});
    lines->setObjectName("lines");
    // Near-black text on deep sky blue, the same blue as the list's own row colour.
    colours(lines, QColor(2, 2, 2), QColor(0, 191, 255));
    // The product panel sits under the chooser in the right column: the chooser covers y 40 to 200
    // and the panel starts at 206.
    QFrame* panel = frame(page, 1020, 206, 280, 140);
    label(panel, "Prix d'achat :", 8, 8, 140, 14);
    purchase_price = label(panel, "", 150, 8, 120, 14);
    label(panel, "Prix de vente VF :", 8, 34, 140, 14);
    instalment_price = label(panel, "", 150, 34, 120, 14);
    label(panel, "Prix de vente VC :", 8, 60, 140, 14);
    cash_price = label(panel, "", 150, 60, 120, 14);
    label(panel, "S T O C K :", 8, 96, 140, 24);
    // The stock value starts 2 pixels above its caption and is 28 high, so the larger box stays
    // centred on the caption line.
    stock = label(panel, "", 150, 94, 120, 24);
    colours(stock, Qt::black, QColor(241, 242, 204));
    stock->setAlignment(Qt::AlignCenter);
    stock->setFixedHeight(28);
    // The three price labels are right-aligned so their amounts line up.
    for (QLabel* l : {purchase_price, instalment_price, cash_price})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Payment entry row.
    label(page, "TR", 10, 356, 25, 14);
    // The payment entry row at y 356 feeds record_instalment_payment through the form's tr,
    // paid_date, paid and obs.
    tr_field = field(page, "TR", 35, 356, 30);
    label(page, "Date réelle:", 75, 356, 90, 14);
    paid_date = gui::date_picker(page, "Date réelle:", 165, 356, 115);
    label(page, "Montant versé:", 290, 356, 110, 14);
    paid = field(page, "Montant versé:", 400, 356, 100);
    label(page, "Obs.:", 510, 356, 45, 14);
    obs = field(page, "Obs.:", 555, 356, 200);
    // The payment buttons sit 2 pixels higher than the entry fields so that their taller boxes
    // line up with them.
    record_payment_button = button(page, "Valider le versement", 765, 354, 170);
    delete_payment_button = button(page, "Supprimer le versement", 940, 354, 190);

    // Calendar, payments, schedule.
    calendar =
        gui::make_list(page, QRect(10, 388, 250, 190),
                       {{"DATE PREVUE", 95, Align::Left}, {"MONTANT PREVU", 130, Align::Right}});
    // The date column gives up 15 pixels to the vertical scroll bar that a calendar of more
    // than a dozen instalments shows, so that the amounts are never cut.
    calendar->setObjectName("calendar");
    // The payments list starts 10 pixels to the right of the calendar (10+250 = 260) and, at 600
    // wide, ends at 870.
    payments = gui::make_list(page, QRect(270, 388, 600, 190),
                              {{"DATE REELLE", 110, Align::Center},
                               {"TR", 50, Align::Right},
                               {"MONTANT REEL", 130, Align::Center},
                               {"OBSERVATIONS", 250, Align::Center}},
                              Rgb{255, 215, 0});
    payments->setObjectName("payments");
    payments->setFont(gui::screen_font(23));
    // The schedule frame starts at x 880, 10 pixels to the right of the payments list.
    build_schedule(page);

    // Bottom line.
    calendar_button = button(page, "Afficher le calendrier", 10, 586, 250, 28);
    // The progress bar sits under the calendar button: the button ends at 586+28 = 614 and the bar
    // starts at 618.
    progress = gui::progress_bar(page, 10, 618, 250, 100);
    label(page, "Nombre de mois restant:", 280, 592, 185, 14);
    months_left = label(page, "", 465, 590, 30, 14);
    label(page, "Reste à payer:", 510, 592, 120, 14);
    remaining = label(page, "", 630, 590, 100, 14);
    for (QLabel* l : {months_left, remaining}) {
        // The same pale turquoise as the unpaid figure's background in push.
        colours(l, Qt::black, QColor(175, 238, 238));
        l->setAlignment(Qt::AlignCenter);
    }
    // Object names copy the captions so that these values can be found by name.
    months_left->setObjectName("Nombre de mois restant:");
    remaining->setObjectName("Reste à payer:");
    // The unpaid caption is right-aligned and ends at x 630, where the unpaid value starts, so the
    // caption reads straight into the figure.
    unpaid_caption = label(page, "", 400, 616, 230, 14);
    unpaid_caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    unpaid = label(page, "", 630, 614, 140, 14);
    unpaid->setAlignment(Qt::AlignCenter);
    unpaid->setObjectName("unpaid");
    // The save button stands alone at the bottom right and is the tallest button, at 32 pixels.
    save_button = button(page, "Valider le bon", 760, 586, 200, 32);
}

void InstalmentTab::build_schedule(QWidget* page) {
    // The frame is 360 wide and 190 high, beside the payments list.
    QFrame* f = frame(page, 880, 388, 360, 190);
    const QColor back(254, 255, 205);
    int y = 6;
    // row draws a caption at the current y and returns that top, then moves y down 17. Rows fall
    // at 6, 23, 40, 57, 74, 91, 108, 125, 142 and 159, so the last one ends at 176, inside the
    // 190-pixel frame.
    auto row = [&](const QString& caption) {
        label(f, caption, 6, y, 180, 14, kBlue)->setFixedHeight(17);
        int top = y;
        y += 17;
        return top;
    };
    // A thin border and a one-pixel gap between rows, so that each field shows where it
    // ends (the style's own frame does not fit in 17 pixels).
    const QString style = QString(
                              "QLineEdit { background: %1; color: black; border: 1px solid "
                              "rgb(170, 170, 140); padding: 0 2px; }")
                              .arg(back.name());
    // Fields default to x 190 and 160 wide; 16 pixels high in 17-pixel rows leaves the one-pixel
    // gap. Being right-aligned, they line their amounts up.
    auto value = [&](const QString& name, int top, int x = 190, int w = 160) {
        QLineEdit* e = field(f, name, x, top, w, 16);
        e->setAlignment(Qt::AlignRight);
        e->setFont(gui::screen_font(14));
        e->setStyleSheet(style);
        return e;
    };
    total = value("Total BLF:", row("Total BLF:"));
    discount = value("Remise:", row("Remise:"));
    first_payment = value("1er Versement:", row("1er Versement:"));
    first_date = value("Date 1er Vers.:", row("Date 1er Vers.:"));
    // The mode combo takes the full 17-pixel row at the same x and width as the fields.
    mode = box(f, "Mode Vers. (1er V.):", 190, row("Mode Vers. (1er V.):"), 160, 17);
    mode->setFont(gui::screen_font(14));
    net = value("Net à payer:", row("Net à payer:"));
    months = value("Nbre de mois:", row("Nbre de mois:"));
    monthly = value("Mensualité:", row("Mensualité:"));
    per_month = value("Nbre de tranches/mois:", row("Nbre de tranches/mois:"));
    // The last row fits three things: the caption, the count at x 230 and 50 wide, and the
    // instalment field at 283 and 70 wide, which ends at 353, inside the 360-pixel frame.
    int last = row("Montant à prélever/mois:");
    // count_text shows the tranches per month followed by " X", for example "2 X", in front of the
    // amount per tranche.
    count_text = label(f, "", 230, last, 50, 14);
    count_text->setFixedHeight(17);
    count_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    instalment = value("Montant à prélever/mois:", last, 283, 70);
}

}  // namespace kelmo::sales
