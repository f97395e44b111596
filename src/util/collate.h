// The order of names and designations as a French reader expects it: accented letters sort
// with their letter (ÉCRAN before TÉLÉVISEUR), small letters with capitals; texts equal in
// letters are then ordered by their accents and, last, by their bytes, so the order is total.
#pragma once

#include <string>
#include <string_view>

namespace kelmo {

// Negative, zero or positive, as a before b, equal, after. UTF-8 in; bytes that are not
// UTF-8 compare as themselves.
int collate_french(std::string_view a, std::string_view b);

// Bytes that sort, compared as bytes (memcmp), in the order of collate_french: long lists
// compute each text's key once and sort the keys.
std::string french_sort_key(std::string_view text);

}  // namespace kelmo
