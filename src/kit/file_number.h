// Instalment file numbers (NumDos) as the post office's debits and the instalment tab
// compare them.
#pragma once

#include <string>
#include <string_view>

namespace kelmo::kit {

// A file number as compared: digits without leading zeros ("0" when all zeros), any other
// text as it stands without its blanks at both ends. "0123" and "123" are one file.
std::string file_key(std::string_view numdos);

}  // namespace kelmo::kit
