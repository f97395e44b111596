/*
 * Implements the test operator. Every box first appends a Shown record of its kind, title and
 * text, then takes its reply from the front of the matching queue the test filled. Questions with
 * an empty queue are reported as unscripted and answered No or -1. File, folder and printer
 * choices with an empty queue return nothing, and a report with no queued entry closes without
 * printing. Recording comes before reading the queue, so unscripted() can name the box that had no
 * answer.
 */
#include "support/scripted_operator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace kelmo::test {

void ScriptedOperator::message(const std::string& title, const std::string& text) {
    shown.push_back({"message", title, text});
}

void ScriptedOperator::show_report(const std::string& title, const std::string& text,
                                   const std::function<void()>& print) {
    shown.push_back({"report", title, text});
    // With no entry queued, the report is just closed and print is not called.
    if (report_prints.empty()) return;
    const bool press = report_prints.front();
    report_prints.pop_front();
    // The entry is used up even when no print callback was passed; in that case a queued true does
    // nothing.
    if (press && print) print();
}

bool ScriptedOperator::ask_yes_no(const std::string& title, const std::string& text) {
    shown.push_back({"yes_no", title, text});
    return next_answer() == Answer::Yes;
}

Answer ScriptedOperator::ask_yes_no_cancel(const std::string& title, const std::string& text) {
    shown.push_back({"yes_no_cancel", title, text});
    return next_answer();
}

int ScriptedOperator::ask_choice(const std::string& title, const std::string& text,
                                 const std::vector<std::string>& buttons, int default_button) {
    shown.push_back({"choice", title, text});
    // These are kept even when the queue is empty, so a test can still check the buttons that were
    // offered.
    last_buttons = buttons;
    last_default = default_button;
    if (pressed.empty()) {
        unscripted();
        // -1 is no button index, so a caller that checks the index treats it as nothing pressed.
        return -1;
    }
    const int p = pressed.front();
    pressed.pop_front();
    return p;
}

std::optional<std::string> ScriptedOperator::choose_file(const std::string& title,
                                                         const std::string& filter) {
    shown.push_back({"file", title, filter});
    return next_choice();
}

std::optional<std::string> ScriptedOperator::choose_save_file(const std::string& title,
                                                             const std::string&,
                                                             const std::string& proposed) {
    // The filter is not recorded; the proposed name takes the text field.
    shown.push_back({"save", title, proposed});
    return next_choice();
}

std::optional<std::string> ScriptedOperator::choose_folder(const std::string& title,
                                                           const std::string& start) {
    shown.push_back({"folder", title, start});
    return next_choice();
}

std::unique_ptr<PrintTarget> ScriptedOperator::choose_printer() {
    shown.push_back({"printer", "", ""});
    // An empty queue gives null, like a cancelled dialog; a queued null is returned as it is.
    if (printers.empty()) return nullptr;
    auto p = std::move(printers.front());
    printers.pop_front();
    return p;
}

std::vector<std::string> ScriptedOperator::texts() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.text);
    return out;
}

std::string ScriptedOperator::last() const { return shown.empty() ? "" : shown.back().text; }

void ScriptedOperator::unscripted() const {
    // This is only called right after a box has been recorded, so shown is never empty here.
    const std::string what =
        "question nobody scripted: \"" + shown.back().title + "\" / \"" + shown.back().text + "\"";
    // current_test_info is null outside a running Google Test, where ADD_FAILURE would fail
    // nothing, so the message goes to stderr and the process aborts.
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE() << what;
    } else {  // a Qt Test: nothing else would fail it
        std::cerr << what << "\n";
        std::abort();
    }
}

Answer ScriptedOperator::next_answer() {
    if (answers.empty()) {
        unscripted();
        return Answer::No;
    }
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> ScriptedOperator::next_choice() {
    // A queued nullopt is a cancelled choice, and it is used up like any other entry.
    if (choices.empty()) return std::nullopt;
    auto c = choices.front();
    choices.pop_front();
    return c;
}

}  // namespace kelmo::test
