// Access codes as Fparam keeps them: a salted, slow Argon2id hash (libsodium's
// crypto_pwhash_str, interactive limits), so that a copy of DbParam.db gives no code away.
// Rows written by older versions or by another program still hold the code as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmo::app {

// The stored value is such a hash (rather than a code kept as text).
bool is_hashed(std::string_view stored);

// The hash to store for `code`; nothing when the hash could not be made (out of memory).
std::optional<std::string> hash_code(const std::string& code);

// The typed code is the stored one: checked against a hash, or compared as exact text with
// a plain stored code (an empty one, an account without code, matches an empty field).
bool code_matches(std::string_view stored, const std::string& typed);

}  // namespace kelmo::app
