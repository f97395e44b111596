// The program killed at any instant while it adds lines, validates, writes a calendar or
// cancels: afterwards every sale is whole or absent and every stored stock is the stock by
// sums. A child process works on the Data folder and is killed at a random instant.
#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/sales_worker.h"
#include "support/temp_data.h"

namespace kelmo::test {
namespace {

TEST(InstalmentCrash, KilledAtAnyInstantLeavesWholeSalesAndTrueStock) {
    TempData data;
    add_worker_products(data.folder());
    std::mt19937 random(20261213);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) sell_until_killed(data.folder(), random());
        usleep(2000 + random() % 40000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";
        expect_whole_sales(data.folder(), "after round " + std::to_string(round));
    }
}

}  // namespace
}  // namespace kelmo::test
