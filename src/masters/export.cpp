// The products export: a tab-separated "inventaire.xls" that the desktop's spreadsheet
// program opens, written in Windows-1252 with CR LF line ends as such programs expect.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "masters/products.h"
#include "masters/spreadsheet.h"
#include "util/operator.h"

namespace kelmo::masters {

namespace {

// Windows-1252 bytes 0x80-0x9F and the characters they stand for (0 = unassigned).
constexpr char32_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF are the same bytes in Windows-1252; the others are
// searched among the assigned entries of the 0x80-0x9F table, and any other character, the C1
// controls included, becomes '?'.
char to_byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string to_cp1252(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        // The lead byte gives the sequence length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4;
        // a continuation byte or any other lead gives 0.
        int length = b < 0x80           ? 1
                     : (b >> 5) == 0x6  ? 2
                     : (b >> 4) == 0xE  ? 3
                     : (b >> 3) == 0x1E ? 4
                                        : 0;
        if (length == 0 || i + length > utf8.size()) {
            out += '?';  // not UTF-8: one byte at a time
            ++i;
            continue;
        }
        // Example: "é" is C3 A9; C3 gives length 2 and keeps C3 & 0x1F = 0x03, then (0x03 << 6) |
        // 0x29 = 0xE9, which to_byte writes as the byte 0xE9.
        char32_t c = length == 1 ? b : b & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid) {
            out += '?';
            // Only the lead byte is skipped; the bytes after it are read afresh, each stray
            // continuation byte giving another '?'.
            ++i;
            continue;
        }
        out += to_byte(c);
        i += length;
    }
    return out;
}

bool write_spreadsheet(const std::string& path,
                       const std::vector<std::vector<std::string>>& lines) {
    std::string text;
    for (const std::vector<std::string>& line : lines) {
        for (size_t i = 0; i < line.size(); ++i) {
            if (i > 0) text += '\t';
            // Tabs and line ends inside a cell become spaces, so each cell stays in its column and
            // each row on its line.
            for (char c : line[i]) text += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
        }
        text += "\r\n";
    }
    // Binary mode keeps the CR LF as written; trunc replaces an earlier export.
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file << to_cp1252(text);
    file.close();
    // The stream state after close: false when the file could not be opened or written.
    return static_cast<bool>(file);
}

std::string export_list(Operator& op, const std::string& folder, const std::string& name,
                        const std::vector<std::string>& title,
                        const std::vector<ListColumn>& columns, const std::vector<ListRow>& rows) {
    const std::filesystem::path path = std::filesystem::path(folder) / name;
    // The title row comes first, then the column titles, then each row's cells as shown.
    std::vector<std::vector<std::string>> lines = {title};
    std::vector<std::string> titles;
    for (const ListColumn& c : columns) titles.push_back(c.title);
    lines.push_back(titles);
    for (const ListRow& row : rows) lines.push_back(row.cells);
    if (!write_spreadsheet(path.string(), lines)) {
        op.message("Erreur", "Impossible d'écrire le fichier " + path.string() + " !");
        return "";
    }
    // The absolute path on success; an empty text means the write failed and the message was
    // shown.
    return std::filesystem::absolute(path).string();
}

std::string ProductsTab::export_products(const std::string& folder, const Opener& open_file) {
    const std::filesystem::path path = std::filesystem::path(folder) / "inventaire.xls";
    std::vector<std::vector<std::string>> lines = {
        {"Code", "Marque", "Référence", "Désignation du produit", "Qté INV."}};
    for (const ListRow& row : rows_) lines.push_back({row.cell(0), row.cell(1), row.cell(2)});
    if (!write_spreadsheet(path.string(), lines)) {
        op_.message("Erreur", "Impossible d'écrire le fichier " + path.string() + " !");
        return "";
    }
    const std::string written = std::filesystem::absolute(path).string();
    // The file is opened only when an opener was given and the write succeeded.
    if (open_file) open_file(written);
    return written;
}

}  // namespace kelmo::masters
