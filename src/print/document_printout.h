// The document printout pattern shared by the delivery notes, the receipt note and the
// invoice: a title block under the letterhead, the document's lines in a framed table that
// continues on further pages under a repeated column header, then the totals and figures
// after the last line (on a page of their own when they do not fit under it). Qt-free; the
// printout draws what its tab shows (its fields and the rows of its line list).
//
//     DocumentPrintout note;
//     note.columns_cm = {1.2, 3.5, 13.5, 15, 17.5, 20};
//     note.title_block = [&](Page& page, int y) { ...; return table_top; };
//     note.column_header = [&](Page& page, int top) { ...; return header_bottom; };
//     note.draw_line = [&](Page& page, int y, const ListRow& row) { ... };
//     note.totals_height = [&](Page& page) { return cm_to_y(page, 3); };
//     note.totals = [&](Page& page, int table_bottom) { ... };
//     run_print_job(op, refusal, [&](Page& page) { draw_document(page, note, lines); });
#pragma once

#include <functional>
#include <vector>

#include "print/page.h"
#include "util/list_rows.h"

namespace kelmo::print {

struct DocumentPrintout {
    // Boundaries of the table's columns, left edge to right edge.
    std::vector<float> columns_cm;
    // The first page under the letterhead (already drawn): the title block from y = 4 cm;
    // returns the y of the table's top.
    std::function<int(Page&, int y)> title_block;
    // The column header from `top`; returns the y of its bottom line. Lines start 0.4 cm
    // below it.
    std::function<int(Page&, int top)> column_header;
    // One line of the document at y.
    std::function<void(Page&, int y, const ListRow&)> draw_line;
    float line_step_cm = 0.6f;
    // Where the table starts again on a continuation page.
    float continuation_top_cm = 1.5f;
    // The letterhead image (the invoice has its own).
    int letterhead = 98;
    // The block drawn after the table and its height, kept together on one page.
    std::function<int(Page&)> totals_height;
    std::function<void(Page&, int table_bottom)> totals;
};

// Draws the document on a job already started: letterhead, title block, lines with their
// page breaks (before the bottom limit of the list printouts), table frames, totals.
void draw_document(Page& page, const DocumentPrintout& printout, const std::vector<ListRow>& lines);

}  // namespace kelmo::print
