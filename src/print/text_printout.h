// A report of text lines (what an operation did, line by line) printed under the
// letterhead: its title, then the lines one under the other, continued on further pages
// under the title again. Qt-free.
#pragma once

#include <string>
#include <vector>

#include "print/page.h"
#include "print/print_job.h"
#include "util/operator.h"

namespace kelmo::print {

// Draws the report on a job already started.
void draw_text_report(Page& page, const std::string& title, const std::vector<std::string>& lines);

// The whole printout: "Il n'y a rien à imprimer ! " for no lines, printer dialog, job.
PrintOutcome print_text_report(Operator& op, const std::string& title,
                               const std::vector<std::string>& lines);

}  // namespace kelmo::print
