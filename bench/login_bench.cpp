// What the operator waits for at the login and at a code change, now that Fparam holds
// Argon2id hashes made with libsodium's interactive limits: a login with a hashed code and
// the hash of a new code.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "app/access_code.h"
#include "app/accounts.h"
#include "shop_data.h"
#include "store/schema.h"
#include "store/store.h"

using namespace kelmo;
namespace fs = std::filesystem;

namespace {

struct SmallData {
    SmallData() {
        folder = fs::temp_directory_path() / ("kelmo-login-bench-" + std::to_string(::getpid()));
        store::create_data_folder(folder.string());
        data = store::Store::open(op, folder.string());
        app::Accounts(*data, op).fill_users_and_create_defaults();
    }
    ~SmallData() {
        data.reset();
        fs::remove_all(folder);
    }
    fs::path folder;
    bench::QuietOperator op;
    std::unique_ptr<store::Store> data;
};

void BM_LoginWithHashedCode(benchmark::State& state) {
    static SmallData accounts;
    app::Accounts check(*accounts.data, accounts.op);
    for (auto _ : state)
        if (check.login_check("ADMIN", "580471") != app::LoginResult::Admitted)
            state.SkipWithError("refused");
}
BENCHMARK(BM_LoginWithHashedCode)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HashOfANewCode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(app::hash_code("4321"));
}
BENCHMARK(BM_HashOfANewCode)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
