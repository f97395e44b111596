/*
 * Measures recorded text calls and compares their extents. overlapping_texts checks every pair of
 * non-empty texts on one row, and text_ending_at finds a text by its right edge, both through
 * recorded_width.
 */
#include "support/print_checks.h"

#include "print/layout.h"

namespace kelmo::test {

using print::Call;

int recorded_width(const print::Recording& rec, const Call& text) {
    // The fallback is 10 per character when the recording has no such font. Characters are counted
    // as UTF-8 characters, not bytes: "Prêt" in a font of em height 24 measures 12 × 4 = 48.
    int per_char = 10;
    if (auto font = rec.font(text.font)) per_char = font->em_height / 2;
    return per_char * static_cast<int>(print::utf8_characters(text.text).size());
}

std::vector<std::string> overlapping_texts(const print::Recording& rec) {
    std::vector<const Call*> texts;
    for (const Call& c : rec.calls)
        if (c.kind == Call::Text && !c.text.empty()) texts.push_back(&c);
    std::vector<std::string> out;
    for (size_t i = 0; i < texts.size(); ++i) {
        const Call& a = *texts[i];
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Call& b = *texts[j];
            if (a.page != b.page || a.y != b.y) continue;
            // The extents are half-open: a text at x 0 of width 60 and one at x 60 only touch, and
            // are not reported.
            if (a.x < b.x + recorded_width(rec, b) && b.x < a.x + recorded_width(rec, a))
                out.push_back("\"" + a.text + "\" over \"" + b.text + "\" at " +
                              std::to_string(a.y));
        }
    }
    return out;
}

std::string text_ending_at(const print::Recording& rec, int y, int end, int page) {
    for (const Call& c : rec.calls)
        if (c.kind == Call::Text && c.page == page && c.y == y &&
            c.x + recorded_width(rec, c) == end)
            return c.text;
    return "";
}

}  // namespace kelmo::test
