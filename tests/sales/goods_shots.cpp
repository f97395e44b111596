// Draws the cash-sale and receipt tabs with sample documents into PNGs and their notes into
// PDFs, to look at them: goods_shots <sale.png> <receipt.png> <sale.pdf> <receipt.pdf>.
#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "gui/session.h"
#include "gui/working_window.h"
#include "masters/stock.h"
#include "print/qt_page.h"
#include "sales/goods_tab.h"
#include "sales/sales_window.h"
#include "support/temp_data.h"

using namespace kelmo;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With fewer than four paths it returns 2 before any data or window exists, since argv[1] to
    // argv[4] are only read later, inside the timer.
    if (argc < 5) return 2;
    test::TempData data;
    store::Store& db = data.store();
    // Every product gets the same Pvf and Pvc. recompute_product_stock runs right after each
    // insert so the product's stored stock follows the Qi just written.
    auto product = [&](const char* code, const char* name, const char* qi, const char* pa) {
        db.update(store::kProd,
                  "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,?,?,?,?)",
                  {code, name, qi, pa, "2500000", "2300000"});
        masters::recompute_product_stock(db, code);
    };
    product("1", "TELEVISEUR LED 43 POUCES", "1000", "2000000");
    product("2", "TABLE BASSE", "500", "400000");
    product("3", "CHAISE PLIANTE", "2000", "150000");

    gui::Session session{db, data.op(), "admin", 0};
    sales::SalesWindow window(session, nullptr);
    window.window().setWindowState(Qt::WindowMaximized);
    window.window().show();
    // The cash-sale tab is made current before it is filled, so the later refresh draws it as the
    // operator would see it.
    window.window().tabs()->setCurrentIndex(sales::kCashSaleTab);

    // Lines go in one at a time through the form fields and add_line, the same path as typing,
    // rather than being written straight into the tables.
    auto fill = [](sales::GoodsDocument& d, const char* who,
                   std::initializer_list<std::tuple<const char*, const char*, const char*>> lines) {
        d.form.partner = who;
        d.form.address = "12 RUE DES JARDINS ORAN";
        d.form.tel = "0550 12 34 56";
        for (auto [name, qty, pu] : lines) {
            d.form.designation = name;
            d.form.quantity = qty;
            d.form.unit_price = pu;
            d.add_line();
        }
    };
    auto& sale = window.cash_sale().logic();
    fill(sale, "BENALI MOHAMED",
         {{"TELEVISEUR LED 43 POUCES", "1", "23000"}, {"TABLE BASSE", "2", "4500.50"},
          {"CHAISE PLIANTE", "6", "1500"}});
    sale.form.discount = "1000.50";
    sale.option_chosen(sales::PayOption::Cheque);
    sale.form.mode = "CHEQUE N°0045871";
    sale.form.paid = "20000";
    // The header is saved only after the discount, cheque option, mode and paid amount are set, so
    // the stored note carries them.
    sale.save_header(false);
    // Searching "TABLE BASSE" and choosing the first match leaves that product shown in the line
    // band of the picture.
    sale.form.designation = "TABLE BASSE";
    sale.search_designation();
    sale.choose(0);
    window.cash_sale().refresh();

    window.window().tabs()->setCurrentIndex(sales::kReceiptTab);
    auto& receipt = window.receipt().logic();
    fill(receipt, "SONELEC DISTRIBUTION",
         {{"TELEVISEUR LED 43 POUCES", "5", "19500"}, {"REFRIGERATEUR 350 L", "2", "42000"}});
    receipt.option_chosen(sales::PayOption::OnCredit);
    // The partial name fills the supplier chooser. The full name is then put back so the header
    // shows it.
    receipt.form.partner = "SONE";
    receipt.search_partner();
    receipt.form.partner = "SONELEC DISTRIBUTION";
    window.receipt().refresh();

    // The 800 ms delay lets the event loop lay out and maximise the window before anything is
    // grabbed.
    QTimer::singleShot(800, [&] {
        window.window().tabs()->setCurrentIndex(sales::kCashSaleTab);
        window.cash_sale().refresh();
        // Pending events run here so the grab shows the refreshed tab.
        QApplication::processEvents();
        window.window().grab().save(argv[1]);
        // The PDF target is added just before the click so this print goes to argv[3]. The
        // receipt's target is added the same way before its own click.
        data.op().printers.push_back(std::make_unique<print::PdfFile>(argv[3]));
        window.cash_sale().print_button->click();
        window.window().tabs()->setCurrentIndex(sales::kReceiptTab);
        window.receipt().refresh();
        QApplication::processEvents();
        window.window().grab().save(argv[2]);
        data.op().printers.push_back(std::make_unique<print::PdfFile>(argv[4]));
        window.receipt().print_button->click();
        // Quitting ends app.exec, whose result main returns.
        app.quit();
    });
    return app.exec();
}
