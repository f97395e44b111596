/*
 * Normalizes NumDos values so that zero-padded and plain digit forms compare as one file, and
 * lists the padded texts to look up.
 */
#include "kit/file_number.h"

#include "util/text.h"

namespace kelmo::kit {

std::string file_key(std::string_view numdos) {
    std::string text = trim(numdos);
    if (text.empty()) return text;
    for (char c : text)
        if (c < '0' || c > '9') return text;
    // "000" has no non-zero digit, so its key is "0".
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

std::vector<std::string> file_number_texts(const std::string& key) {
    std::vector<std::string> texts = {key};
    if (key.empty() || key.find_first_not_of("0123456789") != std::string::npos) return texts;
    // For "123" this adds "0123" up to "0000000123", eight texts in all; a key of ten or more
    // digits gets no padded form.
    for (std::string padded = "0" + key; padded.size() <= 10; padded = "0" + padded)
        texts.push_back(padded);
    return texts;
}

}  // namespace kelmo::kit
