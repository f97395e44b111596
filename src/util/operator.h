// The operator: the person at the keyboard, reached through message boxes and dialogs.
// Logic classes talk to this interface only, so tests can script every answer; the Qt
// implementation lives with the widgets.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/print_target.h"

namespace kelmo {

enum class Answer { Yes, No, Cancel };

class Operator {
  public:
    virtual ~Operator() = default;

    // An OK box with the given title ("Erreur", "Confirmation", "Info", ...).
    virtual void message(const std::string& title, const std::string& text) = 0;

    // A long report (many lines, such as what an operation did line by line) in a box that
    // fits the screen and scrolls, with OK and, when `print` is given, "Imprimer", which
    // prints it and leaves the box open. Operators without such a box show a message.
    virtual void show_report(const std::string& title, const std::string& text,
                             const std::function<void()>& print = {}) {
        message(title, text);
    }

    // Yes/No question; true for Yes.
    virtual bool ask_yes_no(const std::string& title, const std::string& text) = 0;

    // The same question with No as the default answer (Return answers No): for questions
    // whose Yes overwrites or removes stored data.
    virtual bool ask_yes_no_default_no(const std::string& title, const std::string& text) {
        return ask_yes_no(title, text);
    }

    // Yes/No/Cancel question.
    virtual Answer ask_yes_no_cancel(const std::string& title, const std::string& text) = 0;

    // A question answered by one of `buttons`, whose texts say what each does: the index
    // of the button pressed, -1 when the box is closed without one. Return presses
    // `default_button`; Escape the last one. Operators without such boxes ask Yes/No, Yes
    // being the first button.
    virtual int ask_choice(const std::string& title, const std::string& text,
                           const std::vector<std::string>& buttons, int default_button = 0) {
        return ask_yes_no(title, text) ? 0 : 1;
    }

    // A file to open; `filter` in Qt's form ("Fichiers texte (*.txt);;Tous (*)").
    // Empty when the operator cancels.
    virtual std::optional<std::string> choose_file(const std::string& title,
                                                   const std::string& filter) = 0;
    // The same, with the file `preselected` of the working folder selected at first.
    virtual std::optional<std::string> choose_file_from(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& preselected) {
        return choose_file(title, filter);
    }

    // A file to write, `proposed` (a file name) offered at first; empty when the operator
    // cancels.
    virtual std::optional<std::string> choose_save_file(const std::string& title,
                                                        const std::string& filter,
                                                        const std::string& proposed) {
        return std::nullopt;
    }

    // A folder; empty when the operator cancels.
    virtual std::optional<std::string> choose_folder(const std::string& title,
                                                     const std::string& start) = 0;

    // A statement waits for a data file that another program holds: the window shows that
    // it is busy (a wait cursor) from waiting(true) until waiting(false).
    virtual void waiting(bool on) {}

    // A long task's progress bar titled `title`: `done` of `total`, shown from the first
    // call and closed when `done` reaches `total`. The window keeps being drawn meanwhile.
    virtual void progress(const std::string& title, long long done, long long total) {}

    // The printer-selection dialog: the printer chosen, or null when the operator cancels
    // (the printout then stops without a word). Operators that cannot print say "cancelled".
    virtual std::unique_ptr<PrintTarget> choose_printer() { return nullptr; }
};

}  // namespace kelmo
