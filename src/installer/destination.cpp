/*
 * Turns the folder the user types or picks into the installation folder, and writes the desktop
 * entry that launches the installed program. normalise_destination expands "~", requires an
 * absolute path, normalises it lexically, and appends the product folder unless it is already the
 * last component; default_destination applies the same rules to the home folder. desktop_entry
 * quotes the program path for the Exec key and then escapes each value as a desktop entry string.
 */
#include "installer/destination.h"

#include <filesystem>

#include "util/text.h"

namespace kelmo::installer {

namespace {

// A value of type string in a desktop entry: backslashes and control characters escaped.
std::string entry_string(std::string_view value) {
    std::string out;
    for (char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// One argument of an Exec line: double-quoted, with the characters that stay special
// inside the quotes escaped, and '%' doubled so that it is not read as a field code.
std::string exec_argument(std::string_view argument) {
    std::string out = "\"";
    for (char c : argument) {
        // Inside double quotes, a preceding backslash keeps these four characters literal. A '%'
        // is written twice, so "50%" becomes "50%%".
        if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
        out += c;
        if (c == '%') out += '%';
    }
    return out + "\"";
}

}  // namespace

std::string default_destination(const std::string& home) {
    // An empty home falls back to "/", which gives the product folder directly under the root.
    return *normalise_destination(home.empty() ? std::string("/") : home, home);
}

std::optional<std::string> normalise_destination(std::string_view text, const std::string& home) {
    std::string p = trim(text);
    // Only "~" alone, or a text starting with "~/", is expanded. With home "/home/a", "~/docs"
    // becomes "/home/a//docs", and the doubled slash is removed by the normalisation below.
    if (p == "~" || p.starts_with("~/")) p = home + "/" + p.substr(1);
    if (p.empty() || p.front() != '/') return std::nullopt;
    // Resolves "." and ".." by text alone without touching the disk: "/opt/x/../y/" becomes
    // "/opt/y/", and its trailing slash is then dropped.
    p = std::filesystem::path(p).lexically_normal().string();
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    // A folder already named after the product is returned as it is, so it is never nested twice.
    if (std::filesystem::path(p).filename() == kProductFolder) return p;
    // Only the root "/" still ends with a slash at this point.
    if (p.back() != '/') p += '/';
    return p + std::string(kProductFolder);
}

// exec_argument turns a quote into \" and entry_string then doubles the backslash, so a quote in
// the path is stored as \\" in the file.
std::string desktop_entry(const std::string& folder) {
    const std::string program = folder + "/" + std::string(kProductFolder);
    const std::string icon = folder + "/" + std::string(kIconFile);
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Version=1.0\n"
           "Name=" +
           std::string(kProductFolder) +
           "\n"
           "Comment=" +
           std::string(kDescription) +
           "\n"
           "Exec=" +
           entry_string(exec_argument(program)) +
           "\n"
           "Path=" +
           entry_string(folder) +
           "\n"
           "Icon=" +
           entry_string(icon) +
           "\n"
           "Terminal=false\n"
           "Categories=Office;Finance;\n";
}

}  // namespace kelmo::installer
