// Every command number: the window it opens and the selected entry it gives.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "app/dispatcher.h"
#include "support/temp_data.h"

using kelmo::app::dispatch_command;
using kelmo::app::main_menu;
using kelmo::app::Outcome;
using kelmo::app::Window;

namespace {

// Records each window that dispatch asks to open, together with the session's selected entry at
// the moment of the call, so a test can check both the window and the entry dispatch set before
// opening it.
struct Recorder : kelmo::app::WindowOpener {
    void open(Window window, kelmo::gui::Session& session) override {
        opened.push_back({window, session.selected_entry});
    }
    // One pair per open call, in call order; an empty vector means dispatch opened nothing.
    std::vector<std::pair<Window, int>> opened;
};

}  // namespace

TEST(Dispatch, EveryRangeOpensItsWindowOnTheSelectedEntry) {
    kelmo::test::TempData data;
    kelmo::gui::Session session{data.store(), data.op()};
    struct Range {
        int first, last;
        Window window;
    };
    // Each range maps consecutive command numbers to one window, and the entry is the offset from
    // the range's first number: command 12 in 10..16 opens Sales on entry 2, and 40..45 gives
    // Journals entries 0 to 5.
    const Range ranges[] = {{1, 3, Window::Tables},
                            {10, 16, Window::Sales},
                            {22, 24, Window::Debit},
                            {30, 36, Window::Treasury},
                            {40, 45, Window::Journals},
                            {50, 51, Window::Invoice},
                            {61, 62, Window::AccessParameters}};
    for (const Range& r : ranges) {
        for (int n = r.first; n <= r.last; ++n) {
            // A fresh opener for each command, so the size check counts only this command's call.
            Recorder opener;
            EXPECT_EQ(dispatch_command(n, session, opener), Outcome::Continue);
            ASSERT_EQ(opener.opened.size(), 1u) << n;
            EXPECT_EQ(opener.opened[0].first, r.window) << n;
            EXPECT_EQ(opener.opened[0].second, n - r.first) << n;
            // The session is shared by every command in the loop, so this shows that dispatch
            // overwrites selected_entry each time.
            EXPECT_EQ(session.selected_entry, n - r.first);
        }
    }
}

TEST(Dispatch, InitialBalancesBackupAndRestoreKeepTheSelectedEntry) {
    kelmo::test::TempData data;
    kelmo::gui::Session session{data.store(), data.op()};
    Recorder opener;
    dispatch_command(15, session, opener);  // "Mouvement produit"
    EXPECT_EQ(session.selected_entry, 5);
    // Commands 63 to 65 lie outside every range, so they open their window on the entry left by
    // the last ranged command instead of setting one: 15 - 10 = 5 here.
    for (const auto& [command, window] :
         {std::pair{63, Window::InitialBalances}, std::pair{64, Window::Backup},
          std::pair{65, Window::Restore}}) {
        // Clearing keeps index 0 on this command's call.
        opener.opened.clear();
        EXPECT_EQ(dispatch_command(command, session, opener), Outcome::Continue);
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0], std::make_pair(window, 5)) << command;
    }
}

TEST(Dispatch, EndOfSessionAndCommandsThatDoNothing) {
    kelmo::test::TempData data;
    kelmo::gui::Session session{data.store(), data.op()};
    // A nonzero entry, so the last check shows that ending the session and ignored numbers both
    // leave it untouched.
    session.selected_entry = 4;
    Recorder opener;
    EXPECT_EQ(dispatch_command(99, session, opener), Outcome::EndSession);
    EXPECT_EQ(dispatch_command(119, session, opener), Outcome::EndSession);
    // Numbers just outside each range, the gaps between ranges, neighbours of the two
    // session-ending numbers, and a negative number all return Continue and open nothing.
    for (int n : {0, 4, 9, 17, 21, 25, 29, 37, 46, 52, 60, 66, 98, 100, 101, 118, 120, -1})
        EXPECT_EQ(dispatch_command(n, session, opener), Outcome::Continue) << n;
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(session.selected_entry, 4);
}

TEST(Menu, ItemsAreUniqueAndEveryOneIsDispatched) {
    kelmo::test::TempData data;
    kelmo::gui::Session session{data.store(), data.op()};
    std::set<int> seen;
    for (const auto& menu : main_menu()) {
        for (const auto& item : menu.items) {
            // Separators carry no command; every other item's number must be new to the set and
            // must either open exactly one window or end the session.
            if (item.separator()) continue;
            EXPECT_TRUE(seen.insert(item.command).second) << item.command;
            Recorder opener;
            Outcome outcome = dispatch_command(item.command, session, opener);
            EXPECT_TRUE(opener.opened.size() == 1 || outcome == Outcome::EndSession) << item.text;
        }
    }
    // The menus hold 33 non-separator items, all with distinct numbers.
    EXPECT_EQ(seen.size(), 33u);
}

TEST(Toolbar, FillerButtons) {
    // 21 icons of 32 pixels: 672. Fillers run while the width stays below inner - 50.
    EXPECT_EQ(kelmo::app::filler_button_count(672, 32, 1366), 21);  // 672 + 21*32 = 1344
    // At inner 722 the limit is 672, equal to the icon width, so no filler is added; at 723 the
    // limit is 673, one filler brings the width to 704, and the loop stops.
    EXPECT_EQ(kelmo::app::filler_button_count(672, 32, 722), 0);    // exactly inner - 50
    EXPECT_EQ(kelmo::app::filler_button_count(672, 32, 723), 1);
    EXPECT_EQ(kelmo::app::filler_button_count(672, 32, 600), 0);  // narrower than the icons
    // A zero-width filler is expected to give a count of zero, since adding one could never raise
    // the width toward the limit.
    EXPECT_EQ(kelmo::app::filler_button_count(672, 0, 1366), 0);
}
