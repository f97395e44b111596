// The post office's VO file: one executed (or rejected) debit per line, in fixed columns
// counted in characters from 1. Reading it is pure text work, kept apart from the store so
// that any file, however malformed, can be read without harm.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmo::debit {

struct VoRecord {
    std::string ccp;          // digits of the account number, no leading zeros ("0" if none)
    std::string client;       // holder's name, prefixes MLLE / MR / M. and spaces removed
    std::string amount_text;  // the amount field without its leading zeros, as written
    long long mnt = 0;        // the amount in hundredths (up to two decimals kept)
    std::string datevo;       // as read
    std::string cpte;         // account debited, as read
    std::string ccc;          // "0" for an executed debit
    std::string ref;          // reference; characters 7 to 10 are the file number

    bool numbered = false;  // the account and amount fields both begin with a digit

    // A line whose account or amount field does not begin with a digit (title, blank,
    // totals line, even one whose amount is padded with spaces), whose amount is not above
    // zero or beyond 13 digits before the point is no debit.
    bool is_debit() const { return numbered && mnt > 0; }
    // The date is a real "dd/mm/yyyy" date: only such debits can be applied.
    bool date_ok() const;
};

// The fields of one line (without its line ending).
VoRecord read_vo_record(std::string_view line);

// The lines of a whole file, whatever their ending (LF, CR LF or CR); a UTF-8 byte-order
// mark at the start is dropped.
std::vector<std::string_view> split_lines(std::string_view content);

struct VoFile {
    std::vector<VoRecord> debits;  // the debit lines, in file order
    // False for a file that can't be a VO file: binary content, or not one debit line
    // with a real date.
    bool looks_like_vo = false;
};
VoFile read_vo_file(std::string_view content);

// Account and file numbers compare as digits without their leading zeros: "0004025817"
// and "4025817" are one account. The leading digits of the text (spaces before them
// skipped), zeros dropped; "" when there are no digits or only zeros.
std::string ccp_key(std::string_view ccp);

// The file number carried by a reference: its characters 7 to 10.
std::string file_number_of_ref(std::string_view ref);

}  // namespace kelmo::debit
