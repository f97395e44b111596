// The Invoice window and the widgets of its tab: what only the widgets show (captions,
// opening, Return, options, the number box, clicks in the lists).
#include <QApplication>
#include <QComboBox>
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
#include "invoice/invoice_tab.h"
#include "invoice/invoice_window.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

// Each test function gets its own Data folder, session and window from init; the data holds two
// products, one client and a stored invoice 3.
class InvoiceWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempData> data;
    std::unique_ptr<gui::Session> session;
    std::unique_ptr<invoice::InvoiceWindow> window;

    invoice::InvoiceTab& tab() { return window->tab(); }
    store::Store& db() { return data->store(); }

    // The window is activated and waited on so that focus checks and simulated keys reach its
    // widgets.
    void open() {
        window = std::make_unique<invoice::InvoiceWindow>(*session, nullptr);
        window->window().select_tab(0);
        window->window().opened();
        window->window().show();
        QApplication::setActiveWindow(&window->window());
        QVERIFY(QTest::qWaitForWindowActive(&window->window()));
    }

    // Selecting the product text first makes the typed name replace what is there; each Return
    // moves focus along product, unit, quantity and unit price, and the last Return saves the line
    // and goes back to the product.
    void type_line(const char* product, const char* qty, const char* pu) {
        tab().product->setFocus();
        tab().product->lineEdit()->selectAll();
        QTest::keyClicks(tab().product, product);
        QTest::keyClick(tab().product, Qt::Key_Return);
        // Return goes through "U.M.:" like every field.
        QVERIFY(tab().unit->hasFocus());
        QTest::keyClicks(tab().unit, "u");
        QTest::keyClick(tab().unit, Qt::Key_Return);
        QVERIFY(tab().quantity->hasFocus());
        QTest::keyClicks(tab().quantity, qty);
        QTest::keyClick(tab().quantity, Qt::Key_Return);
        QVERIFY(tab().unit_price->hasFocus());
        QTest::keyClicks(tab().unit_price, pu);
        QTest::keyClick(tab().unit_price, Qt::Key_Return);
        QVERIFY(tab().product->hasFocus());
    }

  private slots:
    // The fixed clock makes the date field show 10/03/2025. Invoice 3 is stored as one line row
    // plus a row with codeprod 999 holding HT 50000, rate 7, VAT 3500, stamp 535 (1 % of 53500),
    // TTC 54035 and the payment mode.
    void init() {
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        data = std::make_unique<test::TempData>();
        session =
            std::make_unique<gui::Session>(gui::Session{data->store(), data->op(), "admin", 0});
        for (auto [code, name] : {std::pair{"1", "TELEVISEUR"}, {"2", "TABLE"}})
            db().update(store::kProd, "insert into FProd (Codeprod,Prod,Qi,stock) values (?,?,0,0)",
                        {code, name});
        db().update(store::kClient, "insert into fclient (CodeClient,nom) values (?,?)",
                    {"1", "BENALI KARIM"});
        db().update(store::kFac,
                    "insert into facv (numdoc,datedoc,datenum,client,codeprod,um,qte,pu,mnt) "
                    "values (3,'01/02/2025',?,'KACI',2,'U',100,50000,50000)",
                    {day_number_text("01/02/2025")});
        db().update(store::kFac,
                    "insert into facv values (3,'01/02/2025',?,'KACI',999,'x',0,0,0,50000,7,"
                    "3500,535,54035,'ESPECE')",
                    {day_number_text("01/02/2025")});
    }
    // The window is released before the clock returns to real time; data and session are replaced
    // by the next init.
    void cleanup() {
        window.reset();
        set_fixed_clock(std::nullopt);
    }

    // Tab 1 closes the window, so selecting it must hide it.
    void frame_captions_and_opening() {
        open();
        QCOMPARE(window->window().windowTitle(),
                 QString("Logiciel de vente par facilité - facture"));
        QCOMPARE(window->window().palette().color(QPalette::Window), QColor(250, 213, 152));
        QCOMPARE(window->window().tabs()->tabText(0), QString(" FACTURE VENTE"));
        QCOMPARE(window->window().tabs()->tabText(1), QString(" FERMER"));
        // Opened on a new invoice, paid on account.
        QCOMPARE(tab().number->currentText(), QString("4"));
        QCOMPARE(tab().number->count(), 1);
        QCOMPARE(tab().product->count(), 2);
        // Products are listed by name, so TABLE comes before TELEVISEUR.
        QCOMPARE(tab().product->itemText(0), QString("TABLE"));
        QVERIFY(tab().on_account->isChecked());
        QCOMPARE(tab().mode->text(), QString("A TERME"));
        QCOMPARE(tab().rate->text(), QString("19"));
        QCOMPARE(tab().date->text(), QString("10/03/2025"));
        QCOMPARE(tab().vat_caption->text(), QString("TVA (19%): "));
        QVERIFY(tab().client->hasFocus());
        QCOMPARE(tab().lines->model()->headerData(1, Qt::Horizontal).toString(),
                 QString(" Désignation du produit"));
        window->window().tabs()->setCurrentIndex(1);
        QVERIFY(!window->window().isVisible());
    }

    // Typed client text is shown in capitals, and the chooser lists the single client matching it;
    // clicking that row fills in the full name.
    void return_chain_saves_lines_and_options_recompute() {
        open();
        QTest::keyClicks(tab().client, "benali");
        QCOMPARE(tab().client->text(), QString("BENALI"));
        QCOMPARE(tab().chooser->row_count(), 1);
        QTest::mouseClick(tab().chooser->viewport(), Qt::LeftButton, {},
                          tab().chooser->row_rect(0).center());
        QCOMPARE(tab().client->text(), QString("BENALI KARIM"));
        tab().client->setFocus();
        QTest::keyClick(tab().client, Qt::Key_Return);
        QVERIFY(tab().product->hasFocus());
        type_line("TELEVISEUR", "2", "1000");
        type_line("TABLE", "1", "500");
        QVERIFY2(data->op().shown.empty(), data->op().last().c_str());
        QCOMPARE(tab().lines->row_count(), 2);
        // On account: 2 000.00 + 500.00 = 2 500.00 HT plus 475.00 VAT gives 2 975.00; saving the
        // lines stored invoice 4, so the number list now holds two.
        QCOMPARE(tab().ttc->text(), QString("2 975.00"));
        QCOMPARE(tab().number->count(), 2);

        tab().cash->click();
        QCOMPARE(tab().mode->text(), QString("ESPECE"));
        // Cash adds a stamp of 1 % of 2 975.00 = 29.75.
        QCOMPARE(tab().timbre->text(), QString("29.75"));
        QCOMPARE(tab().ttc->text(), QString("3 004.75"));

        tab().rate->setFocus();
        tab().rate->selectAll();
        QTest::keyClicks(tab().rate, "7x");
        QCOMPARE(tab().rate->text(), QString("7"));  // digits only
        QTest::keyClick(tab().rate, Qt::Key_Return);
        QCOMPARE(tab().vat_caption->text(), QString("TVA (7%): "));
        // Return in the rate field recomputes: 7 % of 2 500.00 = 175.00.
        QCOMPARE(tab().tva->text(), QString("175.00"));

        // A click on a line puts it in the line fields.
        QTest::mouseClick(tab().lines->viewport(), Qt::LeftButton, {},
                          tab().lines->row_rect(1).center());
        QCOMPARE(tab().product->currentText(), QString("TABLE"));
        // The clicked row's stored price comes back formatted with two decimals.
        QCOMPARE(tab().unit_price->text(), QString("500.00"));
    }

    // Return in "Produit:" proposes the product's cash price, which may still be changed.
    void return_in_product_proposes_its_price() {
        // The cash price is stored in hundredths: 123450 shows as 1 234.50.
        db().update(store::kProd, "update FProd set Pvc=? where codeprod=?", {"123450", "1"});
        open();
        QTest::keyClicks(tab().client, "KACI");
        tab().product->setFocus();
        QTest::keyClicks(tab().product, "televiseur");
        QTest::keyClick(tab().product, Qt::Key_Return);
        QCOMPARE(tab().product->currentText(), QString("TELEVISEUR"));
        QCOMPARE(tab().unit_price->text(), QString("1 234.50"));
        QVERIFY(tab().unit->hasFocus());
        // type_line puts in its own price, so the line keeps 1 200.00 rather than the proposed
        // price.
        type_line("TELEVISEUR", "1", "1200");
        QCOMPARE(tab().lines->text(0, 4), QString("1 200.00"));
    }

    // CHEQUE and VIREMENT leave the cursor after "N° "; the number typed, Return computes.
    void cheque_or_transfer_puts_the_cursor_after_the_number_sign() {
        open();
        QTest::keyClicks(tab().client, "KACI");
        type_line("TABLE", "1", "500");
        // Both options are clicked in turn; each must leave focus in the mode field with the
        // cursor at the end and nothing selected, so typed digits follow the sign.
        for (QRadioButton* option : {tab().transfer, tab().cheque}) {
            QTest::mouseClick(option, Qt::LeftButton);
            QVERIFY(tab().mode->text().endsWith("N° "));
            QVERIFY(tab().mode->hasFocus());
            QCOMPARE(tab().mode->cursorPosition(), int(tab().mode->text().size()));
            QVERIFY(!tab().mode->hasSelectedText());
        }
        QVERIFY2(data->op().shown.empty(), data->op().last().c_str());
        // Return with no number after the sign is refused with a message.
        QTest::keyClick(tab().mode, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(data->op().last()),
                 QString("Indiquez le numéro du chèque ou du virement après N° !"));
        QTest::mouseClick(tab().cheque, Qt::LeftButton);  // the refusal put back A TERME
        QTest::keyClicks(tab().mode, "55");
        QTest::keyClick(tab().mode, Qt::Key_Return);
        // The mode is saved in the header row (codeprod 999) of invoice 4, the new invoice.
        QCOMPARE(db().query(store::kFac, "select modep from facv where codeprod='999' and numdoc=4")
                     .first(),
                 std::string("CHEQUE N° 55"));
    }

    // No line stays highlighted once one is deleted or another invoice loaded.
    void no_highlighted_line_after_a_deletion_or_a_load() {
        // Two lines are saved, the first one is clicked, and the scripted Yes confirms the
        // deletion.
        open();
        QTest::keyClicks(tab().client, "KACI");
        type_line("TABLE", "1", "500");
        type_line("TELEVISEUR", "1", "900");
        QTest::mouseClick(tab().lines->viewport(), Qt::LeftButton, {},
                          tab().lines->row_rect(0).center());
        QCOMPARE(tab().lines->current_row(), 0);
        data->op().answers = {Answer::Yes};
        QTest::mouseClick(tab().delete_button, Qt::LeftButton);
        QCOMPARE(tab().lines->row_count(), 1);
        QCOMPARE(tab().lines->current_row(), -1);
        QTest::mouseClick(tab().lines->viewport(), Qt::LeftButton, {},
                          tab().lines->row_rect(0).center());
        // Index 0 is the stored invoice 3; loading it must also leave no row selected.
        tab().number->setCurrentIndex(0);  // invoice 3
        QCOMPARE(tab().lines->text(0, 1), QString("TABLE"));
        QCOMPARE(tab().lines->current_row(), -1);
        QVERIFY(!tab().lines->selectionModel()->hasSelection());
    }

    void number_box_loads_what_it_is_given() {
        open();
        // Loading fills the header from the stored rows: ESPECE checks the cash option and the
        // saved rate gives the 7 % caption.
        tab().number->setCurrentIndex(0);  // invoice 3, chosen in the list
        QCOMPARE(tab().client->text(), QString("KACI"));
        QCOMPARE(tab().date->text(), QString("01/02/2025"));
        QVERIFY(tab().cash->isChecked());
        QCOMPARE(tab().ttc->text(), QString("540.35"));
        QCOMPARE(tab().vat_caption->text(), QString("TVA (7%): "));
        QCOMPARE(tab().lines->row_count(), 1);
        QCOMPARE(tab().lines->text(0, 1), QString("TABLE"));

        tab().number->lineEdit()->selectAll();
        // Typing a number with no stored invoice empties the lines and the client and sets TTC to
        // 0.00.
        QTest::keyClicks(tab().number, "12");
        QCOMPARE(tab().lines->row_count(), 0);
        QCOMPARE(tab().client->text(), QString());
        QCOMPARE(tab().ttc->text(), QString("0.00"));
    }
};

// QTEST_MAIN supplies the main function with the QApplication the widgets need.
QTEST_MAIN(InvoiceWindowTest)
#include "invoice_window_test.moc"
