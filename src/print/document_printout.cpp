/*
 * Lays out a DocumentPrintout on a print job: letterhead and title block, then the lines, with a
 * page break whenever the next line would pass the bottom limit, then the optional totals block.
 */
#include "print/document_printout.h"

#include "print/layout.h"

namespace kelmo::print {

void draw_document(Page& page, const DocumentPrintout& p, const std::vector<ListRow>& lines) {
    std::vector<int> columns;
    // Boundaries are converted to page x once for every frame drawn.
    for (float cm : p.columns_cm) columns.push_back(cm_to_x(page, cm));
    page.set_draw_colour(kBlack);
    draw_letterhead(page, p.letterhead);
    int table_top = p.title_block(page, cm_to_y(page, 4));
    int header_bottom = p.column_header(page, table_top);
    int y = header_bottom + cm_to_y(page, 0.4f);
    const int step = cm_to_y(page, p.line_step_cm);
    const int bottom = bottom_limit(page);
    for (const ListRow& line : lines) {
        // The break comes before a line that would not fit, so every line drawn has its whole step
        // above the bottom limit.
        if (y + step > bottom) {
            // Close this page's part of the table and go on under a new header.
            draw_table_frame(page, columns, table_top, header_bottom, y);
            page.new_page();
            table_top = cm_to_y(page, p.continuation_top_cm);
            header_bottom = p.column_header(page, table_top);
            y = header_bottom + cm_to_y(page, 0.4f);
        }
        p.draw_line(page, y, line);
        y += step;
    }
    // The last frame closes just under the last line drawn.
    draw_table_frame(page, columns, table_top, header_bottom, y);
    if (!p.totals) return;
    // Without totals_height, the totals are drawn straight under the table, however close to the
    // bottom.
    if (p.totals_height && y + p.totals_height(page) > bottom) {
        page.new_page();
        // On a new page the totals start at the continuation top, with no table above them.
        y = cm_to_y(page, p.continuation_top_cm);
    }
    p.totals(page, y);
}

}  // namespace kelmo::print
