// Draws every tab of the Treasury window with sample data into PNG files, to look at them:
// treasury_shots <folder>. The receipt and the client card are printed to PDF files there.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "gui/session.h"
#include "gui/working_window.h"
#include "print/qt_page.h"
#include "support/temp_data.h"
#include "treasury/treasury_pages.h"
#include "treasury/treasury_window.h"
#include "util/dates.h"

using namespace kelmo;

// Needs a writable folder as its single argument; the event loop runs until the timer below quits
// it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With no folder given it returns 2 and writes nothing.
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    // The clock is fixed at 20/03/2025 10:00, so the dates on the screens and prints are the same
    // on every run.
    set_fixed_clock(LocalDateTime{{2025, 3, 20}, 10, 0, 0});
    test::TempData data;
    store::Store& db = data.store();
    // Turns a dd/mm/yyyy text into the day-number text that the DateNum and datenum columns hold.
    auto dn = [](const char* d) { return day_number_text(d); };
    // Amounts are in hundredths: si "100000" gives this client an opening balance of 1 000.00.
    db.update(store::kClient,
              "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
              "(?,?,?,?,?,?,?,?,?)",
              {"1", "BENALI MOHAMED", "12 RUE DES JARDINS ORAN", "0550 12 34 56", "", "", "", "100000",
               "1"});
    db.update(store::kClient,
              "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
              "(?,?,?,?,?,?,?,?,?)",
              {"2", "BENAISSA KARIM", "ORAN", "0661", "", "", "", "0", "1"});
    db.update(store::kFour, "insert into Ffour (CodeFour,nom,ad,tel,si) values (?,?,?,?,?)",
              {"1", "SARL ELECTRO OUEST", "ES SENIA", "041 00 00", "0"});
    // Opening cash balance 50 000.00.
    db.update(store::kCpte, "insert into FCpte (si,cpteccp) values (?,?)", {"5000000", "1"});
    // A 24 000.00 delivery with a 5 000.00 first payment, and then one later instalment of 2
    // 400.00.
    db.update(store::kBlf,
              "insert into fBLf (numdoc,datedoc,datenum,codeclient,FirstVer,ModeP,netApayer) "
              "values (?,?,?,?,?,?,?)",
              {"1", "05/03/2025", dn("05/03/2025"), "1", "500000", "ESPECE", "2400000"});
    db.update(store::kBlfVer,
              "insert into fBlfVer (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV) values "
              "(?,?,?,?,?,?,?)",
              {"1", "77", "1", "17/03/2025", dn("17/03/2025"), "1", "240000"});
    db.update(store::kBr,
              "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt,Ht,remise,ver,"
              "ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
              {"1", "02/03/2025", dn("02/03/2025"), "1", "9999", "0", "0", "0", "9000000",
               "100000", "2000000", "0", "ESPECE"});
    // Each tuple is number, date, receipt, expense and reason; each row fills only one of the two
    // amount columns.
    for (auto [n, d, rec, dep, motif] :
         {std::tuple{"1", "03/03/2025", "1500000", "0", "APPORT DU GERANT"},
          std::tuple{"2", "04/03/2025", "0", "450000", "LOYER DU MAGASIN"},
          std::tuple{"3", "06/03/2025", "0", "120000", "ELECTRICITE"}})
        db.update(store::kCaisse,
                  "Insert into fcaisse (numdoc,Datedoc,DateNum,rec,dep,motif) values "
                  "(?,?,?,?,?,?)",
                  {n, d, dn(d), rec, dep, motif});

    gui::Session session{db, data.op(), "admin", 0};
    treasury::TreasuryWindow window(session, nullptr);
    // The entry tab is selected before opened(), the same order the window test's open() uses.
    window.window().select_tab(0);
    window.window().opened();
    window.window().setWindowState(Qt::WindowMaximized);
    window.window().show();
    auto& w = window.window();
    // Visiting tabs 1 to 4 and back to 0 runs the set-up that happens when a tab is chosen, such
    // as filling mode boxes and numbers.
    for (int tab : {1, 2, 3, 4, 0}) w.tabs()->setCurrentIndex(tab);

    auto& cash = window.cash();
    // Lists every cash operation rather than a filtered set.
    cash.show_all->click();
    cash.refresh_button->click();

    auto& pay = window.client_payments();
    w.tabs()->setCurrentIndex(1);
    pay.name->setText("BEN");
    // setText does not emit textEdited in Qt, so the signal is sent by hand to make the chooser
    // search for "BEN".
    emit pay.name->textEdited("BEN");
    // Takes the chooser entry at index 1.
    pay.logic().choose(1);
    pay.refresh();
    pay.amount->setText("4000");
    pay.obs->setText("VERSEMENT MARS");
    pay.validate_button->click();

    auto& four = window.supplier_payments();
    w.tabs()->setCurrentIndex(2);
    // The supplier name is set directly, without the chooser.
    four.name->setText("SARL ELECTRO OUEST");
    four.amount->setText("15000");
    four.validate_button->click();

    // Both cards cover March 2025.
    for (treasury::CardPage* card : {&window.client_card(), &window.supplier_card()}) {
        card->from->setDate(QDate(2025, 3, 1));
        card->to->setDate(QDate(2025, 3, 31));
    }
    window.client_card().name->setEditText("BENALI MOHAMED");
    window.client_card().show_button->click();
    window.supplier_card().name->setEditText("SARL ELECTRO OUEST");
    window.supplier_card().show_button->click();
    for (treasury::BalancesPage* b : {&window.client_balances(), &window.supplier_balances()}) {
        b->from->setDate(QDate(2025, 3, 1));
        b->to->setDate(QDate(2025, 3, 31));
        b->show_button->click();
    }

    // Deferred until 800 ms after the event loop starts, so the maximised window is shown and laid
    // out before any grab.
    QTimer::singleShot(800, [&] {
        // Stops at 7 because tab 7 is " FERMER", and choosing it hides the window.
        for (int tab = 0; tab < 7; ++tab) {
            w.tabs()->setCurrentIndex(tab);
            // Lets the newly chosen tab paint before it is grabbed.
            QApplication::processEvents();
            w.grab().save(QString::fromStdString(folder + "/treasury_tab" + std::to_string(tab) +
                                                 ".png"));
        }
        // A PDF target is added just before each print: the receipt first, then the client card.
        data.op().printers.push_back(std::make_unique<print::PdfFile>(folder + "/receipt.pdf"));
        w.tabs()->setCurrentIndex(1);
        pay.print_button->click();
        data.op().printers.push_back(std::make_unique<print::PdfFile>(folder + "/card.pdf"));
        w.tabs()->setCurrentIndex(3);
        window.client_card().print_button->click();
        // Ends app.exec(), whose return value becomes the program's exit code.
        app.quit();
    });
    return app.exec();
}
