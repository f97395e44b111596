/*
 * Writes and reads the manifest text, and computes SHA-256 digests through OpenSSL. text() writes
 * the fixed first line, then the date, version and fingerprint, then one "fichier" line per file
 * and one "lignes" line per table. parse() reads those keys back in any order after the first line
 * and refuses the whole text on an unknown key, a wrong word count, a malformed or negative
 * number, or a digest that is not 64 lower-case hex digits. Sha256 holds one digest context: add()
 * may be called any number of times, then hex() ends the digest.
 */
#include "backup/manifest.h"

#include <openssl/evp.h>

#include <charconv>
#include <cstdio>
#include <sstream>

namespace kelmo::backup {

namespace {

constexpr std::string_view kFirstLine = "Kelmov2 sauvegarde 1";

std::string two(int n) {
    char out[8];
    std::snprintf(out, sizeof out, "%02d", n);
    return out;
}

// Only a whole non-negative integer passes: "12a", "-3" and "" give nothing, and so does a value
// past the range of long long.
std::optional<long long> number(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

bool is_sha256(std::string_view text) {
    if (text.size() != 64) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Splits on single spaces and drops empty pieces, so "a  b " gives the two words "a" and "b".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at < line.size()) {
        const size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) out.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

}  // namespace

std::string date_text(const LocalDateTime& t) {
    return format_date(t.date);
}

std::string time_text(const LocalDateTime& t) {
    return two(t.hour) + ":" + two(t.minute);
}

std::string Manifest::text() const {
    std::ostringstream out;
    out << kFirstLine << "\n";
    out << "date " << taken.date.year << "-" << two(taken.date.month) << "-" << two(taken.date.day)
        << " " << two(taken.hour) << ":" << two(taken.minute) << ":" << two(taken.second) << "\n";
    out << "version " << version << "\n";
    out << "empreinte " << fingerprint << "\n";
    for (const File& f : files)
        out << "fichier " << f.name << " " << f.size << " " << f.sha256 << "\n";
    for (const auto& [table, count] : rows) out << "lignes " << table << " " << count << "\n";
    return out.str();
}

std::optional<Manifest> Manifest::parse(std::string_view text) {
    Manifest m;
    bool first = true, dated = false;
    size_t at = 0;
    while (at < text.size()) {
        // A last line without "\n" is still read: find returns npos, and min clamps it to the
        // text's end.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The first line must equal kFirstLine exactly before any key is looked at; any other text
        // is not a manifest of this program.
        if (first) {
            if (line != kFirstLine) return std::nullopt;
            first = false;
            continue;
        }
        const auto w = words(line);
        if (w.empty()) continue;
        if (w[0] == "date" && w.size() == 3) {
            int y, mo, d, h, mi, s;
            const std::string when = std::string(w[1]) + " " + std::string(w[2]);
            if (std::sscanf(when.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
                return std::nullopt;
            m.taken = {{y, mo, d}, h, mi, s};
            dated = true;
        } else if (w[0] == "version" && w.size() == 2) {
            m.version = w[1];
        } else if (w[0] == "empreinte" && w.size() == 2) {
            m.fingerprint = w[1];
        } else if (w[0] == "fichier" && w.size() == 4) {
            const auto size = number(w[2]);
            if (!size || !is_sha256(w[3])) return std::nullopt;
            m.files.push_back({std::string(w[1]), *size, std::string(w[3])});
        } else if (w[0] == "lignes" && w.size() == 3) {
            const auto count = number(w[2]);
            if (!count) return std::nullopt;
            m.rows.emplace_back(std::string(w[1]), *count);
        } else {
            return std::nullopt;
        }
    }
    // Empty text leaves first true. A manifest without a date line or without any file line is
    // refused, while version, fingerprint and rows may be missing.
    if (first || !dated || m.files.empty()) return std::nullopt;
    return m;
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
    EVP_DigestInit_ex(context_, EVP_sha256(), nullptr);
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(context_);
}

void Sha256::add(std::string_view bytes) {
    EVP_DigestUpdate(context_, bytes.data(), bytes.size());
}

std::string Sha256::hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(context_, digest, &size);
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // Each byte gives two digits, high half first: 0x3f becomes "3f". SHA-256's 32 bytes thus
        // give the 64 digits that is_sha256 expects.
        out += kDigits[digest[i] >> 4];
        out += kDigits[digest[i] & 15];
    }
    return out;
}

std::string sha256_hex(std::string_view bytes) {
    Sha256 sha;
    sha.add(bytes);
    return sha.hex();
}

}  // namespace kelmo::backup
