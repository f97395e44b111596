// Tab-separated text files that the desktop's spreadsheet program opens: written in
// Windows-1252 with CR LF line ends, as such programs expect.
#pragma once

#include <string>
#include <vector>

namespace kelmo::masters {

// Writes "Windows-1252" bytes of a UTF-8 text; characters it lacks become '?'.
std::string to_cp1252(const std::string& utf8);

// Replaces the file at `path` by `lines`, their cells separated by tabs (a tab or line
// break inside a cell becomes a space, so the columns never shift). False when it could
// not be written.
bool write_spreadsheet(const std::string& path, const std::vector<std::vector<std::string>>& lines);

}  // namespace kelmo::masters
