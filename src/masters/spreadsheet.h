// Tab-separated text files that the desktop's spreadsheet program opens: written in
// Windows-1252 with CR LF line ends, as such programs expect.
#pragma once

#include <string>
#include <vector>

#include "util/list_rows.h"

namespace kelmo {
class Operator;
}

namespace kelmo::masters {

// Writes "Windows-1252" bytes of a UTF-8 text; characters it lacks become '?'.
std::string to_cp1252(const std::string& utf8);

// Replaces the file at `path` by `lines`, their cells separated by tabs (a tab or line
// break inside a cell becomes a space, so the columns never shift). False when it could
// not be written.
bool write_spreadsheet(const std::string& path, const std::vector<std::vector<std::string>>& lines);

// A list as shown, to the file `name` in `folder`: the line `title`, the columns' titles, then
// every row's cells. Its absolute path; "" when it could not be written (said to `op`).
std::string export_list(Operator& op, const std::string& folder, const std::string& name,
                        const std::vector<std::string>& title,
                        const std::vector<ListColumn>& columns, const std::vector<ListRow>& rows);

}  // namespace kelmo::masters
