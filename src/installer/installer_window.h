// The installer's window: the banner, the folder row, the two buttons, the progress bar
// and the status line. It moves the logic's texts to the widgets and routes the clicks.
#pragma once

#include <QWidget>

#include "installer/installer.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace kelmo::installer {

class InstallerWindow : public QWidget {
    Q_OBJECT
  public:
    // `surroundings` without show and wait: the window supplies them (a given wait is kept,
    // so that tests need not sleep).
    InstallerWindow(Operator& op, Installer::Surroundings surroundings, QWidget* parent = nullptr);

    Installer& logic() { return installer_; }
    QLineEdit* folder_field() const { return folder_; }
    QPushButton* choose_button() const { return choose_; }
    QPushButton* install_button() const { return install_; }
    QProgressBar* progress_bar() const { return progress_; }
    QLabel* status_text() const { return status_; }

  signals:
    // The installation is complete: the program ends.
    void finished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    static Installer::Surroundings with_window_hooks(Installer::Surroundings s, InstallerWindow* w);
    void show_form();
    void on_choose();
    void on_install();

    Installer installer_;
    QLineEdit* folder_;
    QPushButton* choose_;
    QPushButton* install_;
    QProgressBar* progress_;
    QLabel* status_;
    bool installing_ = false;
};

}  // namespace kelmo::installer
