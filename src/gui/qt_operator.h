// The operator reached through Qt's message boxes and file dialogs.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "util/operator.h"

class QCoreApplication;
class QProgressDialog;
class QWidget;

namespace kelmo::gui {

// Qt's own dialogs (printer, files, folders) speak French like the rest of the programs.
void use_french_dialogs(QCoreApplication& app);

class QtOperator : public Operator {
  public:
    explicit QtOperator(QWidget* parent = nullptr);
    void set_parent(QWidget* parent) { parent_ = parent; }

    void message(const std::string& title, const std::string& text) override;
    void show_report(const std::string& title, const std::string& text,
                     const std::function<void()>& print) override;
    bool ask_yes_no(const std::string& title, const std::string& text) override;
    bool ask_yes_no_default_no(const std::string& title, const std::string& text) override;
    Answer ask_yes_no_cancel(const std::string& title, const std::string& text) override;
    int ask_choice(const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons, int default_button = 0) override;
    std::optional<std::string> choose_file(const std::string& title,
                                           const std::string& filter) override;
    std::optional<std::string> choose_file_from(const std::string& title, const std::string& filter,
                                                const std::string& preselected) override;
    std::optional<std::string> choose_save_file(const std::string& title, const std::string& filter,
                                                const std::string& proposed) override;
    std::optional<std::string> choose_folder(const std::string& title,
                                             const std::string& start) override;
    void waiting(bool on) override;
    void progress(const std::string& title, long long done, long long total) override;

    // The printer dialog lives with the print back ends (a layer above this one), so the
    // program hands it in at start-up: op.set_printer_dialog(print::show_printer_dialog).
    using PrinterDialog = std::function<std::unique_ptr<PrintTarget>(QWidget* parent)>;
    void set_printer_dialog(PrinterDialog dialog) { printer_dialog_ = std::move(dialog); }
    std::unique_ptr<PrintTarget> choose_printer() override;

    ~QtOperator() override;

  private:
    QWidget* parent_;
    std::unique_ptr<QProgressDialog> progress_;
    QElapsedTimer progress_clock_;
    PrinterDialog printer_dialog_;
};

}  // namespace kelmo::gui
