/*
 * Converts centimetres to device pixels, builds the numbered print fonts and offers small drawing
 * helpers for a Page: the letterhead picture, right-aligned or right-limited text, and table
 * frames. It also splits UTF-8 text into characters. The font table is built once into a static,
 * and load_print_fonts creates each font on the page under its number.
 */
#include "print/layout.h"

#include <algorithm>
#include <cmath>

namespace kelmo::print {

long long round_half_even(double v) {
    double lower = std::floor(v);
    double diff = v - lower;
    long long n = static_cast<long long>(lower);
    if (diff > 0.5) return n + 1;
    if (diff < 0.5) return n;
    return (n % 2 == 0) ? n : n + 1;
}

int cm_to_pixels(float cm, int device_pixels, double page_cm) {
    // For example, 2480 pixels across a 21 cm page give about 118.1 pixels per cm, so 1 cm rounds
    // to 118.
    double per_cm = static_cast<double>(device_pixels) / page_cm;
    return static_cast<int>(round_half_even(static_cast<double>(cm) * per_cm));
}

const std::vector<PrintFontDef>& print_font_table() {
    // The lambda runs once, on the first call, and later calls return the same table.
    static const std::vector<PrintFontDef> table = [] {
        std::vector<PrintFontDef> t;
        t.push_back({36, "Calibri", 0.25f, false});
        // Ten sizes from 0.18 to 0.27 cm for each of four faces.
        const char* faces[] = {"arial", "Verdana", "Calibri", "Candara"};
        // Numbers 40–49 use arial, 50–59 Verdana, 60–69 Calibri and 70–79 Candara, with heights
        // 0.18 to 0.27 cm as i goes from 0 to 9; number 46 takes the face "Arial".
        for (int f = 0; f < 4; ++f) {
            for (int i = 0; i < 10; ++i) {
                int number = 40 + 10 * f + i;
                const char* face = number == 46 ? "Arial" : faces[f];
                t.push_back({number, face, static_cast<float>(18 + i) / 100.0f, false});
            }
        }
        t.push_back({80, "Calibri", 0.32f, true});
        t.push_back({81, "Verdana", 0.24f, true});
        t.push_back({82, "Calibri", 0.27f, true});
        t.push_back({83, "Verdana", 0.22f, true});
        t.push_back({84, "Calibri", 0.24f, true});
        t.push_back({85, "Calibri", 0.34f, true});
        t.push_back({86, "Calibri", 0.28f, true});
        t.push_back({87, "arial", 0.40f, true});
        t.push_back({88, "verdana", 0.27f, true});
        t.push_back({89, "verdana", 0.32f, true});
        t.push_back({90, "Calibri", 0.22f, true});
        return t;
    }();
    return table;
}

FontSpec print_font_spec(const Page& page, const PrintFontDef& def) {
    int dpi = page.screen_logical_dpi();
    // A zero or negative DPI falls back to 96.
    if (dpi <= 0) dpi = 96;
    FontSpec font;
    font.face = def.face;
    font.nominal = cm_to_y(page, def.height_cm);
    // Rounded to nearest like a Windows MulDiv: halves away from zero.
    font.em_height = static_cast<int>(std::llround(static_cast<double>(font.nominal) * dpi / 72.0));
    font.bold = def.bold;
    // Proof quality follows the bold flag.
    font.proof_quality = def.bold;
    return font;
}

void load_print_fonts(Page& page) {
    for (const PrintFontDef& def : print_font_table()) {
        page.create_font(def.number, print_font_spec(page, def));
    }
}

void draw_letterhead(Page& page, int image) {
    page.picture(image, cm_to_x(page, 1), cm_to_y(page, 0.2f), cm_to_x(page, 19.4f),
                 cm_to_y(page, 3));
}

std::vector<std::string> utf8_characters(const std::string& text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4.
        // A stray continuation byte or any other byte counts as one; for example, 0xC3 0xA9 gives
        // one two-byte character.
        size_t len = c < 0x80           ? 1
                     : (c >> 5) == 0x6  ? 2
                     : (c >> 4) == 0xE  ? 3
                     : (c >> 3) == 0x1E ? 4
                                        : 1;
        // A sequence cut off by the end of the text, or one with a byte that is not 10xxxxxx, is
        // split off one byte at a time.
        if (i + len > text.size()) len = 1;
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                len = 1;
                break;
            }
        }
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

void draw_right_aligned(Page& page, const std::string& text, int right_edge, int y, float inset_cm,
                        float pitch_cm) {
    if (text.empty()) return;
    // Never closer than a millimetre to the boundary, whose rule it would touch.
    const int end = std::min(right_edge - cm_to_x(page, inset_cm) + cm_to_x(page, pitch_cm),
                             right_edge - cm_to_x(page, kRightClearanceCm));
    page.text(end - page.text_width(text), y, text);
}

void draw_text_within(Page& page, int x, int y, int right_limit, const std::string& text) {
    if (text.empty()) return;
    // Moved left only as far as needed to end at right_limit; a text wider than the space may
    // start left of x.
    page.text(std::min(x, right_limit - page.text_width(text)), y, text);
}

void draw_table_frame(Page& page, const std::vector<int>& columns, int table_top, int header_bottom,
                      int y) {
    if (columns.empty()) return;
    page.set_draw_colour(kBlack);
    // Vertical rules at every column position, from table_top down to y; the three horizontal
    // rules then run from the first column position to the last.
    for (int x : columns) page.line(x, table_top, x, y);
    const int left = columns.front();
    const int right = columns.back();
    page.line(left, table_top, right, table_top);
    page.line(left, header_bottom, right, header_bottom);
    page.line(left, y, right, y);
}

}  // namespace kelmo::print
