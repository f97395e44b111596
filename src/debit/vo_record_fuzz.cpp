// libFuzzer target: any bytes at all read as a VO file without a crash, an overflow or
// undefined behaviour, and every debit read keeps the reader's promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "debit/vo_record.h"
#include "kit/file_number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const kelmo::debit::VoFile file = kelmo::debit::read_vo_file(content);
    for (const kelmo::debit::VoRecord& r : file.debits) {
        if (r.mnt <= 0 || r.ccp.empty()) std::abort();
        if (r.ccp.size() > 1 && r.ccp.front() == '0') std::abort();
        (void)kelmo::kit::file_key(kelmo::debit::file_number_of_ref(r.ref));
        (void)kelmo::debit::ccp_key(r.ccp);
    }
    for (std::string_view line : kelmo::debit::split_lines(content)) {
        if (line.find('\n') != std::string_view::npos || line.find('\r') != std::string_view::npos)
            std::abort();
    }
    return 0;
}
