/*
 * Checks that window_for maps each journal kind code to the window its documents open in: three
 * kinds go to Sales, three to Treasury, and an empty code or an unknown one such as BRS gives
 * None.
 */
#include "app/document_routes.h"

#include <gtest/gtest.h>

namespace kelmo::app {
namespace {

TEST(DocumentRoutes, JournalKindsOpenTheirWindow) {
    const std::pair<const char*, DocumentWindow> cases[] = {
        {"BLF", DocumentWindow::Sales},   {"BLC", DocumentWindow::Sales},
        {"BR", DocumentWindow::Sales},    {"CC", DocumentWindow::Treasury},
        {"VR", DocumentWindow::Treasury}, {"VE", DocumentWindow::Treasury},
        {"", DocumentWindow::None},       {"BRS", DocumentWindow::None}};
    for (const auto& [kind, window] : cases) EXPECT_EQ(window_for(kind), window) << kind;
}

}  // namespace
}  // namespace kelmo::app
