// The main window as the operator sees it: menus, toolbar, and what each command opens.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "app/dispatch.h"
#include "app/main_window.h"
#include "gui/catalogue.h"
#include "gui/working_window.h"
#include "support/temp_data.h"

using kelmo::app::MainWindow;
using kelmo::app::Window;

namespace {

// Stands in for the real opener. Each open call is recorded with the session's selected entry at
// that moment, so a test can check both which window a command asked for and on which entry.
struct Recorder : kelmo::app::WindowOpener {
    void open(Window window, kelmo::gui::Session& session) override {
        opened.push_back({window, session.selected_entry});
    }
    // Holds one pair per open call, in call order. Tests clear it before each command they check.
    std::vector<std::pair<Window, int>> opened;
};

// "text" for an item, "-" for a separator.
QStringList menu_lines(QMenu* menu) {
    QStringList lines;
    for (QAction* a : menu->actions()) lines << (a->isSeparator() ? QString("-") : a->text());
    return lines;
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls init before every test function, so each test gets fresh temporary data and a
    // session logged in as "ADMIN".
    void init() {
        data_ = std::make_unique<kelmo::test::TempData>();
        session_ = std::make_unique<kelmo::gui::Session>(
            kelmo::gui::Session{data_->store(), data_->op(), "ADMIN"});
    }
    // Resets in the reverse order of creation, so the session goes before the data it was built
    // from.
    void cleanup() {
        session_.reset();
        data_.reset();
    }

    void frame() {
        Recorder opener;
        // The window lays itself out on a 1366×768 desktop, and the splash checks below depend on
        // that size.
        MainWindow window(*session_, opener, QSize(1366, 768));
        QCOMPARE(window.windowTitle(),
                 QString("Kelmo 2019 (Logiciel de gestion Vente par facilité - Version 1)"));
        QCOMPARE(window.centralWidget()->palette().color(QPalette::Window), QColor(100, 100, 100));
        QCOMPARE(window.splash()->size(), QSize(956, 559));
        // The splash is centred across that width: (1366 − 956) / 2 = 205.
        QCOMPARE(window.splash()->x(), (1366 - 956) / 2);
    }

    void menus_in_order() {
        Recorder opener;
        MainWindow window(*session_, opener, QSize(1366, 768));
        QStringList titles;
        QList<QMenu*> menus;
        for (QAction* a : window.menuBar()->actions()) {
            titles << a->text();
            menus << a->menu();
        }
        // The menu bar holds these seven menus in this order, and menus[1], menus[3] and menus[6]
        // below index into it.
        QCOMPARE(titles,
                 QStringList({"Tables", "Ventes et réceptions", "Prélèvement sur compte CCP",
                              "Trésorerie", "Rapports et journaux", "Factures", "Paramètres"}));
        QCOMPARE(menu_lines(menus[1]),
                 QStringList({"Vente par facilité", "Vente ordinaire", "-", "Journal de vente", "-",
                              "Achat", "-", "Fiche de stock", "Mouvement produit", "-",
                              "Régularisation du stock"}));
        QCOMPARE(menu_lines(menus[3]).size(), 7);
        QCOMPARE(menu_lines(menus[3])[4], QString("Fiche Fournisseur"));
        QCOMPARE(
            menu_lines(menus[6]),
            QStringList({"Paramètres d'accès (ADMINISTRATEUR)", "Paramètres d'accès (UTILISATEUR)",
                         "-", "Configurer les soldes initiaux", "-", "Sauvegarder les données…",
                         "Restaurer une sauvegarde…", "-", "Fin de session"}));
        // menu_action numbers items across all menus, not by position within one menu: item 2 is
        // in Tables, and items 23 and 24 are in the CCP debit menu.
        QCOMPARE(window.menu_action(2)->text(), QString("Table des clients"));
        QCOMPARE(window.menu_action(23)->text(),
                 QString("Importer le fichier délivré par la Poste"));
        QCOMPARE(window.menu_action(24)->text(), QString("Echéances impayées"));
    }

    void every_menu_item_opens_its_window_on_its_entry() {
        Recorder opener;
        MainWindow window(*session_, opener, QSize(1366, 768));
        struct Case {
            int item;
            Window window;
            int entry;
        };
        // Within a menu, the entry is the item's offset from the menu's first number, with
        // separators not counted; item 15 gives 15 − 10 = 5. The cases run in this order on one
        // window, and the entries expected for items 63 to 65 depend on that order.
        const Case cases[] = {
            {1, Window::Tables, 0},
            {3, Window::Tables, 2},
            {10, Window::Sales, 0},
            {15, Window::Sales, 5},
            {16, Window::Sales, 6},
            {22, Window::Debit, 0},
            {23, Window::Debit, 1},
            {24, Window::Debit, 2},
            {30, Window::Treasury, 0},
            {36, Window::Treasury, 6},
            {40, Window::Journals, 0},
            {45, Window::Journals, 5},
            {50, Window::Invoice, 0},
            {61, Window::AccessParameters, 0},
            {62, Window::AccessParameters, 1},
            {63, Window::InitialBalances, 1},  // keeps the entry of item 62
            {64, Window::Backup, 1},
            {65, Window::Restore, 1},
        };
        for (const Case& c : cases) {
            // Cleared before each trigger, so the size check proves that a command opens exactly
            // one window.
            opener.opened.clear();
            window.menu_action(c.item)->trigger();
            QCOMPARE(opener.opened.size(), size_t(1));
            QVERIFY2(opener.opened[0] == std::make_pair(c.window, c.entry),
                     qPrintable(QString::number(c.item)));
        }
    }

    void end_of_session() {
        // Checks both ways of ending a session, menu item 99 and toolbar button 119, each on a
        // fresh window.
        for (int command : {99, 119}) {
            Recorder opener;
            MainWindow window(*session_, opener, QSize(1366, 768));
            // The window is shown first, so the later isVisible check proves that the command hid
            // it.
            window.show();
            QSignalSpy ended(&window, &MainWindow::ended);
            if (command == 99)
                window.menu_action(99)->trigger();
            else
                QTest::mouseClick(window.tool_button(119), Qt::LeftButton);
            QCOMPARE(ended.count(), 1);
            QVERIFY(!window.isVisible());
        }
    }

    void closing_the_window_ends_the_session() {
        Recorder opener;
        MainWindow window(*session_, opener, QSize(1366, 768));
        window.show();
        QSignalSpy ended(&window, &MainWindow::ended);
        // Closing by the window's own box must also emit ended once, like the explicit command.
        window.close();
        QCOMPARE(ended.count(), 1);
    }

    void toolbar_buttons() {
        Recorder opener;
        MainWindow window(*session_, opener, QSize(1366, 768));
        window.show();
        QSignalSpy ended(&window, &MainWindow::ended);
        // Every button from 100 to 120 must exist with its picture's size. All are clicked except
        // 119, which would end the session.
        for (int n = 100; n <= 120; ++n) {
            QVERIFY(window.tool_button(n));
            QCOMPARE(window.tool_button(n)->iconSize(), kelmo::gui::picture(n).size());
            if (n != 119) QTest::mouseClick(window.tool_button(n), Qt::LeftButton);
        }
        QCOMPARE(ended.count(), 0);
        QVERIFY(window.isVisible());
        // Each picture opens its window, named by its tooltip; the blank opens nothing.
        struct Tool {
            int button;
            Window window;
            int entry;
            const char* tip;
        };
        const Tool tools[] = {
            {100, Window::Tables, 0, "Table des produits"},
            {103, Window::Sales, 0, "Vente par facilité"},
            {104, Window::Sales, 1, "Vente ordinaire"},
            {109, Window::Sales, 2, "Journal de vente"},
            {110, Window::Debit, 1, "Importer le fichier délivré par la Poste"},
            {113, Window::Treasury, 1, "Versement client"},
            {115, Window::Treasury, 5, "Etat global des soldes clients"},
            {116, Window::Journals, 0, "Journal de stock"},
            {117, Window::Journals, 4, "Marge bénéficiaire"},
            {118, Window::Invoice, 0, "Facture vente"},
        };
        // Twenty buttons are clicked and the blank 120 opens nothing, which leaves 19 opens.
        // Buttons 100 to 118 each open one window in button order, so button n's open sits at
        // index n − 100.
        QCOMPARE(opener.opened.size(), size_t(19));
        for (const Tool& t : tools) {
            QVERIFY2(opener.opened[t.button - 100] == std::make_pair(t.window, t.entry),
                     qPrintable(QString::number(t.button)));
            QCOMPARE(window.tool_button(t.button)->toolTip(), QString(t.tip));
        }
        QCOMPARE(window.tool_button(119)->toolTip(), QString("Fin de session"));
        QVERIFY(window.tool_button(120)->toolTip().isEmpty());
        // Spare width is filled with buttons named "filler", and the count the window reports must
        // match the children carrying that name.
        QVERIFY(window.filler_buttons() > 0);
        QCOMPARE(window.findChildren<QToolButton*>("filler").size(), window.filler_buttons());
    }

    void no_filler_on_a_narrow_desktop() {
        Recorder opener;
        int icons = 0;
        for (int n = 100; n <= 120; ++n) icons += kelmo::gui::picture(n).width();
        // The width is ten pixels narrower than all the icons together, so no room is left for
        // fillers.
        MainWindow window(*session_, opener, QSize(icons - 10, 600));
        QCOMPARE(window.filler_buttons(), 0);
        QVERIFY(window.findChildren<QToolButton*>("filler").isEmpty());
    }

    // Each working window opens on the menu entry's tab and closes by " FERMER".
    void working_frames_open_on_their_entry_and_close() {
        // Left empty and reused across the cases. dispatch_command opens the real working frames
        // through it.
        kelmo::app::ProgramWindows windows;
        struct Case {
            int item;
            QString title;
            QString tab;
            int count;
        };
        const Case cases[] = {
            {14, "Logiciel de vente par facilité - Ventes et réceptions", " FICHE DE STOCK ", 8},
            {24, "Logiciel de vente par facilité - Opérations sur les prélèvements CCP",
             "ECHEANCES IMPAYEES", 4},
            {34, "Logiciel de vente par facilité - Trésorerie", "Fiche fournisseur", 8},
            {43, "Logiciel de vente par facilité - Journaux", "JOURNAL DES VERSEMENTS", 7},
            {50, "Logiciel de vente par facilité - facture", " FACTURE VENTE", 2},
            {3, "Logiciel de vente par facilité - Tables", " TABLE DES FOURNISSEURS", 3},
        };
        for (const Case& c : cases) {
            QString title, tab;
            int count = 0;
            // Queued before dispatch_command because the frame is modal. The timer fires inside
            // its event loop, records the title, current tab and tab count, then shuts the frame
            // so dispatch_command returns and the checks run.
            QTimer::singleShot(0, [&] {
                auto* frame =
                    qobject_cast<kelmo::gui::WorkingWindow*>(QApplication::activeModalWidget());
                QVERIFY(frame);
                title = frame->windowTitle();
                tab = frame->tabs()->tabText(frame->tabs()->currentIndex());
                count = frame->tabs()->count();
                // " FERMER" closes; the Tables window has no such tab and closes by its box.
                if (frame->tabs()->tabText(count - 1) == " FERMER")
                    frame->tabs()->setCurrentIndex(count - 1);
                else
                    frame->close();
            });
            // Item 3 comes last, and its Tables frame is the one closed by its box rather than by
            // a tab.
            kelmo::app::dispatch_command(c.item, *session_, windows);
            QCOMPARE(title, c.title);
            QCOMPARE(tab, c.tab);
            QCOMPARE(count, c.count);
        }
    }

  private:
    // Recreated for every test by init and released by cleanup.
    std::unique_ptr<kelmo::test::TempData> data_;
    std::unique_ptr<kelmo::gui::Session> session_;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
