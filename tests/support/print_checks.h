// Checks on what a printout drew, read from the recorder (src/print/recorder.h): texts are
// measured by the recorder's own rule, half the em height of their font per character.
#pragma once

#include <string>
#include <vector>

#include "print/recorder.h"

namespace kelmo::test {

// The width of a recorded text.
int recorded_width(const print::Recording& rec, const print::Call& text);

// Every pair of texts drawn on one row (same page, same y) whose extents overlap, each as
// "\"a\" over \"b\" at y"; empty when none do.
std::vector<std::string> overlapping_texts(const print::Recording& rec);

// The text drawn on `page` at height y that ends at `end` (x + width), "" when none.
std::string text_ending_at(const print::Recording& rec, int y, int end, int page = 0);

}  // namespace kelmo::test
