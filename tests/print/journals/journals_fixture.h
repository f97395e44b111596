// A fresh Data folder and quick ways to put the rows the journals read in place, each
// dated by its "dd/mm/yyyy" text and carrying that day's number.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "print/recorder.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

// Each test gets a new data folder and a clock pinned at 10/03/2025 09:30. Derived fixtures add
// their rows in their own constructors, which run after this one, so those rows and any date the
// journals take from today see the pinned clock.
class JournalsTest : public ::testing::Test {
  protected:
    // Members are built before this body runs, so `data` is created under the real clock and only
    // what follows sees the pinned one.
    JournalsTest() { set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0}); }
    // Unpinning here keeps the pinned date from reaching tests that do not use this fixture.
    ~JournalsTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }
    ScriptedOperator& op() { return data.op(); }

    // Every row helper below stores this day number beside the date text, in the DateNum/datenum
    // columns, so the two describe the same day.
    static std::string day(const std::string& date) { return day_number_text(date); }

    // ASSERT_TRUE in a void helper returns from the helper only: the test is marked failed but
    // carries on. The message is the scripted operator's last message.
    void insert(int file, const char* sql, const store::Params& values) {
        ASSERT_TRUE(db().update(file, sql, values)) << op().last();
    }

    // pa is written to both Pa and Pai, while Pvf, Pvc and stock start at '0'.
    void product(const std::string& code, const std::string& name, const std::string& qi = "0",
                 const std::string& pa = "0") {
        insert(store::kProd,
               "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc,stock,Pai) "
               "values (?,?,?,?,'0','0','0',?)",
               {code, name, qi, pa, pa});
    }
    void client(const std::string& code, const std::string& name) {
        insert(store::kClient, "insert into fclient (CodeClient,nom,Vf) values (?,?,'0')",
               {code, name});
    }
    void supplier(const std::string& code, const std::string& name) {
        insert(store::kFour, "insert into Ffour (CodeFour,nom,si) values (?,?,'0')", {code, name});
    }
    // Positional insert: the value goes to FCpte's first column and an empty text to its second,
    // so it depends on the table's column order.
    void opening_cash(const std::string& si) {
        insert(store::kCpte, "insert into FCpte values (?,'')", {si});
    }

    // Cash sale: a line, and the header row with its totals.
    void cash_line(const std::string& num, const std::string& date, const std::string& code,
                   const std::string& qte, const std::string& pu, const std::string& mnt,
                   const std::string& client = "1") {
        // Only the line columns are named; the header's total columns are left out of a line row.
        insert(store::kBlc,
               "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
               "values (?,?,?,?,?,?,?,?)",
               {num, date, day(date), client, code, qte, pu, mnt});
    }
    // Positional insert into the same Fblc table as the lines, so the values must follow that
    // table's column order and count; '9999' and the zeros are written as they stand.
    void cash_header(const std::string& num, const std::string& date, const std::string& ht,
                     const std::string& ver, const std::string& mode,
                     const std::string& client = "1", const std::string& remise = "0") {
        insert(store::kBlc, "insert into Fblc values (?,?,?,?,'9999','0','0','0','0',?,?,?,'0',?)",
               {num, date, day(date), client, ht, remise, ver, mode});
    }
    void receipt_line(const std::string& num, const std::string& date, const std::string& code,
                      const std::string& qte, const std::string& pu, const std::string& mnt,
                      const std::string& four = "1") {
        insert(store::kBr,
               "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
               "values (?,?,?,?,?,?,?,?)",
               {num, date, day(date), four, code, qte, pu, mnt});
    }
    // Same layout as cash_header but on FBr: remise has no default here, and one fewer '0' is
    // written before ht.
    void receipt_header(const std::string& num, const std::string& date, const std::string& ht,
                        const std::string& remise, const std::string& ver, const std::string& mode,
                        const std::string& four = "1") {
        insert(store::kBr, "insert into FBr values (?,?,?,?,'9999','0','0','0',?,?,?,'0',?)",
               {num, date, day(date), four, ht, remise, ver, mode});
    }
    // The client is fixed at '1' and the unit price at '0'; only qte and mnt carry values.
    void instalment_line(const std::string& num, const std::string& date, const std::string& code,
                         const std::string& qte, const std::string& mnt) {
        insert(store::kBlfProd,
               "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,mnt) "
               "values (?,?,?,'1',?,?,'0',?)",
               {num, date, day(date), code, qte, mnt});
    }
    void instalment_sale(const std::string& num, const std::string& date, const std::string& first,
                         const std::string& mode, const std::string& client = "1") {
        insert(store::kBlf,
               "insert into fBLf (numdoc,datedoc,datenum,codeclient,FirstVer,ModeP) "
               "values (?,?,?,?,?,?)",
               {num, date, day(date), client, first, mode});
    }
    // Positional: num, an empty text, client, date, its day number, tr and mnt, then a trailing
    // empty text.
    void instalment_paid(const std::string& num, const std::string& date, const std::string& tr,
                         const std::string& mnt, const std::string& client = "1") {
        insert(store::kBlfVer, "insert into fBlfVer values (?,'',?,?,?,?,?,'')",
               {num, client, date, day(date), tr, mnt});
    }
    void regularisation(const std::string& num, const std::string& date, const std::string& code,
                        const std::string& qe, const std::string& qs, const std::string& obs = "") {
        insert(store::kBrs, "insert into FBrs values (?,?,?,?,?,?,?)",
               {num, date, day(date), code, qe, qs, obs});
    }
    void cash_operation(const std::string& num, const std::string& date, const std::string& rec,
                        const std::string& dep, const std::string& motif) {
        insert(store::kCaisse, "insert into fcaisse values (?,?,?,?,?,?)",
               {num, date, day(date), rec, dep, motif});
    }
    // Client and supplier payments go to different tables, fVerR and fVerE, through the same store
    // file kVer.
    void client_payment(const std::string& num, const std::string& date, const std::string& mnt,
                        const std::string& mode, const std::string& client = "1") {
        insert(store::kVer, "insert into fVerR values (?,?,?,?,?,?,'')",
               {num, date, day(date), client, mnt, mode});
    }
    void supplier_payment(const std::string& num, const std::string& date, const std::string& mnt,
                          const std::string& mode, const std::string& four = "1") {
        insert(store::kVer, "insert into fVerE values (?,?,?,?,?,?,'')",
               {num, date, day(date), four, mnt, mode});
    }

    // The next printer dialog "chooses" a recorder.
    std::shared_ptr<print::Recording> printer() {
        // Each call queues one more target on the scripted operator, and the test keeps its own
        // reference to the Recording it draws into, to read back after printing.
        auto rec = std::make_shared<print::Recording>();
        op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
        return rec;
    }

    // The temporary data folder behind db() and op(); it lives as long as the fixture.
    TempData data;
};

// The cells of a row, joined by '|'.
inline std::string cells(const ListRow& row) {
    std::string out;
    // The separator goes before every cell but the first: {"A","","B"} gives "A||B", and a row
    // with no cells gives an empty string.
    for (size_t i = 0; i < row.cells.size(); ++i) out += (i ? "|" : "") + row.cells[i];
    return out;
}

}  // namespace kelmo::test
