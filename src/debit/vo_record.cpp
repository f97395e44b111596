/*
 * Parses the post office's fixed-column VO text into VoRecord values without touching the store.
 * read_vo_file splits the content with split_lines, hands each line to read_vo_record, keeps the
 * lines is_debit accepts, and drops them all unless one has a real date. Columns are counted in
 * characters, not bytes: character_starts maps a line's characters to byte offsets once, and field
 * slices by those offsets, so accented names don't shift the later columns.
 */
#include "debit/vo_record.h"

#include "util/dates.h"
#include "util/numbers.h"
#include "util/text.h"

namespace kelmo::debit {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Byte offsets of the characters of a UTF-8 line (a byte that is not UTF-8 is a character
// of its own), with the line's size at the end.
std::vector<size_t> character_starts(std::string_view line) {
    std::vector<size_t> starts;
    starts.reserve(line.size() + 1);
    size_t i = 0;
    while (i < line.size()) {
        starts.push_back(i);
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the length: 110xxxxx gives 2, 1110xxxx 3, 11110xxx 4; a stray
        // continuation byte or any other lead counts as one character.
        size_t length = c < 0x80           ? 1
                        : (c >> 5) == 0x6  ? 2
                        : (c >> 4) == 0xE  ? 3
                        : (c >> 3) == 0x1E ? 4
                                           : 1;
        // A sequence cut by the end of the line, or whose next bytes are not 10xxxxxx, also counts
        // as one byte, so every byte lands in exactly one character; for "aé" the starts are 0, 1,
        // 3.
        if (i + length > line.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) {
                length = 1;
                break;
            }
        }
        i += length;
    }
    starts.push_back(line.size());
    return starts;
}

// Characters `from` to `from + count - 1` (counted from 1); shortened or empty when the
// line ends before.
std::string_view field(std::string_view line, const std::vector<size_t>& starts, size_t from,
                       size_t count) {
    const size_t chars = starts.size() - 1;
    if (from > chars) return {};
    // On a line of 40 characters the amount field (38, 14) is characters 38 to 40: last is min(40,
    // 51), and the slice runs from starts[37] to starts[40].
    const size_t last = std::min(chars, from - 1 + count);
    return line.substr(starts[from - 1], starts[last] - starts[from - 1]);
}

std::string_view skip_spaces(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

std::string_view leading_digits(std::string_view s) {
    size_t n = 0;
    while (n < s.size() && is_digit(s[n])) ++n;
    return s.substr(0, n);
}

std::string_view without_leading_zeros(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

bool starts_with(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

std::string clean_name(std::string_view name) {
    // Each prefix is tried once, in this order, before trimming: "MR X" gives "X", and so does
    // "MLLE X".
    if (starts_with(name, "MLLE")) name.remove_prefix(4);
    if (starts_with(name, "MR")) name.remove_prefix(2);
    if (starts_with(name, "M.")) name.remove_prefix(2);
    return trim(name);
}

// Whole dinars and up to two decimals after a point or a comma, in hundredths.
long long amount_hundredths(std::string_view amount) {
    std::string_view whole = leading_digits(amount);
    // Beyond the amounts the program holds (13 digits before the point) the line is no
    // debit: totals of such lines could no longer be added.
    if (whole.size() > kAmountDigits) return 0;
    long long value = 0;
    for (char c : whole) value = value * 10 + (c - '0');
    value *= 100;
    std::string_view rest = amount.substr(whole.size());
    if (!rest.empty() && (rest.front() == ',' || rest.front() == '.')) {
        // Only the first two decimals count, a single one as tenths: "1234,5" gives 123450 and
        // "12.345" gives 1234.
        std::string_view decimals = leading_digits(rest.substr(1)).substr(0, 2);
        if (!decimals.empty()) value += (decimals[0] - '0') * 10;
        if (decimals.size() == 2) value += decimals[1] - '0';
    }
    return value;
}

}  // namespace

bool VoRecord::date_ok() const {
    return datevo.size() == 10 && is_valid_date(datevo) && day_number(datevo) >= 0;
}

VoRecord read_vo_record(std::string_view line) {
    const std::vector<size_t> starts = character_starts(line);
    VoRecord r;
    const std::string_view account = field(line, starts, 1, 10);
    std::string_view ccp = without_leading_zeros(leading_digits(skip_spaces(account)));
    r.ccp = ccp.empty() ? "0" : std::string(ccp);
    r.client = clean_name(field(line, starts, 11, 27));
    const std::string_view amount_field = field(line, starts, 38, 14);
    // numbered looks at the raw first characters, while the CCP and the amount are read after
    // skipping spaces.
    r.numbered = !account.empty() && is_digit(account.front()) && !amount_field.empty() &&
                 is_digit(amount_field.front());
    std::string_view amount = skip_spaces(amount_field);
    while (!amount.empty() && amount.front() == '0') amount.remove_prefix(1);
    r.amount_text = trim(amount);
    r.mnt = amount_hundredths(amount);
    r.datevo = std::string(field(line, starts, 52, 10));
    r.cpte = std::string(field(line, starts, 62, 10));
    r.ccc = std::string(field(line, starts, 72, 1));
    r.ref = std::string(field(line, starts, 75, 12));
    return r;
}

std::vector<std::string_view> split_lines(std::string_view content) {
    if (starts_with(content, "\xEF\xBB\xBF")) content.remove_prefix(3);
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < content.size(); ++i) {
        if (content[i] != '\n' && content[i] != '\r') continue;
        lines.push_back(content.substr(start, i - start));
        // A CR followed by LF ends one line, not two; an empty line between two endings is kept as
        // an empty view, but a final ending adds no empty last line.
        if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

VoFile read_vo_file(std::string_view content) {
    VoFile file;
    // A picture or any other binary file holds NUL bytes; a text file never does.
    if (content.find('\0') != std::string_view::npos) return file;
    for (std::string_view line : split_lines(content)) {
        VoRecord r = read_vo_record(line);
        if (!r.is_debit()) continue;
        // Debits with a bad date are kept once any line has a real date, so they reach fvo and are
        // shown marked.
        if (r.date_ok()) file.looks_like_vo = true;
        file.debits.push_back(std::move(r));
    }
    if (!file.looks_like_vo) file.debits.clear();
    return file;
}

std::string ccp_key(std::string_view ccp) {
    return std::string(without_leading_zeros(leading_digits(skip_spaces(ccp))));
}

std::string file_number_of_ref(std::string_view ref) {
    const std::vector<size_t> starts = character_starts(ref);
    return std::string(field(ref, starts, 7, 4));
}

}  // namespace kelmo::debit
