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

// Code points as three bytes, most significant first, and a zero unit after the last: the
// bytes compare as the code point strings do, a shorter text first.
void append_units(std::string& out, const std::u32string& code_points) {
    for (char32_t c : code_points) {
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    out.append(3, '\0');
}

}  // namespace

std::string french_sort_key(std::string_view text) {
    const Keys k = keys_of(text);
    std::string key;
    key.reserve(6 * text.size() + 6 + text.size());
    append_units(key, k.primary);
    append_units(key, k.secondary);
    key.append(text);
    return key;
}

int collate_french(std::string_view a, std::string_view b) {
    const int c = french_sort_key(a).compare(french_sort_key(b));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace kelmo
