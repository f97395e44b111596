// Draws the four goods tabs over a small shop into PNGs, and their printouts into PDFs, to
// look at them: goods_shots <folder>.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "gui/session.h"
#include "gui/working_window.h"
#include "masters/stock.h"
#include "print/qt_page.h"
#include "sales/regularisation_tab.h"
#include "sales/report_tabs.h"
#include "sales/sales_window.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Without a folder argument it returns 2 before creating any data.
    if (argc < 2) return 2;
    const std::string folder = argv[1];
    test::TempData data;
    store::Store& db = data.store();
    const char* clients[] = {"BENALI MOHAMED", "BENAISSA KARIM", "HADJ AHMED", "SAIDI FATIMA"};
    // Clients get codes 1 to 4 in array order, so client and product k%4+1 below always exist.
    for (int i = 0; i < 4; ++i)
        db.update(store::kClient, "insert into fclient (CodeClient,nom,Vf) values (?,?,'1')",
                  {std::to_string(i + 1), clients[i]});
    db.update(store::kFour, "insert into Ffour (CodeFour,nom) values ('1','SONELEC ORAN')");
    const char* products[] = {"TELEVISEUR LED 43 POUCES", "TABLE BASSE", "REFRIGERATEUR 350 L",
                              "MACHINE A LAVER 7 KG"};
    // Every product starts at Qi 1000 (10.00) with the same prices, so the tabs differ only by
    // their movement lines.
    for (int i = 0; i < 4; ++i)
        db.update(store::kProd,
                  "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,'1000','2000000',"
                  "'2500000','2300000')",
                  {std::to_string(i + 1), products[i]});
    // Counts d days from 1 February 2025 over 28-day months, so no invalid date arises. For
    // example, day(9) is 10/02/2025 and day(46) is 19/03/2025.
    auto day = [](int d) {
        return format_date({2025, 2 + d / 28, 1 + d % 28});
    };
    // There are 24 documents two days apart, and k%3 picks the source: receipts for k = 0, 3, 6
    // and so on, instalment lines for 1, 4, 7 and so on, cash lines for the rest. For example, k =
    // 4 gives instalment document 5 on day(8) for client and product 1.
    for (int k = 0; k < 24; ++k) {
        const std::string date = day(k * 2);
        const std::string num = std::to_string(k + 1);
        const std::string prod = std::to_string(k % 4 + 1);
        const std::string cli = std::to_string(k % 4 + 1);
        // Shared by the instalment and cash inserts. Receipts build their own list because they
        // use supplier '1' rather than a client.
        const store::Params line{num, date, day_number_text(date), cli, prod};
        if (k % 3 == 0) {
            // Mnt is 500 × 2100000 / 100 = 10500000, matching the hundredths rule of the other
            // sources.
            db.update(store::kBr,
                      "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
                      "values (?,?,?,'1',?,'500','2100000','10500000')",
                      {num, date, day_number_text(date), prod});
        } else if (k % 3 == 1) {
            db.update(store::kBlfProd,
                      "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,"
                      "mnt) values (?,?,?,?,?,'100','2500000','2500000')",
                      line);
        } else {
            db.update(store::kBlc,
                      "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
                      "values (?,?,?,?,?,'200','2300000','4600000')",
                      line);
        }
    }
    // A single regularisation document 1 takes 100 (1.00) of product 1 out on day(9).
    db.update(store::kBrs,
              "insert into FBrs (Numdoc,DateDoc,DateNum,CodeProd,Qe,Qs,Obs) values "
              "('1',?,?,'1','0','100','ECRAN CASSE A LA LIVRAISON')",
              {day(9), day_number_text(day(9))});
    // Recomputing after every line is in place lets the stored stock take in all the movements
    // above.
    for (int i = 1; i <= 4; ++i) masters::recompute_product_stock(db, std::to_string(i));

    gui::Session session{db, data.op(), "admin", 0};
    sales::SalesWindow window(session, nullptr);
    window.window().select_tab(sales::kInstalmentTab);
    window.window().opened();
    window.window().setWindowState(Qt::WindowMaximized);
    window.window().show();
    QTabWidget* tabs = window.window().tabs();

    // Each report tab gets product 1, or no product, and a start of 1 February 2025, which covers
    // every line above. Show is clicked so the tabs hold rows before the shots.
    auto& card = window.stock_card();
    card.product->setEditText(products[0]);
    card.from->setDate(QDate(2025, 2, 1));
    card.show_button->click();
    tabs->setCurrentIndex(sales::kMovementTab);
    auto& movement = window.movement();
    movement.product->setEditText(products[0]);
    movement.from->setDate(QDate(2025, 2, 1));
    movement.show_button->click();
    tabs->setCurrentIndex(sales::kSalesJournalTab);
    auto& journal = window.sales_journal();
    journal.from->setDate(QDate(2025, 2, 1));
    journal.show_button->click();
    tabs->setCurrentIndex(sales::kRegularisationTab);
    window.show_document({"BRS", 1});

    // The PDF targets are queued in the order the print buttons are clicked in the timer below.
    for (const char* name : {"journal.pdf", "stock_card.pdf", "movement.pdf"})
        data.op().printers.push_back(std::make_unique<print::PdfFile>(folder + "/" + name));
    // The 800 ms delay lets the maximised window lay out before grabbing. Capturing by reference
    // holds because main stays in app.exec until the lambda calls quit.
    QTimer::singleShot(800, [&] {
        const std::pair<int, const char*> shots[] = {{sales::kRegularisationTab, "brs.png"},
                                                     {sales::kStockCardTab, "stock_card.png"},
                                                     {sales::kMovementTab, "movement.png"},
                                                     {sales::kSalesJournalTab, "journal.png"}};
        for (auto [tab, name] : shots) {
            window.window().select_tab(tab);
            // Processing events after each tab switch lets the new tab paint before grab()
            // captures it.
            QApplication::processEvents();
            window.window().grab().save(QString::fromStdString(folder + "/" + name));
        }
        journal.print_button->click();
        card.print_button->click();
        movement.print_button->click();
        // Ends app.exec, whose result main returns.
        app.quit();
    });
    return app.exec();
}
