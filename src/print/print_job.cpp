/*
 * Runs one printout from its check to a finished job, and builds file names for printouts.
 * run_print_job shows the refusal if there is one, asks the operator for a target, then hands the
 * target the whole job to draw; when the target declines, it starts a single Page and draws the
 * job itself.
 */
#include "print/print_job.h"

#include <string_view>

#include "print/layout.h"
#include "util/print_target.h"

namespace kelmo::print {

PrintOutcome run_print_job(Operator& op, const std::string& refusal,
                           const std::function<void(Page&)>& draw, const std::string& document) {
    if (!refusal.empty()) {
        op.message("Erreur", refusal);
        return PrintOutcome::Refused;
    }
    std::unique_ptr<PrintTarget> printer = op.choose_printer();
    if (!printer) return PrintOutcome::Cancelled;
    // Fonts are loaded inside the callback, so each Page a target creates, including every preview
    // redraw, gets its own fonts before drawing.
    const auto whole = [&draw](Page& page) {
        load_print_fonts(page);
        draw(page);
    };
    // An empty result means the target does not draw whole jobs itself; the job then runs once
    // through start_job.
    if (const std::optional<JobEnd> end = printer->draw_job(kJobName, document, whole)) {
        switch (*end) {
            case JobEnd::Sent: return PrintOutcome::Printed;
            case JobEnd::Cancelled: return PrintOutcome::Cancelled;
            case JobEnd::Refused: return PrintOutcome::JobRefused;
        }
    }
    std::unique_ptr<Page> page = printer->start_job(kJobName);
    if (!page) return PrintOutcome::JobRefused;
    // The page ends its job when destroyed, so an exception from drawing still ends it.
    whole(*page);
    page->end_job();
    return PrintOutcome::Printed;
}

std::string document_name(const std::vector<std::string>& parts) {
    std::string name;
    for (const std::string& part : parts) {
        // Example: " a/b-" becomes "-a-b-" and then "a-b" after trimming, and a part made only of
        // such characters is dropped.
        std::string clean;
        for (char c : part)
            clean += std::string_view("/\\:*?\"<>| \t").find(c) == std::string_view::npos ? c : '-';
        while (!clean.empty() && clean.front() == '-') clean.erase(clean.begin());
        while (!clean.empty() && clean.back() == '-') clean.pop_back();
        if (clean.empty()) continue;
        if (!name.empty()) name += '-';
        name += clean;
    }
    return name;
}

}  // namespace kelmo::print
