// An operator for tests: records every box shown and gives the answers the test queued.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/operator.h"

namespace kelmo::test {

struct Shown {
    // "message", "report", "yes_no", "yes_no_cancel", "choice", "file", "save", "folder",
    // "printer" ("save": the name proposed in `text`)
    std::string kind;
    std::string title;
    std::string text;
    bool operator==(const Shown&) const = default;
};

class ScriptedOperator : public Operator {
public:
    void message(const std::string& title, const std::string& text) override;
    void show_report(const std::string& title, const std::string& text,
                     const std::function<void()>& print) override;
    bool ask_yes_no(const std::string& title, const std::string& text) override;
    Answer ask_yes_no_cancel(const std::string& title, const std::string& text) override;
    int ask_choice(const std::string& title, const std::string& text,
                   const std::vector<std::string>& buttons, int default_button = 0) override;
    std::optional<std::string> choose_file(const std::string& title,
                                           const std::string& filter) override;
    std::optional<std::string> choose_save_file(const std::string& title, const std::string& filter,
                                                const std::string& proposed) override;
    std::optional<std::string> choose_folder(const std::string& title,
                                             const std::string& start) override;
    std::unique_ptr<PrintTarget> choose_printer() override;

    // Answers given in order. A question with no answer queued is a box the test did not
    // expect: it fails the test (and is answered No). Choices with none queued get nothing
    // (cancelled).
    std::deque<Answer> answers;
    // Buttons pressed in the boxes with buttons of their own (their index), in order; the
    // texts of the last such box's buttons. None queued fails the test like a question.
    std::deque<int> pressed;
    std::vector<std::string> last_buttons;
    int last_default = -1;  // the button Return would have pressed
    std::deque<std::optional<std::string>> choices;
    // Printers "chosen" in the printer dialog, in order (a null entry, or none queued, is a
    // cancelled dialog). Tests queue a recorder from src/print here.
    std::deque<std::unique_ptr<PrintTarget>> printers;
    // For each report shown, in order, whether "Imprimer" is pressed before OK (none
    // queued: OK at once).
    std::deque<bool> report_prints;

    std::vector<Shown> shown;

    // Texts of the boxes shown, in order.
    std::vector<std::string> texts() const;
    // Text of the last box, "" when none was shown.
    std::string last() const;
    void clear() { shown.clear(); }

private:
    void unscripted() const;  // fails the test
    Answer next_answer();
    std::optional<std::string> next_choice();
};

}  // namespace kelmo::test
