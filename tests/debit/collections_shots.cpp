// Draws the tab "ECHEANCES IMPAYEES" over a few late clients into a PNG, and their reminder
// letters and the list into PDFs, to look at them:
// collections_shots <tab.png> <letters.pdf> <list.pdf>.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "debit/collections_tab.h"
#include "debit/debit_window.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "print/qt_page.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

// Needs three output paths and returns 2 without them; the fixed clock makes the as-of date and
// every day count the same on each run.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    set_fixed_clock(LocalDateTime{{2025, 6, 20}, 9, 0, 0});
    test::TempData data;
    store::Store& db = data.store();
    // Inserts a client with the name, address, phone and ccp given; the other columns get fixed
    // values.
    const auto client = [&](const char* code, const char* name, const char* address,
                            const char* tel, const char* ccp) {
        db.update(store::kClient,
                  "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
                  "(?,?,?,?,'','',?,0,1)",
                  {code, name, address, tel, ccp});
    };
    client("1", "BENALI MOHAMED", "12 RUE DES JARDINS ORAN", "0550 12 34 56", "0001234567");
    client("2", "ZOHRA KHALDI", "CITE 200 LOGTS BT 4 SETIF", "0661 98 76 54", "0007654321");
    client("3", "KACI AHMED", "5 BD DE LA REPUBLIQUE ALGER", "0770 11 22 33", "0004025817");
    client("4", "MEZIANE FATIMA", "LOT 45 TIZI OUZOU", "0555 44 33 22", "0009998887");
    // Amounts are in hundredths; the monthly amount stored is the per-instalment amount times the
    // instalments per month, the remaining balance starts at the net amount, and the file number
    // is the sale number with a leading 0.
    const auto sale = [&](const char* numdoc, const char* code, const char* first, long long net,
                          const char* months, const char* per_month, long long instalment,
                          const char* jp) {
        db.update(store::kBlf,
                  "insert into fBLf (numdoc,datedoc,datenum,codeclient,Jp,TotBlf,Remise,FirstVer,"
                  "DateFirstV,ModeP,netApayer,nbreMois,mensualite,NbreTranche,MntParTranche,"
                  "ResteARemb,NumDos) values (?,?,?,?,?,?,0,0,?,'ESPECE',?,?,?,?,?,?,?)",
                  {numdoc, first, day_number_text(first), code, jp, std::to_string(net), first,
                   std::to_string(net), months, std::to_string(instalment * std::stoll(per_month)),
                   per_month, std::to_string(instalment), std::to_string(net),
                   std::string("0") + numdoc});
    };
    // Records one payment against a sale, always as instalment 1 with an empty file number.
    const auto paid = [&](const char* numdoc, const char* date, long long amount) {
        db.update(store::kBlfVer,
                  "insert into fBlfVer (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV,obs) "
                  "values (?,'',0,?,?,1,?,'')",
                  {numdoc, date, day_number_text(date), std::to_string(amount)});
    };
    // The sales give different situations: one partly paid, one never paid, one with two
    // instalments a month, one with a single payment, and one with no first payment date.
    sale("101", "1", "10/01/2025", 2400000, "12", "1", 200000, "17");
    paid("101", "17/02/2025", 200000);
    sale("102", "1", "05/04/2025", 600000, "6", "1", 100000, "");
    sale("103", "2", "15/12/2024", 1800000, "12", "2", 75000, "15");
    for (const char* d : {"15/01/2025", "15/02/2025", "15/03/2025", "15/04/2025", "15/05/2025"})
        paid("103", d, 150000);
    sale("104", "3", "20/11/2024", 3600000, "18", "1", 200000, "20");
    paid("104", "20/12/2024", 200000);
    sale("105", "4", "", 900000, "6", "1", 150000, "");

    // The session opens on the collections tab, and the window is sized and shown before anything
    // is drawn.
    gui::Session session{db, data.op(), "admin", debit::kCollectionsTab};
    debit::DebitWindow window(session, nullptr);
    window.window().resize(1366, 720);
    window.window().select_tab(debit::kCollectionsTab);
    window.window().show();
    debit::CollectionsTab& tab = window.collections();
    // The actions run half a second after the event loop starts, once the window is shown; the
    // event loop is only entered by app.exec() below.
    QTimer::singleShot(500, [&] {
        tab.show_button->click();
        // Lets the list that the click filled be painted before the window is grabbed to the PNG.
        QApplication::processEvents();
        window.window().grab().save(argv[1]);
        // Each printer is pushed just before its click, so that click prints into that file: the
        // letters into the second path and the list into the third; the queued Yes answers the
        // operator's question during the letter run.
        data.op().printers.push_back(std::make_unique<print::PdfFile>(argv[2]));
        data.op().answers.push_back(Answer::Yes);
        tab.letter_button->click();
        data.op().printers.push_back(std::make_unique<print::PdfFile>(argv[3]));
        tab.print_button->click();
        // Ends exec, so main returns the event loop's result after the three files are written.
        app.quit();
    });
    return app.exec();
}
