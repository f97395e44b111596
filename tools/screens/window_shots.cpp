// Opens every working window on every tab, offscreen on a 1366x768 screen, over a small
// shop made by the schema code, and saves one picture per tab; lists are filled with their
// "Afficher" button first. Cells too narrow for their text are listed on the standard output.
//   window_shots <folder> [Data folder]
// With a Data folder (a copy: the windows may write), its shop is shown instead: a large
// generated shop tells which columns are too narrow for its largest values.
// The pictures serve to look at the windows as their users do, and for the user guide.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/accounts.h"
#include "app/dispatch.h"
#include "app/login_window.h"
#include "installer/installer_window.h"
#include "sales/quick_product_dialog.h"
#include "gui/list_view.h"
#include "gui/session.h"
#include "support/offscreen_screen.h"
#include "support/temp_data.h"
#include "util/dates.h"

using namespace kelmo;

namespace {

// Fills an empty store with a small shop: an account record, three products, two clients, a
// function, a supplier, a credit sale with its line and one instalment, a cash sale, a supplier
// receipt, two cash entries, a client payment and an invoice. Every value is passed as text.
void seed(store::Store& db) {
    auto dn = [](const char* d) { return day_number_text(d); };
    // A failing statement is only reported on stderr; seeding goes on, so the shots are still
    // taken with that table left short.
    auto run = [&db](int file, const char* sql, const store::Params& values) {
        if (!db.update(file, sql, values)) std::fprintf(stderr, "failed: %s\n", sql);
    };
    run(store::kCpte, "insert into FCpte (si,cpteccp) values (?,?)", {"5000000", "0004025817"});
    // Each product's stock is set to its Qi and its Pai to its Pa, so every product starts with
    // its initial quantity in stock.
    for (auto [code, name, qi, pa, pvf, pvc, ref] :
         {std::tuple{"1", "REFRIGERATEUR CONDOR 350 L", "500", "4500000", "6200000", "5400000",
                     "RF350"},
          std::tuple{"2", "TELEVISEUR LED 43 POUCES", "300", "3800000", "5300000", "4500000",
                     "TV43"},
          std::tuple{"3", "MACHINE A LAVER 7 KG", "200", "5200000", "7100000", "6100000",
                     "ML7"}})
        run(store::kProd,
            "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock,Ref,Pai) values "
            "(?,?,?,?,?,?,?,?,?)",
            {code, name, qi, pa, pvf, pvc, qi, ref, pa});
    // Both clients get the function ENSEIGNANT, the same date of birth and si 0; only code, name,
    // address, phone and ccp differ.
    for (auto [code, name, ad, tel, ccp] :
         {std::tuple{"1", "BENALI MOHAMED", "12 RUE DES JARDINS ORAN", "0550 12 34 56",
                     "0004025817"},
          std::tuple{"2", "BENAISSA KARIM", "CITE 500 LOGTS ES SENIA", "0661 22 33 44",
                     "0007123456"}})
        run(store::kClient,
            "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
            "(?,?,?,?,?,?,?,?,?)",
            {code, name, ad, tel, "ENSEIGNANT", "01/01/1980", ccp, "0", "1"});
    // The function text the clients carry is also entered once in its own table.
    run(store::kFonc, "insert into fFonc (fonc) values (?)", {"ENSEIGNANT"});
    run(store::kFour, "insert into Ffour (CodeFour,nom,ad,tel,si) values (?,?,?,?,?)",
        {"1", "SARL ELECTRO OUEST", "ZONE INDUSTRIELLE ES SENIA", "041 00 00 00", "0"});
    // Credit sale 1 to client 1: net 6200000, a first payment of 1000000 and 12 months at 433300,
    // under file number 0125.
    run(store::kBlf,
        "insert into fBLf (numdoc,datedoc,datenum,codeclient,FirstVer,ModeP,netApayer,nbreMois,"
        "mensualite,NbreTranche,MntParTranche,NumDos,DateFirstV,Jp) values "
        "(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {"1", "05/03/2025", dn("05/03/2025"), "1", "1000000", "ESPECE", "6200000", "12",
         "433300", "1", "433300", "0125", "15/04/2025", ""});
    run(store::kBlfProd,
        "insert into FblfProd (numdoc,datedoc,datenum,codeclient,reserve,codeprod,qte,pu,mnt) "
        "values (?,?,?,?,?,?,?,?,?)",
        {"1", "05/03/2025", dn("05/03/2025"), "1", "", "1", "100", "6200000", "6200000"});
    // The instalment matches the credit sale by document 1 and NumDos 0125, and pays one tranche
    // of 433300, the sale's mensualite.
    run(store::kBlfVer,
        "insert into fBlfVer (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV) values "
        "(?,?,?,?,?,?,?)",
        {"1", "0125", "1", "17/03/2025", dn("17/03/2025"), "1", "433300"});
    // The cash sale is stored as two rows with the same number and totals: one with product code
    // 9999 and zero quantity and amounts, then the product line.
    for (auto [prod, qte, pu, mnt] : {std::tuple{"9999", "0", "0", "0"},
                                      std::tuple{"2", "100", "4500000", "4500000"}})
        run(store::kBlc,
            "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt,frais,ht,"
            "remise,ver,ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {"1", "06/03/2025", dn("06/03/2025"), "2", prod, qte, pu, mnt, "0", "4500000", "0",
             "4500000", "4500000", "ESPECE"});
    // The supplier receipt follows the same two-row pattern; its ttc is ht less remise, 26000000 -
    // 100000 = 25900000, of which 20000000 is paid.
    for (auto [prod, qte, pu, mnt] : {std::tuple{"9999", "0", "0", "0"},
                                      std::tuple{"3", "500", "5200000", "26000000"}})
        run(store::kBr,
            "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt,Ht,remise,ver,"
            "ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {"1", "02/03/2025", dn("02/03/2025"), "1", prod, qte, pu, mnt, "26000000", "100000",
             "20000000", "25900000", "ESPECE"});
    // One receipt and one expense; each row has either rec or dep at zero.
    for (auto [n, d, rec, dep, motif] :
         {std::tuple{"1", "03/03/2025", "1500000", "0", "APPORT DU GERANT"},
          std::tuple{"2", "04/03/2025", "0", "450000", "LOYER DU MAGASIN"}})
        run(store::kCaisse,
            "Insert into fcaisse (numdoc,Datedoc,DateNum,rec,dep,motif) values (?,?,?,?,?,?)",
            {n, d, dn(d), rec, dep, motif});
    run(store::kVer,
        "insert into fVerR (numdoc,DateDoc,DateNum,CodeClient,Mnt,Modep,obs) values "
        "(?,?,?,?,?,?,?)",
        {"1", "10/03/2025", dn("10/03/2025"), "1", "300000", "ESPECE", ""});
    // Unlike the sale rows, the 999 row here carries the totals and the product row has zeros: tva
    // 855000 is 19% of 4500000, and ttc 5408550 = 4500000 + 855000 + 53550. The client is stored
    // by name, not by code.
    for (auto [prod, qte, pu, mnt, ht, tva, timbre, ttc] :
         {std::tuple{"999", "0", "0", "0", "4500000", "855000", "53550", "5408550"},
          std::tuple{"2", "100", "4500000", "4500000", "0", "0", "0", "0"}})
        run(store::kFac,
            "insert into facv (numdoc,datedoc,datenum,client,codeprod,um,qte,pu,mnt,ht,taux,tva,"
            "timbre,ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            {"1", "06/03/2025", dn("06/03/2025"), "BENAISSA KARIM", prod, "U", qte, pu, mnt, ht,
             "19", tva, timbre, ttc, "ESPECE"});
}

// main sets window, then queues shoot with a zero-delay timer before opening each window, so shoot
// runs from the event loop once that window is up. cut_cells adds up every finding of save and
// covered_labels.
struct Shots {
    std::string folder;
    std::string window;
    int cut_cells = 0;  // and labels cut or covered

    // The working window being shown: the visible top-level widget holding tabs, or any.
    static QWidget* shown() {
        // Returns the first visible top-level widget holding a QTabWidget; without one, the last
        // visible widget seen; null when none is visible.
        QWidget* any = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (w->findChild<QTabWidget*>()) return w;
            any = w;
        }
        return any;
    }

    // Labels whose text runs under another control or past their own width.
    void covered_labels(QWidget* w, const QString& name) {
        for (QLabel* label : w->findChildren<QLabel*>()) {
            // Word-wrapped labels are skipped because their text does not stay on one line.
            if (!label->isVisible() || label->text().isEmpty() || label->wordWrap()) continue;
            const QFontMetrics metrics(label->font());
            const int width = metrics.horizontalAdvance(label->text());
            QRect text = label->geometry();
            // The text's own rectangle in the parent's coordinates. Example: a label spanning x 10
            // to 109 with right-aligned text 60 px wide gives 49 to 109. Left-aligned text keeps
            // the label's left edge and may pass its right edge.
            if (label->alignment() & Qt::AlignRight)
                text.setLeft(text.right() - width);
            else if (label->alignment() & Qt::AlignHCenter)
                text = QRect(text.center().x() - width / 2, text.y(), width, text.height());
            else
                text.setWidth(width);
            // Measured against contentsRect, which leaves out the label's margins.
            const bool too_narrow = width > label->contentsRect().width();
            for (QWidget* other : label->parentWidget()->findChildren<QWidget*>(
                     Qt::FindDirectChildrenOnly)) {
                // Only direct siblings are checked; other labels and any widget that holds the
                // whole text rectangle are ignored. A label is counted once for each sibling it
                // runs under, plus once if too narrow.
                if (other == label || !other->isVisible() || qobject_cast<QLabel*>(other) ||
                    !other->geometry().intersects(text) || other->geometry().contains(text))
                    continue;
                // A frame's title drawn over its line on a background of its own.
                if (label->autoFillBackground() && other->metaObject() == &QFrame::staticMetaObject)
                    continue;
                ++cut_cells;
                std::printf("%s: label \"%s\" runs under %s\n", qPrintable(name),
                            qPrintable(label->text()), other->metaObject()->className());
            }
            if (too_narrow) {
                ++cut_cells;
                std::printf("%s: label \"%s\" wider than its %d px\n", qPrintable(name),
                            qPrintable(label->text()), label->contentsRect().width());
            }
        }
    }

    void save(QWidget* w, const QString& name) {
        // Pending layout and paint events are handled first, so the picture and the measured
        // geometry show the window as it settled.
        QApplication::processEvents();
        const QString file = QDir(QString::fromStdString(folder)).filePath(name + ".png");
        // A picture that cannot be written is reported, and the checks below still run.
        if (!w->grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        covered_labels(w, name);
        for (gui::ListView* list : w->findChildren<gui::ListView*>()) {
            if (!list->isVisible()) continue;
            // Column titles, with the header's margins.
            const QFontMetrics titles(list->header()->font());
            // The header margin applies on both sides of a title.
            const int margins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (int c = 0; c < list->rows_model().columnCount(); ++c) {
                const QString title =
                    list->rows_model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
                // Titles are trimmed first, so padding spaces in the model do not count. Example:
                // a 80 px title with two 4 px margins needs 88 px; in an 85 px column it is
                // reported.
                if (titles.horizontalAdvance(title.trimmed()) + margins > list->columnWidth(c)) {
                    ++cut_cells;
                    std::printf("%s: %s title \"%s\" (%d px)\n", qPrintable(name),
                                qPrintable(list->objectName()), qPrintable(title),
                                list->columnWidth(c));
                }
            }
            // Every row of every column is asked, so one narrow column of a long list prints one
            // line per cut cell.
            for (int r = 0; r < list->row_count(); ++r)
                for (int c = 0; c < list->rows_model().columnCount(); ++c)
                    if (list->cut(r, c)) {
                        ++cut_cells;
                        std::printf("%s: %s column %d (%d px): %s\n", qPrintable(name),
                                    qPrintable(list->objectName()), c, list->columnWidth(c),
                                    qPrintable(list->text(r, c)));
                    }
        }
    }

    // Every tab but " FERMER", its list shown, then the window closed.
    void shoot() {
        QWidget* w = shown();
        // With no visible window, nothing is saved or closed.
        if (!w) return;
        const QString base = QString::fromStdString(window);
        QTabWidget* tabs = w->findChild<QTabWidget*>();
        if (!tabs) {
            save(w, base);
        } else {
            for (int i = 0; i < tabs->count(); ++i) {
                // Any tab whose text contains FERMER is skipped, leaving a gap in the picture
                // numbers, which follow the tab index from 1.
                if (tabs->tabText(i).contains("FERMER")) continue;
                tabs->setCurrentIndex(i);
                // Lets the chosen tab become current and visible before its buttons are looked up,
                // since only visible buttons are clicked.
                QApplication::processEvents();
                // Every visible, enabled button named Afficher or containing (#F8) is clicked, so
                // the lists are filled in the picture.
                for (QPushButton* b : tabs->widget(i)->findChildren<QPushButton*>())
                    if (b->isVisible() && b->isEnabled() &&
                        (b->text() == "Afficher" || b->text().contains("(#F8)")))
                        b->click();
                save(w, QString("%1-%2").arg(base).arg(i + 1));
            }
        }
        // Closed so that shown() does not pick this window again for the next one in main's list.
        w->close();
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Without an output folder, exits with status 2.
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_shots <folder> [Data folder]\n");
        return 2;
    }
    // The smallest screen the shop's computers have.
    test::OffscreenScreen screen(1366, 768);
    QApplication app(argc, argv);
    // Creates the folder and any missing parents; failures surface later when a picture cannot be
    // written.
    QDir().mkpath(argv[1]);

    // The generated shop's five years end on 31/12/2025.
    set_fixed_clock(argc > 2 ? LocalDateTime{{2025, 12, 31}, 18, 0, 0}
                             : LocalDateTime{{2025, 3, 20}, 10, 0, 0});
    test::TempData data;
    std::unique_ptr<store::Store> given;
    if (argc > 2) {
        // The given store is opened through the temporary data's op; if it cannot be opened the
        // program exits with 1 and takes no pictures. Only the temporary store is seeded.
        given = store::Store::open(data.op(), argv[2]);
        if (!given) return 1;
    } else {
        seed(data.store());
    }
    // From here every window works on the given store if one was opened, else on the seeded one.
    store::Store& db = given ? *given : data.store();
    gui::Session session{db, data.op(), "ADMIN", 0};
    app::ProgramWindows windows;
    Shots shots{argv[1], ""};
    using app::Window;
    // Each window's pictures are named after its pair, as ventes-1.png, ventes-2.png, and so on.
    for (auto [window, name] :
         {std::pair{Window::Tables, "tables"}, std::pair{Window::Sales, "ventes"},
          std::pair{Window::Debit, "prelevements"}, std::pair{Window::Treasury, "tresorerie"},
          std::pair{Window::Journals, "journaux"}, std::pair{Window::Invoice, "facture"},
          std::pair{Window::AccessParameters, "acces"},
          std::pair{Window::InitialBalances, "soldes-initiaux"}}) {
        shots.window = name;
        // shots is captured by reference; it lives in main for the whole run.
        QTimer::singleShot(0, [&shots] { shots.shoot(); });
        windows.open(window, session);
    }
    // The dialogs: login, the quick product form, the installer.
    {
        app::Accounts accounts(db, data.op());
        // The login window is shown and captured directly, without a timer; save's processEvents
        // paints it before the grab. It is destroyed at the end of the block.
        app::LoginWindow login(accounts);
        login.show();
        shots.save(&login, "connexion");
    }
    shots.window = "produit-rapide";
    // Same order as for the windows: shoot is queued before the call that runs the dialog, here
    // for the first seeded product's name.
    QTimer::singleShot(0, [&shots] { shots.shoot(); });
    sales::run_quick_product_dialog(db, data.op(), "REFRIGERATEUR CONDOR 350 L", nullptr);
    {
        test::TempDir home;
        // All three paths point at one temporary folder, removed when the block ends.
        installer::InstallerWindow setup(data.op(), {home.path().string(), home.path().string(),
                                                     home.path().string(), "", {}, {}});
        setup.show();
        shots.save(&setup, "installation");
    }
    // The total of cut cells, cut titles and cut or covered labels found across all pictures.
    std::printf("%d texts cut\n", shots.cut_cells);
    return 0;
}
