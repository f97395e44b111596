/*
 * Writes a one-screen description of the given size at 96 dpi into its own temporary folder. It
 * then points Qt's offscreen platform at that file through QT_QPA_PLATFORM, replacing any value
 * already set.
 */
#include "support/offscreen_screen.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace kelmo::test {

OffscreenScreen::OffscreenScreen(int width, int height) {
    const std::string config = (dir_.path() / "screen.json").string();
    std::ofstream(config) << R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": )" << width
                          << R"(, "height": )" << height << R"(, "logicalDpi": 96}]})";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
}

}  // namespace kelmo::test
