// What the lists of every working tab share: plain rows, the totals row that ends a list
// of amounts, and the markers of the header rows that documents keep beside their lines.
#pragma once

#include <string>
#include <vector>

#include "util/list_rows.h"

namespace kelmo::kit {

// Product code of the header row of a cash sale (Fblc) or a purchase receipt (FBr).
inline constexpr const char* kHeaderRowCode = "9999";
// Product code of the header row of an invoice (facv).
inline constexpr const char* kInvoiceHeaderCode = "999";

// The totals row: its caption in the first cell and its colours.
inline constexpr const char* kTotalsCaption = "   TOTAUX";
inline constexpr Rgb kTotalsBack{112, 128, 144};  // slate grey
inline constexpr Rgb kTotalsFront{255, 255, 255};

// A plain list row of the given cells.
inline ListRow make_row(std::vector<std::string> cells) {
    ListRow row;
    row.cells = std::move(cells);
    return row;
}

// A totals row of the given cells (the caption is the caller's first cell).
inline ListRow totals_row(std::vector<std::string> cells) {
    ListRow row = make_row(std::move(cells));
    row.background = kTotalsBack;
    row.foreground = kTotalsFront;
    return row;
}

}  // namespace kelmo::kit
