// Kelmov2: pictures, data files, fonts, login, then the main window until the session ends.
#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "app/accounts.h"
#include "app/backups.h"
#include "app/dispatch.h"
#include "app/document_routes.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "backup/restore.h"
#include "gui/catalogue.h"
#include "gui/qt_operator.h"
#include "gui/session.h"
#include "print/preview.h"
#include "store/store.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The session ends by "Fin de session" or by closing the main window, never because
    // the login window, the last one open for a moment, has closed.
    app.setQuitOnLastWindowClosed(false);
    app.setWindowIcon(QIcon(":/pictures/kelmo_icon.png"));
    kelmo::gui::use_french_dialogs(app);

    kelmo::gui::load_pictures();
    kelmo::gui::QtOperator op;
    // Every printout opens in the preview, the printer dialog one click away.
    op.set_printer_dialog(
        [&op](QWidget* parent) { return kelmo::print::preview_target(op, parent); });
    kelmo::backup::finish_interrupted_restore("Data");
    auto store = kelmo::store::Store::open(op, "Data");
    if (!store) return 1;
    kelmo::gui::load_screen_fonts();
    kelmo::gui::use_application_font();

    kelmo::gui::Session session{*store, op};
    bool delivered_code = false;
    {
        kelmo::app::Accounts accounts(*store, op);
        kelmo::app::LoginWindow login(accounts);
        auto user = login.run();
        if (!user) return 0;
        session.user = *user;
        delivered_code = accounts.delivered_code_used();
    }

    kelmo::app::ProgramWindows windows;
    kelmo::app::MainWindow main_window(session, windows);
    windows.set_parent(&main_window);
    session.open_document = [&session, &main_window](const kelmo::gui::DocumentRef& doc) {
        kelmo::app::open_document_window(session, &main_window, doc);
    };
    op.set_parent(&main_window);
    // Called as the window closes, still on screen under the progress bar.
    QObject::connect(&main_window, &kelmo::app::MainWindow::ended, &main_window,
                     [&] { kelmo::app::Backups(*store, op).end_of_session(); });
    QObject::connect(&main_window, &kelmo::app::MainWindow::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    main_window.showMaximized();
    // Once the main window shows: a code delivered with the program must be changed.
    if (delivered_code)
        QTimer::singleShot(0, &main_window, [&] {
            if (auto command = kelmo::app::remind_delivered_code(op, session.user))
                main_window.run_command(*command);
        });
    return app.exec();
}
