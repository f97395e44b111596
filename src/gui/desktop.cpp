/*
 * Starts xdg-open on the path as a detached process, its output and errors sent to the null device
 * so nothing of it reaches the program's terminal.
 */
#include "gui/desktop.h"

#include <QProcess>

#include "gui/widgets.h"

namespace kelmo::gui {

void open_with_desktop(const std::string& path) {
    QProcess process;
    process.setProgram("xdg-open");
    process.setArguments({qs(path)});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

}  // namespace kelmo::gui
