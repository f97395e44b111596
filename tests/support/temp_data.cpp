#include "support/temp_data.h"

#include <cstdlib>
#include <stdexcept>

#include "store/schema.h"

namespace kelmo::test {

namespace {
// Memory-backed when the machine has it: every commit syncs, and the tests commit a lot.
std::filesystem::path temp_root() {
    std::error_code ec;
    if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
}  // namespace

TempDir::TempDir() {
    std::string pattern = (temp_root() / "kelmo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TempData::TempData(int busy_timeout_ms) {
    store::create_data_folder(folder());
    store_ = store::Store::open(op_, folder(), busy_timeout_ms);
    if (!store_) throw std::runtime_error("cannot open " + folder());
}

}  // namespace kelmo::test
