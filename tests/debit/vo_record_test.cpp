// The VO record layout: fixed character columns, name prefixes, leading zeros, amounts with
// centimes, lines that are no debit, and every line ending.
#include <gtest/gtest.h>

#include "debit/vo_record.h"
#include "debit_fixture.h"
#include "kit/file_number.h"

namespace kelmo::debit {
namespace {

using test::vo_line;

// One line of the fixed layout: 10 characters of account, 27 of name, 14 of amount, 10 of date, 10
// of cpte, 1 of ccc, 2 spaces and 12 of ref, 86 characters in all.
TEST(VoRecord, LineOfTheLayoutGivesEveryField) {
    const std::string line =
        "0004025817"
        "MR  CLIENT A               "
        "00000000012500"
        "15/03/2025"
        "5061728394"
        "0"
        "  "
        "A00000000001";
    // The assertion also shows what vo_line puts into cpte, ccc and ref when they are not given.
    ASSERT_EQ(line, vo_line("0004025817", "MR  CLIENT A", "00000000012500", "15/03/2025"));
    VoRecord r = read_vo_record(line);
    // Leading zeros are dropped from the account: "0004025817" gives "4025817".
    EXPECT_EQ(r.ccp, "4025817");
    EXPECT_EQ(r.client, "CLIENT A");
    EXPECT_EQ(r.amount_text, "12500");
    // mnt is in hundredths, so "00000000012500" gives 1250000, while amount_text keeps "12500".
    EXPECT_EQ(r.mnt, 1250000);
    EXPECT_EQ(r.datevo, "15/03/2025");
    EXPECT_EQ(r.cpte, "5061728394");
    EXPECT_EQ(r.ccc, "0");
    EXPECT_EQ(r.ref, "A00000000001");
    EXPECT_TRUE(r.date_ok());
}

TEST(VoRecord, NamePrefixesAndAmounts) {
    struct Case {
        std::string name_field, name;
    };
    // "MR  ", "MLLE " and "M. " are removed, but "MME" stays. " MR ZED" keeps its MR because the
    // field does not start with it, and loses only the space. "MRABET" becomes "ABET", so MR is
    // removed even without a space after it.
    for (const Case& c : std::vector<Case>{{"MR  DUPONT", "DUPONT"},
                                           {"MLLE BENALI", "BENALI"},
                                           {"M. KACI", "KACI"},
                                           {"MME SAIDI", "MME SAIDI"},
                                           {" MR ZED", "MR ZED"},
                                           {"MRABET", "ABET"},
                                           {"ÉLODIE CHÉRIF", "ÉLODIE CHÉRIF"}}) {
        EXPECT_EQ(read_vo_record(vo_line("1", c.name_field, "100", "01/01/2025")).client, c.name)
            << c.name_field;
    }
    // The accented name takes 27 characters, not bytes: the amount still starts at 38.
    EXPECT_EQ(read_vo_record(vo_line("1", "ÉLODIE CHÉRIF", "100", "01/01/2025")).mnt, 10000);

    struct Amount {
        std::string field;
        long long mnt;
    };
    // "12500,50" and "12500.5" both give 1250050, so one digit after the separator counts as tens
    // of centimes. Text gives 0, and leading spaces are skipped ("1200" gives 120000). Thirteen
    // nines behind a zero are kept, while fourteen nines read as 0.
    for (const Amount& a : std::vector<Amount>{{"00000012500,50", 1250050},
                                               {"00000012500.5", 1250050},
                                               {"00000000000000", 0},
                                               {"MONTANT", 0},
                                               {"     1200", 120000},
                                               {"09999999999999", 999999999999900},
                                               {"99999999999999", 0}}) {
        EXPECT_EQ(read_vo_record(vo_line("1", "X", a.field, "01/01/2025")).mnt, a.mnt) << a.field;
    }
}

TEST(VoRecord, AccountsAboveTheIntegerRangeKeepTheirDigits) {
    EXPECT_EQ(read_vo_record(vo_line("9876543210", "X", "100", "01/01/2025")).ccp, "9876543210");
    // An account field with no digits gives "0" rather than an empty ccp.
    EXPECT_EQ(read_vo_record(vo_line("TITRE", "X", "100", "01/01/2025")).ccp, "0");
    EXPECT_EQ(ccp_key("0009876543210"), "9876543210");
    // ccp_key trims, drops leading zeros and stops at the first space, so the trailing " 45" is
    // ignored. All zeros give an empty key, where kit::file_key gives "0" and keeps non-digit keys
    // as they are.
    EXPECT_EQ(ccp_key(" 0004025817 45"), "4025817");
    EXPECT_EQ(ccp_key("0000"), "");
    EXPECT_EQ(ccp_key(""), "");
    EXPECT_EQ(kit::file_key("0123"), "123");
    EXPECT_EQ(kit::file_key(" 123 "), "123");
    EXPECT_EQ(kit::file_key("0000"), "0");
    EXPECT_EQ(kit::file_key("A12"), "A12");
    EXPECT_EQ(file_number_of_ref("REF0000123X9"), "0123");
    // A ref too short for its number gives an empty file number instead of failing.
    EXPECT_EQ(file_number_of_ref("REF00"), "");
}

// A totals or title line is no debit, whatever digits follow the spaces of its fields.
TEST(VoRecord, AccountOrAmountNotBeginningWithADigitIsNoDebit) {
    struct Case {
        std::string account, name, amount;
        bool debit;
    };
    for (const Case& c : std::vector<Case>{{"0004025817", "A", "00000000037500", true},
                                           {"", "T O T A L", "   37500", false},
                                           {"T O T A L", "", "00000000037500", false},
                                           {"   4025817", "A", "00000000037500", false},
                                           {"0004025817", "A", " 0000000037500", false},
                                           {"0004025817", "A", "", false}}) {
        EXPECT_EQ(read_vo_record(vo_line(c.account, c.name, c.amount, "15/03/2025")).is_debit(),
                  c.debit)
            << "[" << c.account << "] [" << c.amount << "]";
    }
}

TEST(VoRecord, ShortLinesGiveShortFields) {
    // Cut at 66 characters: 10 + 27 + 14 + 10 = 61 leaves five characters of cpte ("50617"), and
    // ccc and ref lie past the end, so they read empty.
    VoRecord r = read_vo_record(vo_line("4025817", "X", "500", "15/03/2025").substr(0, 66));
    EXPECT_EQ(r.mnt, 50000);
    EXPECT_EQ(r.cpte, "50617");
    EXPECT_EQ(r.ccc, "");
    EXPECT_EQ(r.ref, "");
    // Five characters fill part of the account ("40"), but with no amount the line is no debit.
    EXPECT_EQ(read_vo_record("00040").ccp, "40");
    EXPECT_FALSE(read_vo_record("00040").is_debit());
}

TEST(VoFile, EveryLineEndingTitleAndTotalsLinesSkipped) {
    const std::string a = vo_line("0004025817", "MR  CLIENT A", "00000000012500", "15/03/2025");
    const std::string b = vo_line("9876543210", "MME B", "00000000000700", "15/03/2025");
    const std::string c = vo_line("12", "M. C", "00000000000300", "15/03/2025");
    // The title and the totals line below must be skipped in every ending, as must the blank line
    // and the three bytes that open the content.
    const std::string title = "N° CCP    NOM                        MONTANT       DATE";
    // The totals line has empty account and amount fields, with its figure written after the date
    // field.
    const std::string total = vo_line("", "TOTAL", "", "") + "        13500";
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        const std::string content =
            "\xEF\xBB\xBF" + title + end + a + end + b + end + "" + end + c + end + total + end;
        VoFile f = read_vo_file(content);
        ASSERT_TRUE(f.looks_like_vo);
        ASSERT_EQ(f.debits.size(), 3u);
        EXPECT_EQ(f.debits[0].ccp, "4025817");
        EXPECT_EQ(f.debits[1].ccp, "9876543210");
        // "M. C" loses its prefix like any other debit's name.
        EXPECT_EQ(f.debits[2].client, "C");
    }
    // The last line needs no ending; lines of different endings mix.
    VoFile mixed = read_vo_file(a + "\r" + b + "\n" + c);
    EXPECT_EQ(mixed.debits.size(), 3u);
}

TEST(VoFile, FilesThatAreNoVoFile) {
    const std::string debit = vo_line("1", "X", "100", "15/03/2025");
    // Empty content, a binary header followed by a valid debit, and semicolon-separated lines are
    // all refused.
    EXPECT_FALSE(read_vo_file("").looks_like_vo);
    EXPECT_FALSE(
        read_vo_file(std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11) + debit).looks_like_vo);
    EXPECT_FALSE(read_vo_file("4025817;CLIENT A;12500;15/03/2025\n").looks_like_vo);
    // Amounts in place but no date anywhere: not the layout.
    EXPECT_FALSE(read_vo_file(vo_line("1", "X", "100", "XXXXXXXXXX")).looks_like_vo);
    // One real debit is enough; a debit with a wrong date is kept, to be shown.
    VoFile f = read_vo_file(debit + "\n" + vo_line("2", "Y", "200", "31/02/20XX"));
    EXPECT_TRUE(f.looks_like_vo);
    ASSERT_EQ(f.debits.size(), 2u);
    EXPECT_FALSE(f.debits[1].date_ok());
}

}  // namespace
}  // namespace kelmo::debit
