// A fresh Data folder and quick ways to put the rows the treasury reads in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "store/numbering.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

class TreasuryTest : public ::testing::Test {
  protected:
    // A fixed clock makes the day that forms and validation treat as today predictable. The
    // destructor restores the real clock so later tests are unaffected.
    TreasuryTest() { set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0}); }
    ~TreasuryTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }
    ScriptedOperator& op() { return data.op(); }

    // Gives the day-number text that the DateNum columns hold, so rows inserted here compare like
    // those the code writes.
    static std::string dn(const std::string& date) { return day_number_text(date); }

    // si and every other amount in these helpers is in hundredths. Address and phone are built
    // from name and code, and the payment tests read them back.
    void client(const std::string& code, const std::string& name, long long si = 0) {
        db().update(store::kClient,
                    "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
                    "(?,?,?,?,?,?,?,?,?)",
                    {code, name, "ADR " + name, "TEL " + code, "", "", "", std::to_string(si),
                     "1"});
    }
    void supplier(const std::string& code, const std::string& name, long long si = 0) {
        db().update(store::kFour, "insert into Ffour (CodeFour,nom,ad,tel,si) values (?,?,?,?,?)",
                    {code, name, "ADR " + name, "TEL " + code, std::to_string(si)});
    }
    // An instalment sale with its net to pay and first payment.
    void blf(const std::string& num, const std::string& date, const std::string& client,
             long long net, long long first = 0, const std::string& mode = "ESPECE") {
        // Only the columns the treasury reads are filled. FirstVer holds the first payment and
        // ModeP its mode.
        db().update(store::kBlf,
                    "insert into fBLf (numdoc,datedoc,datenum,codeclient,FirstVer,ModeP,netApayer) "
                    "values (?,?,?,?,?,?,?)",
                    {num, date, dn(date), client, std::to_string(first), mode,
                     std::to_string(net)});
    }
    void instalment(const std::string& num, const std::string& date, const std::string& client,
                    long long mnt) {
        db().update(store::kBlfVer,
                    "insert into fBlfVer (NumDoc,NumDos,codeclient,DateV,Datenum,Tr,MntV) values "
                    "(?,?,?,?,?,?,?)",
                    {num, "1", client, date, dn(date), "1", std::to_string(mnt)});
    }
    // A cash sale: one line and its header row.
    void blc(const std::string& num, const std::string& date, const std::string& client,
             long long ht, long long remise, long long ver, const std::string& mode = "ESPECE") {
        // The first insert is the product line. The second, under product code 9999, is the header
        // row carrying ht, remise, ver and modep, which the balances read.
        db().update(store::kBlc,
                    "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
                    "values (?,?,?,?,?,?,?,?)",
                    {num, date, dn(date), client, "1", "100", std::to_string(ht),
                     std::to_string(ht)});
        db().update(store::kBlc,
                    "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt,"
                    "frais,ht,remise,ver,ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {num, date, dn(date), client, "9999", "0", "0", "0", "0",
                     std::to_string(ht), std::to_string(remise), std::to_string(ver), "0", mode});
    }
    // A purchase receipt: one line and its header row.
    void br(const std::string& num, const std::string& date, const std::string& four,
            long long ht, long long remise, long long ver, const std::string& mode = "ESPECE") {
        // Same two-row layout as the cash sale, in FBr, keyed by supplier code.
        db().update(store::kBr,
                    "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
                    "values (?,?,?,?,?,?,?,?)",
                    {num, date, dn(date), four, "1", "100", std::to_string(ht),
                     std::to_string(ht)});
        db().update(store::kBr,
                    "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt,Ht,"
                    "remise,ver,ttc,modep) values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                    {num, date, dn(date), four, "9999", "0", "0", "0", std::to_string(ht),
                     std::to_string(remise), std::to_string(ver), "0", mode});
    }
    void received(const std::string& num, const std::string& date, const std::string& client,
                  long long mnt, const std::string& mode = "ESPECE") {
        // Client payments go to fVerR and supplier payments to fVerE, both in the kVer store, with
        // an empty obs.
        db().update(store::kVer,
                    "insert into fVerR (numdoc,DateDoc,DateNum,CodeClient,Mnt,Modep,obs) values "
                    "(?,?,?,?,?,?,?)",
                    {num, date, dn(date), client, std::to_string(mnt), mode, ""});
    }
    void paid_out(const std::string& num, const std::string& date, const std::string& four,
                  long long mnt, const std::string& mode = "ESPECE") {
        db().update(store::kVer,
                    "insert into fVerE (numdoc,DateDoc,DateNum,CodeFour,Mnt,Modep,obs) values "
                    "(?,?,?,?,?,?,?)",
                    {num, date, dn(date), four, std::to_string(mnt), mode, ""});
    }
    void cash_op(const std::string& num, const std::string& date, long long rec, long long dep,
                 const std::string& motif = "DIVERS") {
        // A cash operation carries no mode, only receipt and expense in hundredths and a reason.
        db().update(store::kCaisse,
                    "Insert into fcaisse (numdoc,Datedoc,DateNum,rec,dep,motif) values "
                    "(?,?,?,?,?,?)",
                    {num, date, dn(date), std::to_string(rec), std::to_string(dep), motif});
    }
    void opening(long long si) {
        // The account number is fixed so a test can check that changing the opening keeps it.
        db().update(store::kCpte, "insert into FCpte (si,cpteccp) values (?,?)",
                    {std::to_string(si), "0012345"});
    }
    long long count(int dbn, const std::string& sql, const store::Params& p = {}) {
        // Returns the first column of the first row as an integer, so the query must return at
        // least one row. It serves both count(*) and single-value reads.
        return db().query(dbn, sql, p)[0].integer(0);
    }

    TempData data;
    // One number book is handed to every register and tab built by a derived test.
    store::NumberBook numbers;
};

}  // namespace kelmo::test
