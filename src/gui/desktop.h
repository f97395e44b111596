// Files handed to the desktop: a spreadsheet opened with the program the desktop gives it.
#pragma once

#include <string>

namespace kelmo::gui {

// Opens the file with the desktop's program for it, without waiting for it; a missing
// program is not reported.
void open_with_desktop(const std::string& path);

}  // namespace kelmo::gui
