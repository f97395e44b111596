// A printer chosen by the operator, as the logic sees it: something that starts print jobs.
//
// The operator's printer choice (Operator::choose_printer) hands one of these to a printout,
// which starts its job on it and draws on the pages it returns. The page interface and the
// back ends (system printer, PDF file, recorder for tests) belong to the print layer
// (src/print/page.h); util only names the page type so that the operator can pass a printer
// along without depending on how printing is done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kelmo {

namespace print {
class Page;
}

// What became of a job that its target drew itself (PrintTarget::draw_job).
enum class JobEnd { Sent, Cancelled, Refused };

class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    // Starts a print job named `job_name` and returns its drawing surface, positioned on the
    // first page; null when the job or its drawing cannot be started.
    virtual std::unique_ptr<print::Page> start_job(const std::string& job_name) = 0;

    // A target that shows a job before it goes anywhere (a preview) draws it itself, as often
    // as it needs: for the screen, then again for the printer or file chosen there. It takes
    // the whole job here: `draw` draws all of it on a page of a job just started, `document`
    // names it for a file ("Facture-12"). Other targets answer nothing and the job is drawn
    // once on the page of start_job.
    virtual std::optional<JobEnd> draw_job(const std::string& job_name, const std::string& document,
                                           const std::function<void(print::Page&)>& draw) {
        return std::nullopt;
    }
};

}  // namespace kelmo
