#include "app/access_code.h"

#include <sodium.h>

namespace kelmo::app {

namespace {

// Fails only when the system gives no randomness: no hash is then made nor checked.
bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool is_hashed(std::string_view stored) {
    return stored.starts_with(crypto_pwhash_argon2id_STRPREFIX);
}

std::optional<std::string> hash_code(const std::string& code) {
    char out[crypto_pwhash_STRBYTES];
    if (!sodium_ready() ||
        crypto_pwhash_str(out, code.data(), code.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool code_matches(std::string_view stored, const std::string& typed) {
    if (!is_hashed(stored)) return stored == typed;
    const std::string hash(stored);  // NUL-terminated for libsodium
    return sodium_ready() &&
           crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace kelmo::app
