// Draws the invoice tab with a sample invoice into a PNG and its printout into a PDF, to look
// at them: invoice_shots <png> <pdf> [extra lines on the printout].
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "gui/session.h"
#include "gui/working_window.h"
#include "invoice/invoice_print.h"
#include "invoice/invoice_tab.h"
#include "invoice/invoice_window.h"
#include "kit/rows.h"
#include "print/qt_page.h"
#include "support/temp_data.h"

using namespace kelmo;

// Seeds a fresh Data folder with three products and a client, opens the maximized invoice window,
// types three lines through the tab's logic and pays in cash.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exits with 2 unless both the PNG and the PDF paths are given.
    if (argc < 3) return 2;
    test::TempData data;
    store::Store& db = data.store();
    for (auto [code, name] : {std::pair{"1", "TELEVISEUR LED 43 POUCES"},
                              {"2", "TABLE BASSE"},
                              {"3", "POSE ET MISE EN SERVICE"}})
        db.update(store::kProd, "insert into FProd (Codeprod,Prod,Qi,stock) values (?,?,0,0)",
                  {code, name});
    db.update(store::kClient, "insert into fclient (CodeClient,nom) values (?,?)",
              {"1", "SARL BENALI ET FILS"});

    gui::Session session{db, data.op(), "admin", 0};
    invoice::InvoiceWindow window(session, nullptr);
    invoice::InvoiceTab& tab = window.tab();
    window.window().select_tab(0);
    window.window().opened();
    window.window().setWindowState(Qt::WindowMaximized);
    window.window().show();

    auto& logic = tab.logic();
    logic.form.client = "SARL BENALI ET FILS";
    for (auto [name, unit, qty, pu] :
         {std::tuple{"TELEVISEUR LED 43 POUCES", "PCE", "2", "1000"},
          std::tuple{"TABLE BASSE", "U", "1", "500"},
          std::tuple{"POSE ET MISE EN SERVICE", "FORFAIT", "1", "1"}}) {
        logic.form.product = name;
        logic.form.unit = unit;
        logic.form.quantity = qty;
        logic.form.unit_price = pu;
        logic.save_invoice_line();
    }
    logic.choose_option(invoice::PaymentOption::Cash);
    // The lines were set through the logic, so the widgets are refreshed to show them before the
    // grab.
    tab.refresh();

    // The optional count is read with atoi, so a non-numeric argument adds no lines; the added
    // rows are numbered on from 4.
    for (int i = 0; argc > 3 && i < std::atoi(argv[3]); ++i)
        logic.form.lines.push_back(kit::make_row(
            {"2", "TABLE BASSE " + std::to_string(i + 4), "U", "1.00", "10.00", "10.00"}));
    // Printing goes to a PDF file at the second path instead of a printer.
    data.op().printers.push_back(std::make_unique<print::PdfFile>(argv[2]));
    // The grab, the print and the quit run from the event loop after 800 ms, so the window has
    // been shown and painted before it is saved; clicking the print button writes the PDF before
    // the application quits.
    QTimer::singleShot(800, [&] {
        window.window().grab().save(argv[1]);
        tab.print_button->click();
        app.quit();
    });
    return app.exec();
}
