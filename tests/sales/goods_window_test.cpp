// The widgets of the goods tabs in the Sales and receptions window: product lists filled
// as the window opens, the tab-change initialisation, Return in the regularisation tab, and
// a click on a movement row showing its document in its tab.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "masters/stock.h"
#include "sales/instalment_tab.h"
#include "sales/regularisation_tab.h"
#include "sales/report_tabs.h"
#include "sales/sales_window.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

// Every slot gets a fresh store seeded by init: one client, one supplier, two products, and three
// documents for TELEVISEUR. This gives the lists, journals and movements known contents.
class GoodsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    std::unique_ptr<gui::Session> session;
    std::unique_ptr<sales::SalesWindow> window;

    store::Store& db() { return data->store(); }
    QTabWidget* tabs() { return window->window().tabs(); }

    // This open also calls opened(), which is what fills the product lists, as
    // product_lists_filled_as_the_window_opens checks.
    void open(int entry) {
        window = std::make_unique<sales::SalesWindow>(*session, nullptr);
        window->window().select_tab(entry);
        window->window().opened();
        window->window().show();
        QApplication::setActiveWindow(&window->window());
        QVERIFY(QTest::qWaitForWindowActive(&window->window()));
    }

    void click_row(gui::ListView* list, int row) {
        QVERIFY(row < list->row_count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->row_rect(row).center());
    }

    // The parameter db hides the db() accessor, hence this->db(). QVERIFY fails the test if an
    // insert does not succeed.
    void line(int db, const char* sql, const store::Params& values) {
        QVERIFY(this->db().update(db, sql, values));
    }

  private slots:
    void init() {
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        data = std::make_unique<test::TempData>();
        session =
            std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        line(store::kClient, "insert into fclient (CodeClient,nom,Vf) values (?,?,'1')",
             {"1", "BENALI"});
        line(store::kFour, "insert into Ffour (CodeFour,nom) values (?,?)", {"1", "SONELEC"});
        // Both products start with Qi 1000, that is 10 units, and Pa 0. Their stock is recomputed
        // before any document below is written.
        for (auto [code, name] : {std::pair{"1", "TELEVISEUR"}, {"2", "TABLE"}}) {
            line(store::kProd, "insert into FProd (Codeprod,Prod,Qi,Pa) values (?,?,'1000','0')",
                 {code, name});
            masters::recompute_product_stock(db(), code);
        }
        // The day number of 05/03/2025 is stored as each document's datenum beside its text date.
        const std::string day = day_number_text("05/03/2025");
        // Instalment sale 6 for client 1 has its header in fBLf and one line in FblfProd: 1 unit
        // of product 1 for 500.00.
        line(store::kBlf, "insert into fBLf (numdoc,datedoc,datenum,codeclient) values (?,?,?,?)",
             {"6", "05/03/2025", day, "1"});
        line(store::kBlfProd,
             "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,mnt) "
             "values ('6','05/03/2025',?,'1','1','100','50000','50000')",
             {day});
        // Cash sale 3 sells 1 unit of product 1 for 400.00. Receipt 4 brings in 2 units at 200.00,
        // 400.00 in all. TABLE gets no document.
        line(store::kBlc,
             "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
             "values ('3','05/03/2025',?,'1','1','100','40000','40000')",
             {day});
        line(store::kBr,
             "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
             "values ('4','05/03/2025',?,'1','1','200','20000','40000')",
             {day});
    }
    void cleanup() {
        window.reset();
        set_fixed_clock(std::nullopt);
    }

    // Opened from the menu on the sales journal, its lists are filled at once.
    void sales_journal_opened_on_has_its_lists() {
        // The window is never shown here: opened() on the journal tab alone fills its client and
        // product lists.
        window = std::make_unique<sales::SalesWindow>(*session, nullptr);
        window->window().select_tab(sales::kSalesJournalTab);
        window->window().opened();
        QCOMPARE(window->sales_journal().client->count(), 1);
        QCOMPARE(window->sales_journal().product->count(), 2);
    }

    void product_lists_filled_as_the_window_opens() {
        window = std::make_unique<sales::SalesWindow>(*session, nullptr);
        // Before opened(), the stock-card product list is empty.
        QCOMPARE(window->stock_card().product->count(), 0);
        window->window().opened();
        for (QComboBox* box : {window->stock_card().product, window->regularisation().product}) {
            QCOMPARE(box->count(), 2);
            // TABLE comes before TELEVISEUR, so the lists are in alphabetical order, and nothing
            // is chosen yet.
            QCOMPARE(box->itemText(0), QString("TABLE"));
            QCOMPARE(box->currentText(), QString());
        }
        QCOMPARE(tabs()->tabText(sales::kRegularisationTab), QString(" BRS "));
        QCOMPARE(tabs()->tabText(sales::kStockCardTab), QString(" FICHE DE STOCK "));
        QCOMPARE(tabs()->tabText(sales::kMovementTab), QString(" MOUVEMENT PRODUIT "));
        QCOMPARE(tabs()->tabText(sales::kSalesJournalTab), QString(" JOURNAL DE VENTE"));
    }

    void regularisation_by_return() {
        // Opening on another tab makes the move to the regularisation tab a real change, which
        // initialises it.
        open(sales::kInstalmentTab);
        auto& t = window->regularisation();
        // Opened on: no initialisation; chosen: a new regularisation.
        tabs()->setCurrentIndex(sales::kRegularisationTab);
        QCOMPARE(t.number->text(), QString("1"));
        QCOMPARE(t.date->text(), QString("10/03/2025"));
        QVERIFY(t.product->hasFocus());
        t.product->setEditText("TABLE");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(t.quantity_in->hasFocus());
        QTest::keyClick(t.quantity_in, Qt::Key_Return);  // nothing entered: to the removal
        QVERIFY(t.quantity_out->hasFocus());
        QTest::keyClicks(t.quantity_out, "3");
        QTest::keyClick(t.quantity_out, Qt::Key_Return);
        QVERIFY(t.obs->hasFocus());
        QTest::keyClicks(t.obs, "casse");
        // The observation is turned to capitals as it is typed.
        QCOMPARE(t.obs->text(), QString("CASSE"));
        QTest::keyClick(t.obs, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(data->op().last()), QString("BRS validé !"));
        QCOMPARE(t.number->text(), QString());
        QCOMPARE(t.quantity_out->text(), QString());
        // The old stock of 10 is TABLE's Qi 1000 in hundredths. The new stock of 7 is 10 less the
        // 3 taken out.
        QCOMPARE(t.old_stock->text(), QString("10"));
        QCOMPARE(t.new_stock->text(), QString("7"));

        // Return in the number field shows that regularisation.
        t.number->setText("1");
        t.number->setFocus();
        QTest::keyClick(t.number, Qt::Key_Return);
        QCOMPARE(t.product->currentText(), QString("TABLE"));
        // The stored removal comes back formatted as 3.00.
        QCOMPARE(t.quantity_out->text(), QString("3.00"));
        QCOMPARE(t.obs->text(), QString("CASSE"));
        // An entered quantity goes on to the observations.
        t.quantity_in->setText("2");
        t.quantity_in->setFocus();
        QTest::keyClick(t.quantity_in, Qt::Key_Return);
        QVERIFY(t.obs->hasFocus());

        // Shown from a journal line.
        window->window().select_tab(sales::kInstalmentTab);
        QVERIFY(window->show_document({"BRS", 1}));
        QCOMPARE(tabs()->currentIndex(), int(sales::kRegularisationTab));
        // Nothing was entered in the quantity in, so the shown regularisation displays 0.00.
        QCOMPARE(t.quantity_in->text(), QString("0.00"));
    }

    void movement_click_shows_the_document_in_its_tab() {
        open(sales::kInstalmentTab);
        auto& m = window->movement();
        tabs()->setCurrentIndex(sales::kMovementTab);
        // Only TELEVISEUR has documents, so it is the only product offered.
        QCOMPARE(m.product->count(), 1);  // TABLE never moved
        m.product->setEditText("TELEVISEUR");
        m.from->setDate(QDate(2025, 3, 1));
        QTest::mouseClick(m.show_button, Qt::LeftButton);
        // Receipt 4 plus a totals row make 2 rows. Sales blf 6 and blc 3 plus a totals row make 3.
        QCOMPARE(m.receipts->row_count(), 2);
        QCOMPARE(m.sales->row_count(), 3);
        QCOMPARE(m.sales->text(0, 1), QString("blf 6"));
        QCOMPARE(m.stock->text(), QString("10"));
        // Clicking the blf 6 row switches to the instalment tab and loads sale 6 with its single
        // line.
        click_row(m.sales, 0);
        QCOMPARE(tabs()->currentIndex(), int(sales::kInstalmentTab));
        QCOMPARE(window->instalment().number->text(), QString("6"));
        QCOMPARE(window->instalment().lines->row_count(), 1);
    }

    // The kind and number each row asks the window for.
    void movement_rows_ask_for_their_documents() {
        QWidget page;
        std::vector<std::pair<std::string, long long>> asked;
        // The tab is built alone on a bare page, with a callback that records the kind and number
        // each click asks for in place of a window.
        sales::ProductMovementTab m(&page, *session, [&](const sales::PickedDocument& d) {
            asked.emplace_back(d.kind, d.number);
        });
        page.resize(1000, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        m.product->setEditText("TELEVISEUR");
        m.from->setDate(QDate(2025, 3, 1));
        QTest::mouseClick(m.show_button, Qt::LeftButton);
        click_row(m.receipts, 0);
        click_row(m.receipts, 1);  // totals
        click_row(m.sales, 1);
        click_row(m.sales, 2);  // totals
        // Four clicks yield two requests, because the totals rows ask for nothing.
        QCOMPARE(asked.size(), size_t(2));
        QCOMPARE(asked[0], (std::pair<std::string, long long>{"BR", 4}));
        // Sales row 1 is blc 3, since row 0 is blf 6.
        QCOMPARE(asked[1], (std::pair<std::string, long long>{"BLC", 3}));
    }

    void stock_card_and_journal() {
        open(sales::kStockCardTab);
        auto& c = window->stock_card();
        c.product->setEditText("TELEVISEUR");
        c.from->setDate(QDate(2025, 3, 1));
        QTest::mouseClick(c.show_button, Qt::LeftButton);
        QCOMPARE(c.list->row_count(), 5);
        QCOMPARE(c.list->text(4, 6), QString("10.00"));
        QCOMPARE(c.pmp->text(), QString("0.00"));
        QCOMPARE(c.list->model()->index(4, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(97, 97, 97));

        auto& j = window->sales_journal();
        // The journal's client list stays empty until its tab is chosen.
        QCOMPARE(j.client->count(), 0);
        tabs()->setCurrentIndex(sales::kSalesJournalTab);
        QCOMPARE(j.client->count(), 1);
        QCOMPARE(j.product->count(), 2);
        j.from->setDate(QDate(2025, 3, 1));
        QTest::mouseClick(j.show_button, Qt::LeftButton);
        QCOMPARE(j.list->row_count(), 3);
        QCOMPARE(j.list->text(2, 4), QString("T O T A L"));
        // 900.00 is 500.00 from sale 6 plus 400.00 from sale 3.
        QCOMPARE(j.list->text(2, 5), QString("900.00"));
        QCOMPARE(j.print_button->text(), QString("Imprimer"));
        // Clearing the operator's messages makes last() report only what the next click shows.
        data->op().clear();
        // A start date of 20/03/2025 is refused as incorrect dates, and the list is emptied.
        j.from->setDate(QDate(2025, 3, 20));
        QTest::mouseClick(j.show_button, Qt::LeftButton);
        QCOMPARE(QString::fromStdString(data->op().last()), QString("Dates incorrectes ! "));
        QCOMPARE(j.list->row_count(), 0);
    }
};

QTEST_MAIN(GoodsWindowTest)
#include "goods_window_test.moc"
