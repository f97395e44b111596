// installer: copies the program Kelmov2 and its Data folder from the DataFile folder beside
// it into the folder the operator chooses, and puts its entry on the desktop.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>

#include "gui/catalogue.h"
#include "gui/qt_operator.h"
#include "installer/installer_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setWindowIcon(QIcon(":/installer/installer_icon.png"));
    kelmo::gui::use_french_dialogs(app);
    kelmo::gui::use_application_font();

    kelmo::installer::Installer::Surroundings surroundings;
    surroundings.home = QDir::homePath().toStdString();
    surroundings.desktop =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    surroundings.installer_folder = QCoreApplication::applicationDirPath().toStdString();
    QFile icon(":/pictures/kelmo_icon.png");
    if (icon.open(QIODevice::ReadOnly)) surroundings.program_icon = icon.readAll().toStdString();

    kelmo::gui::QtOperator op;
    kelmo::installer::InstallerWindow window(op, surroundings);
    op.set_parent(&window);
    window.show();
    return app.exec();
}
