// VO lines built field by field, and a Data folder with clients and instalment sales to
// apply them to.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "store/store.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

// `text` cut or padded with spaces to `width` characters (UTF-8 code points).
inline std::string fixed(const std::string& text, size_t width) {
    std::string s;
    size_t chars = 0;
    for (char c : text) {
        const bool starts = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        if (starts && chars == width) break;
        if (starts) ++chars;
        s += c;
    }
    s.append(width - chars, ' ');
    return s;
}

// One record of the VO layout: CCP (10), name (27), amount (14), date (10), account
// debited (10), ccc (1), two unused characters, reference (12).
inline std::string vo_line(const std::string& ccp, const std::string& name,
                           const std::string& amount, const std::string& date,
                           const std::string& ccc = "0", const std::string& ref = "A00000000001",
                           const std::string& cpte = "5061728394") {
    return fixed(ccp, 10) + fixed(name, 27) + fixed(amount, 14) + fixed(date, 10) +
           fixed(cpte, 10) + fixed(ccc, 1) + "  " + fixed(ref, 12);
}

// A reference whose characters 7 to 10 are `file_number` (four characters).
inline std::string ref_for(const std::string& file_number) {
    return "REF000" + fixed(file_number, 4) + "01";
}

class DebitTest : public ::testing::Test {
  public:
    DebitTest() { set_fixed_clock(LocalDateTime{{2025, 3, 20}, 9, 0, 0}); }
    ~DebitTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }
    ScriptedOperator& op() { return data.op(); }

    void client(const std::string& code, const std::string& name, const std::string& ccp) {
        ASSERT_TRUE(db().update(store::kClient,
                                "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) "
                                "values (?,?,'','','','',?,0,1)",
                                {code, name, ccp}));
    }

    // An instalment sale with its figures (hundredths).
    void sale(const std::string& numdoc, const std::string& codeclient, const std::string& numdos,
              long long net = 2400000, const std::string& date = "01/02/2025") {
        ASSERT_TRUE(db().update(
            store::kBlf,
            "insert into fBLf values (?,?,?,?,15,?,0,?,?,'ESPECE',?,5,480000,1,480000,?,?)",
            {numdoc, date, day_number_text(date), codeclient, std::to_string(net + 100000),
             "100000", date, std::to_string(net), std::to_string(net), numdos}));
    }

    // A payment typed on the instalment tab.
    void paid(const std::string& numdoc, const std::string& date, const std::string& tr,
              long long amount, const std::string& numdos = "", const std::string& code = "") {
        ASSERT_TRUE(db().update(
            store::kBlfVer, "insert into fBlfVer values (?,?,?,?,?,?,?,'')",
            {numdoc, numdos, code, date, day_number_text(date), tr, std::to_string(amount)}));
    }

    // The file written in the temporary folder, its path queued as the operator's choice.
    std::string vo_file(const std::string& content, const std::string& name = "fvo.txt") {
        const std::string path = (dir.path() / name).string();
        std::ofstream(path, std::ios::binary) << content;
        op().choices.push_back(path);
        return path;
    }

    long long count(int file, const std::string& sql) {
        return db().query(file, sql)[0].integer(0);
    }

    TempDir dir;
    TempData data;
};

}  // namespace kelmo::test
