// The widgets of the cash-sale and receipt tabs: tab-change initialisation, Return chains,
// function keys, clicks in the lists, options, and the window opening on a document.
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "gui/list_view.h"
#include "gui/session.h"
#include "gui/working_window.h"
#include "masters/stock.h"
#include "print/recorder.h"
#include "sales/goods_tab.h"
#include "sales/sales_window.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

// Each slot works on a fresh temporary store, session and window built in init and open, with the
// clock fixed, so numbers, dates and stocks start from the same state in every test.
class GoodsTabsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    // The session refers to data's store and scripted operator. Members are destroyed in reverse
    // order: window, then session, then data.
    std::unique_ptr<gui::Session> session;
    std::unique_ptr<sales::SalesWindow> window;

    store::Store& db() { return data->store(); }
    test::ScriptedOperator& op() { return data->op(); }
    sales::CashSaleTab& sale() { return window->cash_sale(); }
    sales::ReceiptTab& receipt() { return window->receipt(); }

    // select_tab at opening does not initialise the tab, as the first test checks. Waiting for an
    // active window lets the focus and key assertions see real focus.
    void open(int entry) {
        window = std::make_unique<sales::SalesWindow>(*session, nullptr);
        window->window().select_tab(entry);
        window->window().show();
        QApplication::setActiveWindow(&window->window());
        QVERIFY(QTest::qWaitForWindowActive(&window->window()));
    }
    // The operator chooses tab `index` (from another one).
    void choose_tab(int index) {
        // QTabWidget emits no change when the index set is already current. Another tab is
        // therefore made current first, and the move back is what initialises the tab.
        window->window().tabs()->setCurrentIndex(index == 0 ? 2 : 0);
        window->window().tabs()->setCurrentIndex(index);
    }
    void type_in(QLineEdit* f, const QString& text) {
        f->setFocus();
        // Selecting everything first makes the typed text replace the field's content instead of
        // being appended to it.
        f->selectAll();
        QTest::keyClicks(f, text);
    }
    void click_row(gui::ListView* list, int row) {
        QVERIFY(row < list->row_count());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->row_rect(row).center());
    }
    // Types a sale line through the Return chain, ending with Return in "P. U.:".
    void type_line(sales::GoodsTab& t, const QString& partner, const QString& designation,
                   const QString& qty, const QString& pu) {
        type_in(t.partner, partner);
        type_in(t.designation, designation);
        type_in(t.quantity, qty);
        QTest::keyClick(t.quantity, Qt::Key_Return);
        // Return in the quantity must hand focus to the unit price. If that chain breaks, the test
        // fails here.
        QCOMPARE(QApplication::focusWidget(), t.unit_price);
        QTest::keyClicks(t.unit_price, pu);
        QTest::keyClick(t.unit_price, Qt::Key_Return);
    }

  private slots:
    void init() {
        // FProd values are in hundredths: Qi 500 shows as stock 5, Pa 10000 as purchase price
        // 100.00, and Pvc 12000 as cash price 120.00.
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        data = std::make_unique<test::TempData>();
        session = std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        db().update(store::kProd,
                    "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,?,?,?,?)",
                    {"3", "TELEVISEUR", "500", "10000", "15000", "12000"});
        masters::recompute_product_stock(db(), "3");
    }
    void cleanup() {
        window.reset();
        // The real clock is restored only after the window is gone, so the fixed date does not
        // leak into the next test.
        set_fixed_clock(std::nullopt);
    }

    void tabs_start_without_initialisation_and_initialise_when_chosen() {
        open(sales::kCashSaleTab);
        // Opened straight on this tab, nothing is initialised yet, so the number stays empty until
        // the tab is chosen.
        QCOMPARE(sale().number->text(), QString());
        choose_tab(sales::kCashSaleTab);
        QCOMPARE(sale().number->text(), QString("1"));
        QCOMPARE(sale().mode->text(), QString("ESPECE"));
        QVERIFY(sale().cash_option->isChecked());
        QCOMPARE(QApplication::focusWidget(), sale().partner);
        choose_tab(sales::kReceiptTab);
        QCOMPARE(receipt().number->text(), QString("1"));
        QCOMPARE(receipt().mode->text(), QString("ESPECE"));
        // Choosing the receipt tab leaves the cash-sale tab's product panel alone, so its
        // wholesale price is still empty.
        QCOMPARE(sale().wholesale_price->text(), QString());
    }

    // Return in "Désignation:" or "Code produit:" shows the product as a chooser click and
    // proposes the tab's price, which the operator may still change.
    void return_in_designation_or_code_proposes_the_price() {
        // Ref TV-1 lets the code field find the product by reference. The lower-case "tv-1" typed
        // below shows the lookup ignores case.
        db().update(store::kProd, "update FProd set Ref=? where codeprod=?", {"TV-1", "3"});
        open(0);
        struct Case {
            int tab;
            bool by_code;
            QString typed, price;
        };
        // The cash-sale tab proposes the cash price, 120.00 from Pvc 12000. The receipt tab
        // proposes the purchase price, 100.00 from Pa 10000. The receipt's by-code case uses
        // product code 3.
        const Case cases[] = {{sales::kCashSaleTab, false, "televiseur", "120.00"},
                              {sales::kCashSaleTab, true, "tv-1", "120.00"},
                              {sales::kReceiptTab, false, "TELEVISEUR", "100.00"},
                              {sales::kReceiptTab, true, "3", "100.00"}};
        for (const Case& c : cases) {
            choose_tab(c.tab);
            sales::GoodsTab& t = c.tab == sales::kCashSaleTab
                                     ? static_cast<sales::GoodsTab&>(sale())
                                     : static_cast<sales::GoodsTab&>(receipt());
            // Clearing the line band first keeps each case from starting with fields left by the
            // one before.
            QTest::mouseClick(t.clear_line_button, Qt::LeftButton);
            QLineEdit* field = c.by_code ? t.code : t.designation;
            type_in(field, c.typed);
            QTest::keyClick(field, Qt::Key_Return);
            QCOMPARE(t.designation->text(), QString("TELEVISEUR"));
            QCOMPARE(t.stock->text(), QString("5"));
            QCOMPARE(t.cash_price->text(), QString("120.00"));
            QCOMPARE(t.unit_price->text(), c.price);
            QCOMPARE(QApplication::focusWidget(), t.quantity);
        }
        // The price proposed is changed before the line is taken.
        choose_tab(sales::kCashSaleTab);
        type_in(sale().partner, "DUPONT");
        type_in(sale().designation, "TELEVISEUR");
        QTest::keyClick(sale().designation, Qt::Key_Return);
        QTest::keyClicks(sale().quantity, "1");
        QTest::keyClick(sale().quantity, Qt::Key_Return);
        // 110 replaces the proposed 120.00 before Return, and column 3 of the new line shows it
        // with two decimals.
        type_in(sale().unit_price, "110");
        QTest::keyClick(sale().unit_price, Qt::Key_Return);
        QCOMPARE(sale().lines->text(0, 3), QString("110.00"));
    }

    // CHEQUE and VIREMENT leave the cursor after "N° " in the mode field.
    void cheque_or_transfer_puts_the_cursor_after_the_number_sign() {
        open(0);
        for (int tab : {int(sales::kCashSaleTab), int(sales::kReceiptTab)}) {
            choose_tab(tab);
            sales::GoodsTab& t = tab == sales::kCashSaleTab
                                     ? static_cast<sales::GoodsTab&>(sale())
                                     : static_cast<sales::GoodsTab&>(receipt());
            for (QRadioButton* option : {t.cheque_option, t.transfer_option}) {
                QTest::mouseClick(option, Qt::LeftButton);
                // The option writes its word plus "N° " and leaves the cursor at the end with
                // nothing selected, so the digits typed next are appended.
                QVERIFY(t.mode->text().endsWith("N° "));
                QCOMPARE(QApplication::focusWidget(), t.mode);
                QCOMPARE(t.mode->cursorPosition(), int(t.mode->text().size()));
                QVERIFY(!t.mode->hasSelectedText());
            }
        }
        // The number typed there, Return saves the header with it.
        choose_tab(sales::kCashSaleTab);
        // A line is typed first so the sale has a stored header for the Return in the mode field
        // to update.
        type_line(sale(), "DUPONT", "TELEVISEUR", "1", "150");
        QTest::mouseClick(sale().cheque_option, Qt::LeftButton);
        QTest::keyClicks(sale().mode, "4411");
        QTest::keyClick(sale().mode, Qt::Key_Return);
        // "CHEQUE N° " followed by the typed 4411 gives the stored mode. The test reads the Fblc
        // row with codeprod 9999 as the sale's header.
        QCOMPARE(db().query(store::kBlc, "select modep from Fblc where codeprod=9999").first(),
                 std::string("CHEQUE N° 4411"));
    }

    // No line stays highlighted once a line is deleted or a document loaded.
    void no_highlighted_line_after_a_deletion_or_a_load() {
        // A second product, TABLE, lets the sale hold lines of two products.
        db().update(store::kProd,
                    "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,?,?,?,?)",
                    {"4", "TABLE", "500", "1000", "1500", "1200"});
        masters::recompute_product_stock(db(), "4");
        open(0);
        choose_tab(sales::kCashSaleTab);
        type_line(sale(), "DUPONT", "TELEVISEUR", "1", "150");
        type_line(sale(), "DUPONT", "TABLE", "1", "15");
        // This TELEVISEUR line has another price, 140 against 150, so it becomes a separate row
        // and the sale holds three.
        type_line(sale(), "DUPONT", "TELEVISEUR", "1", "140");
        QCOMPARE(sale().lines->row_count(), 3);
        click_row(sale().lines, 1);
        QCOMPARE(sale().lines->current_row(), 1);
        // Alt+Delete removes the line picked by the click. Afterwards neither a current row nor a
        // selection may remain.
        QTest::keyClick(sale().designation, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(sale().lines->row_count(), 2);
        QCOMPARE(sale().lines->current_row(), -1);
        QVERIFY(!sale().lines->selectionModel()->hasSelection());

        // F6 starts sale 2 with one line for MARTIN, so loading sale 1 afterwards replaces a
        // different note.
        QTest::keyClick(sale().designation, Qt::Key_F6);
        type_line(sale(), "MARTIN", "TABLE", "1", "15");
        click_row(sale().lines, 0);
        // The first pass loads sale 1 over sale 2, and the second reloads sale 1 over itself. The
        // click that ends each pass gives the next load a highlight to clear.
        for (const QString& number : {QString("1"), QString("1")}) {  // another, then the same
            type_in(sale().number, number);
            QTest::keyClick(sale().number, Qt::Key_Return);
            QCOMPARE(sale().lines->row_count(), 2);
            QCOMPARE(sale().lines->current_row(), -1);
            QVERIFY(!sale().lines->selectionModel()->hasSelection());
            click_row(sale().lines, 1);
        }
    }

    void line_by_return_then_function_keys() {
        open(0);
        choose_tab(sales::kCashSaleTab);
        type_line(sale(), "dupont", "TELEVISEUR", "2", "150");
        QCOMPARE(op().last(), std::string("Bon validé !"));
        QCOMPARE(sale().lines->row_count(), 1);
        // Total 300.00 is 2 × 150. With the cash option, the paid field follows the total.
        QCOMPARE(sale().total->text(), QString("300.00"));
        QCOMPARE(sale().paid->text(), QString("300.00"));
        QCOMPARE(QApplication::focusWidget(), sale().designation);

        // A row click fills the line band and the product panel.
        click_row(sale().lines, 0);
        QCOMPARE(sale().designation->text(), QString("TELEVISEUR"));
        QCOMPARE(sale().unit_price->text(), QString("150.00"));
        // Stock 3 is the 5 units of Qi 500 less the 2 sold. The purchase price 100.00 comes from
        // Pa 10000.
        QCOMPARE(sale().stock->text(), QString("3"));
        QCOMPARE(sale().purchase_price->text(), QString("100.00"));

        // F5 takes the line again with another quantity.
        type_in(sale().quantity, "1");
        // F5 takes the line again with the new quantity, so column 2 now shows 1.00 instead of
        // 2.00.
        QTest::keyClick(sale().quantity, Qt::Key_F5);
        QCOMPARE(sale().lines->text(0, 2), QString("1.00"));

        // Choosing "A TERME" stores it at once with nothing paid.
        QTest::mouseClick(sale().credit_option, Qt::LeftButton);
        QCOMPARE(sale().mode->text(), QString("A TERME"));
        QCOMPARE(sale().paid->text(), QString("0.00"));
        // The mode is read back from Fblc, which shows that the click alone wrote it, with no
        // Return.
        QCOMPARE(db().query(store::kBlc, "select modep, ver from Fblc where codeprod=9999")[0].text(0),
                 std::string("A TERME"));

        // F2 prints what landed.
        auto rec = std::make_shared<print::Recording>();
        // The recording target is pushed before F2 so the print lands in rec, whose first page is
        // then searched.
        op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
        QTest::keyClick(sale().designation, Qt::Key_F2);
        QVERIFY(rec->ended);
        QVERIFY(rec->text_of_page(0).find("BON DE LIVRAISON N° 1") != std::string::npos);

        // F3 asks first; No keeps the sale.
        op().answers.push_back(Answer::No);
        QTest::keyClick(sale().designation, Qt::Key_F3);
        QCOMPARE(op().shown.back().text,
                 std::string("Etes-vous sûr de vouloir annuler la livraison N° 1 ?"));
        QCOMPARE(sale().lines->row_count(), 1);

        // Alt+Delete deletes the line shown: the last one, so the tab empties.
        click_row(sale().lines, 0);
        // Deleting the only line removes the whole note: Fblc empties and the number field is
        // cleared.
        QTest::keyClick(sale().designation, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(sale().lines->row_count(), 0);
        QCOMPARE(sale().number->text(), QString());
        QVERIFY(db().query(store::kBlc, "select * from Fblc").empty());

        // F6 starts a new sale.
        QTest::keyClick(sale().designation, Qt::Key_F6);
        // With Fblc empty again, the new sale takes number 1.
        QCOMPARE(sale().number->text(), QString("1"));
        QVERIFY(sale().cash_option->isChecked());
    }

    void return_in_the_number_loads_it_and_chooser_click_fills_the_supplier() {
        open(0);
        choose_tab(sales::kReceiptTab);
        // The supplier is inserted after the window opens, so the chooser must read the table at
        // search time.
        db().update(store::kFour, "insert into Ffour (CodeFour,nom,ad,tel,si) values (?,?,?,?,?)",
                    {"4", "SONELEC", "ALGER", "021", "0"});
        type_in(receipt().partner, "sone");
        // "sone" matches only SONELEC. Clicking its row fills the header, including the address
        // ALGER.
        QCOMPARE(receipt().chooser->row_count(), 1);
        click_row(receipt().chooser, 0);
        QCOMPARE(receipt().address->text(), QString("ALGER"));
        type_in(receipt().designation, "TELE");
        click_row(receipt().chooser, 0);
        // On the receipt tab the chosen product proposes its purchase price, 100.00 from Pa 10000.
        QCOMPARE(receipt().unit_price->text(), QString("100.00"));
        type_in(receipt().quantity, "4");
        QTest::keyClick(receipt().unit_price, Qt::Key_Return);
        QCOMPARE(op().last(), std::string("Bon d'achat validé ! "));
        QTest::keyClick(receipt().designation, Qt::Key_F6);
        // Receipt 1 now exists, so F6 gives number 2.
        QCOMPARE(receipt().number->text(), QString("2"));
        QCOMPARE(QApplication::focusWidget(), receipt().partner);  // a new note starts there
        type_in(receipt().number, "1");
        QTest::keyClick(receipt().number, Qt::Key_Return);
        QCOMPARE(receipt().partner->text(), QString("SONELEC"));
        QCOMPARE(receipt().lines->row_count(), 1);
        QCOMPARE(QApplication::focusWidget(), receipt().partner);
    }

    void window_opens_on_a_cash_sale_or_a_receipt() {
        open(0);
        choose_tab(sales::kCashSaleTab);
        type_line(sale(), "DUPONT", "TELEVISEUR", "1", "150");
        choose_tab(sales::kReceiptTab);
        type_line(receipt(), "SONELEC", "TELEVISEUR", "2", "100");
        // Destroying the window drops everything held in the tabs, so the reopened window finds
        // both notes only through the store.
        window.reset();

        open(0);
        // show_document switches to the tab of the kind asked for, BLC to the cash sale and BR to
        // the receipt, and loads that number there.
        QVERIFY(window->show_document({"BLC", 1}));
        QCOMPARE(window->window().tabs()->currentIndex(), int(sales::kCashSaleTab));
        QCOMPARE(sale().partner->text(), QString("DUPONT"));
        QCOMPARE(sale().lines->row_count(), 1);
        QVERIFY(window->show_document({"BR", 1}));
        QCOMPARE(window->window().tabs()->currentIndex(), int(sales::kReceiptTab));
        QCOMPARE(receipt().partner->text(), QString("SONELEC"));
        QCOMPARE(receipt().total->text(), QString("200.00"));
        // The loaded receipt is owned: a change lands on it.
        type_in(receipt().discount, "10");
        QTest::keyClick(receipt().discount, Qt::Key_Return);
        // The discount of 10 is stored in hundredths, as 1000, on the receipt's header row.
        QCOMPARE(db().query(store::kBr, "select remise from FBr where codeprod=9999").first(),
                 std::string("1000"));
    }
};

QTEST_MAIN(GoodsTabsTest)
#include "goods_tabs_test.moc"
