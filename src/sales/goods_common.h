// Small helpers shared by the cash-sale and receipt logic files.
#pragma once

#include <string>

#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::sales::detail {

inline constexpr const char* kNumberRefusal = "Le n° de bon est incorrect !";

// The header row of a document found by its number: "+" keeps SQLite from walking the
// product-code index through every header row instead of the few rows of one number.
inline constexpr const char* kHeaderOnly = "+codeprod=9999";

}  // namespace kelmo::sales::detail
