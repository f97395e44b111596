#include "util/collate.h"

#include <cstdint>
#include <string>

namespace kelmo {

namespace {

// Next code point of `s` from `i` (advanced); an invalid byte is taken as itself.
char32_t next_code_point(std::string_view s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto continuation = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto b = static_cast<unsigned char>(s[i + k]);
        return (b & 0xC0) == 0x80 ? (b & 0x3F) : -1;
    };
    if (b0 >= 0xC2 && b0 < 0xE0) {
        const int c1 = continuation(1);
        if (c1 >= 0) {
            i += 2;
            return (char32_t(b0 & 0x1F) << 6) | char32_t(c1);
        }
    } else if (b0 >= 0xE0 && b0 < 0xF0) {
        const int c1 = continuation(1), c2 = continuation(2);
        if (c1 >= 0 && c2 >= 0) {
            i += 3;
            return (char32_t(b0 & 0x0F) << 12) | (char32_t(c1) << 6) | char32_t(c2);
        }
    }
    ++i;
    return b0;
}

// The base letter (upper case) of a Latin letter with or without its accent; 0 for the
// ligatures, which expand to two letters.
char32_t base_letter(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c < 0xC0 || c > 0x17F) return c;
    static const char kLatin1[] =
        "AAAAAA\0CEEEEIIII"   // C0-CF (Æ expands)
        "DNOOOOO\0OUUUUYTS"   // D0-DF (× stays)
        "AAAAAA\0CEEEEIIII"   // E0-EF (æ expands)
        "DNOOOOO\0OUUUUYTY";  // F0-FF (÷ stays)
    if (c <= 0xFF) {
        const char base = kLatin1[c - 0xC0];
        if (c == 0xC6 || c == 0xE6) return 0;  // Æ æ
        return base ? char32_t(base) : c;
    }
    if (c == 0x152 || c == 0x153) return 0;  // Œ œ
    if (c == 0x178) return 'Y';
    return c;
}

struct Keys {
    std::u32string primary;    // base letters
    std::u32string secondary;  // code points, accents kept, capitals folded
};

Keys keys_of(std::string_view s) {
    Keys k;
    k.primary.reserve(s.size());
    k.secondary.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char32_t c = next_code_point(s, i);
        const char32_t base = base_letter(c);
        if (base == 0) {  // ligatures: Æ as AE, Œ as OE
            k.primary += (c == 0xC6 || c == 0xE6) ? U'A' : U'O';
            k.primary += U'E';
        } else {
            k.primary += base;
        }
        k.secondary += (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    }
    return k;
}

int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

}  // namespace

int collate_french(std::string_view a, std::string_view b) {
    const Keys ka = keys_of(a), kb = keys_of(b);
    if (int c = ka.primary.compare(kb.primary)) return sign(c);
    if (int c = ka.secondary.compare(kb.secondary)) return sign(c);
    return sign(a.compare(b));
}

}  // namespace kelmo
