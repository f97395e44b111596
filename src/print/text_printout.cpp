/*
 * Prints a list of text lines as a one-column list, so that the list printer handles page breaks.
 * The page header it installs repeats the title on every page.
 */
#include "print/text_printout.h"

#include "print/layout.h"
#include "print/list_printout.h"

namespace kelmo::print {

namespace {

// One single-cell row per line, in the same order.
std::vector<ListRow> rows_of(const std::vector<std::string>& lines) {
    std::vector<ListRow> rows;
    rows.reserve(lines.size());
    for (const std::string& line : lines) rows.push_back(ListRow{{line}});
    return rows;
}

}  // namespace

void draw_text_report(Page& page, const std::string& title, const std::vector<std::string>& lines) {
    ListPrintout report;
    // Captures the title by reference, which holds because the report lives only while draw_list
    // runs. The title uses font 80 and moves the row position 1.2 cm down.
    report.page_header = [&title](Page& p, PrintState& s) {
        start_page_header(p, s, {});  // no table: no frame
        p.select_font(80);
        p.text(cm_to_x(p, 1.2f), s.y, title);
        s.y += cm_to_y(p, 1.2f);
    };
    report.cells = {{0, 1.2f}};
    report.row_font = 54;
    report.row_step_cm = 0.5f;
    draw_list(page, report, rows_of(lines));
}

PrintOutcome print_text_report(Operator& op, const std::string& title,
                               const std::vector<std::string>& lines) {
    // An empty refusal text means there is something to print.
    return run_print_job(op, lines.empty() ? kNothingToPrint : "",
                         [&](Page& page) { draw_text_report(page, title, lines); });
}

}  // namespace kelmo::print
