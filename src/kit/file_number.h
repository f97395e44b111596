// Instalment file numbers (NumDos) as the post office's debits and the instalment tab
// compare them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmo::kit {

// A file number as compared: digits without leading zeros ("0" when all zeros), any other
// text as it stands without its blanks at both ends. "0123" and "123" are one file.
std::string file_key(std::string_view numdos);

// The texts under which a file number of key `key` is stored, for a look-up on the file
// number's index: the key itself and, for digits, the key behind leading zeros up to ten
// characters ("123", "0123", ... "0000000123"), the post office's four among them.
std::vector<std::string> file_number_texts(const std::string& key);

}  // namespace kelmo::kit
