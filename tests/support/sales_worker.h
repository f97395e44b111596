// Another program selling on instalments: a child process that adds lines, validates,
// writes calendars and cancels in a loop until it is killed, and the checks that every
// sale a folder holds is whole and every stored stock is the stock by sums.
#pragma once

#include <optional>
#include <string>

#include "util/operator.h"

namespace kelmo::test {

// An operator that says yes and keeps quiet (a child process has nobody to ask).
class YesOperator : public Operator {
  public:
    void message(const std::string&, const std::string&) override {}
    bool ask_yes_no(const std::string&, const std::string&) override { return true; }
    Answer ask_yes_no_cancel(const std::string&, const std::string&) override {
        return Answer::Yes;
    }
    std::optional<std::string> choose_file(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::string> choose_folder(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

inline constexpr int kWorkerProducts = 6;

// Adds the products the worker sells, P0 to P5, with a large initial stock.
void add_worker_products(const std::string& folder);

// Sells, validates, writes calendars and cancels until it is killed.
[[noreturn]] void sell_until_killed(const std::string& folder, unsigned seed);

// Every sale of the folder has its lines, every calendar is whole and every stored stock
// equals the stock by sums; `when` names the moment in the failures.
void expect_whole_sales(const std::string& folder, const std::string& when);

}  // namespace kelmo::test
