/*
 * Hands job indexes to between one and four worker threads through a shared atomic counter. The
 * calling thread polls the count of running workers and calls meanwhile.
 */
#include "util/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace kelmo {

void run_in_parallel(size_t count, const std::function<void(size_t)>& job,
                     const std::function<void()>& meanwhile) {
    std::atomic<size_t> next{0};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<unsigned> running{threads};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (size_t i; (i = next++) < count;) job(i);
            --running;
        });
    while (running > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (meanwhile) meanwhile();
    }
    // Joining before return keeps next, running and job, which the workers capture by reference,
    // alive for them.
    for (std::thread& worker : workers) worker.join();
}

}  // namespace kelmo
