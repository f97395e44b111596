// The manifest a backup carries first: when it was taken, by which version, a fingerprint
// of the data folder at that moment, each file's size and SHA-256, and the row count of
// every table. One line per fact, "key value ...", readable in any text editor.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "util/dates.h"

struct evp_md_ctx_st;

namespace kelmo::backup {

inline constexpr const char* kManifestName = "manifeste.txt";

struct Manifest {
    struct File {
        std::string name;
        long long size = 0;
        std::string sha256;  // 64 lower-case hex digits
    };
    LocalDateTime taken;
    std::string version;
    std::string fingerprint;
    std::vector<File> files;
    std::vector<std::pair<std::string, long long>> rows;  // table, row count

    std::string text() const;
    // Nothing when the text is not a manifest of this program or misses a field.
    static std::optional<Manifest> parse(std::string_view text);
};

// "12/12/2026" and "18:04" of a backup's time, as the operator reads them.
std::string date_text(const LocalDateTime& t);
std::string time_text(const LocalDateTime& t);

// SHA-256 by OpenSSL's libcrypto, which uses the processor's SHA instructions where it
// has them: several times faster than a portable implementation over a large shop's files.
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(std::string_view bytes);
    std::string hex();  // ends the digest

  private:
    evp_md_ctx_st* context_;
};

std::string sha256_hex(std::string_view bytes);

}  // namespace kelmo::backup
