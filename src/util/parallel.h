// Long work split over the processor's cores while the calling thread keeps the window
// drawn (a progress bar): jobs that share nothing, run to their end before it returns.
#pragma once

#include <cstddef>
#include <functional>

namespace kelmo {

// Runs job(0) to job(count - 1), in that order of start, on up to four threads, and calls
// `meanwhile` every twenty milliseconds on the calling thread until all have ended.
void run_in_parallel(size_t count, const std::function<void(size_t)>& job,
                     const std::function<void()>& meanwhile);

}  // namespace kelmo
