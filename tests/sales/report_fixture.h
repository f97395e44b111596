// A fresh Data folder with quick ways to put products, partners and the movement lines of
// every source in place, for the regularisation tab and the goods reports.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "masters/stock.h"
#include "store/numbering.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

// Each test gets a fresh TempData, because gtest builds a new fixture for every test. The
// constructor pins the clock at 10/03/2025 09:30 so that any code reading the current date sees
// the same day in every run.
class GoodsTest : public ::testing::Test {
  protected:
    GoodsTest() { set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0}); }
    // Releasing the fixed clock here keeps a later test from inheriting this one's date.
    ~GoodsTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }
    ScriptedOperator& op() { return data.op(); }

    // Quantities and prices in hundredths.
    void product(const std::string& code, const std::string& name, long long qi,
                 long long pa = 0) {
        // Pvf and Pvc are always '0' here, and the stock column is left out of the insert.
        db().update(store::kProd,
                    "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,?,?,'0','0')",
                    {code, name, std::to_string(qi), std::to_string(pa)});
        // Only product() recomputes stock. Lines added afterwards by receipt, cash_line and the
        // others leave the stored stock unchanged until a test calls recompute_product_stock
        // itself.
        masters::recompute_product_stock(db(), code);
    }
    void client(const std::string& code, const std::string& name) {
        db().update(store::kClient, "insert into fclient (CodeClient,nom,Vf) values (?,?,'1')",
                    {code, name});
    }
    void supplier(const std::string& code, const std::string& name) {
        db().update(store::kFour, "insert into Ffour (CodeFour,nom) values (?,?)", {code, name});
    }
    // Lines of each source, dated "dd/mm/yyyy".
    void receipt(long long num, const std::string& date, const std::string& four,
                 const std::string& prod, long long qte, long long pu) {
        // Mnt is computed from the two hundredths values, then divided by 100 with truncation. For
        // example, qte 200 (2.00) at pu 150000 (1500.00) gives 300000 (3000.00). DateNum comes
        // from the same date text through day_number_text.
        db().update(store::kBr,
                    "insert into FBr (Numdoc,DateDoc,DateNum,CodeFour,CodeProd,Qte,Pu,Mnt) "
                    "values (?,?,?,?,?,?,?,?)",
                    {std::to_string(num), date, day_number_text(date), four, prod,
                     std::to_string(qte), std::to_string(pu), std::to_string(qte * pu / 100)});
    }
    void instalment_line(long long num, const std::string& date, const std::string& cli,
                         const std::string& prod, long long qte, long long pu) {
        // Same shape as receipt(), but it carries a client code where receipt() carries a supplier
        // code.
        db().update(store::kBlfProd,
                    "insert into FblfProd (numdoc,datedoc,datenum,codeclient,codeprod,qte,pu,mnt) "
                    "values (?,?,?,?,?,?,?,?)",
                    {std::to_string(num), date, day_number_text(date), cli, prod,
                     std::to_string(qte), std::to_string(pu), std::to_string(qte * pu / 100)});
    }
    void cash_line(long long num, const std::string& date, const std::string& cli,
                   const std::string& prod, long long qte, long long pu) {
        db().update(store::kBlc,
                    "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt) "
                    "values (?,?,?,?,?,?,?,?)",
                    {std::to_string(num), date, day_number_text(date), cli, prod,
                     std::to_string(qte), std::to_string(pu), std::to_string(qte * pu / 100)});
    }
    // The header row of a cash sale: product "9999", quantity and amount 0.
    void cash_header(long long num, const std::string& date, const std::string& cli) {
        // Only the number, date and client vary; the header's other columns are fixed, including
        // ht '100' and modep 'ESPECE'.
        db().update(store::kBlc,
                    "insert into Fblc (Numdoc,DateDoc,DateNum,Codeclient,CodeProd,Qte,Pu,Mnt,frais,"
                    "ht,remise,ver,ttc,modep) values (?,?,?,?,'9999','0','0','0','0','100','0',"
                    "'0','0','ESPECE')",
                    {std::to_string(num), date, day_number_text(date), cli});
    }
    void regularisation_row(long long num, const std::string& date, const std::string& prod,
                            long long qe, long long qs, const std::string& obs = "CASSE") {
        // Qe and Qs are stored as given. obs defaults to "CASSE" when a test leaves it out.
        db().update(store::kBrs,
                    "insert into FBrs (Numdoc,DateDoc,DateNum,CodeProd,Qe,Qs,Obs) values "
                    "(?,?,?,?,?,?,?)",
                    {std::to_string(num), date, day_number_text(date), prod, std::to_string(qe),
                     std::to_string(qs), obs});
    }

    long long by_sums(const std::string& code) {
        // The optional result is dereferenced, so the product code must be one that
        // product_stock_by_sums finds.
        return masters::product_stock_by_sums(db(), code)->hundredths;
    }
    long long stored_stock(const std::string& code) {
        // Reads the first row only, so the code must exist in FProd.
        return db()
            .query(store::kProd, "select stock from FProd where codeprod=?", {code})[0]
            .integer(0);
    }
    size_t count(int file, const char* table) {
        // The table name is pasted into the SQL text, and `file` picks the store file that the
        // query runs against.
        return static_cast<size_t>(
            db().query(file, std::string("select count(*) from ") + table)[0].integer(0));
    }

    TempData data;
    store::NumberBook numbers;
};

}  // namespace kelmo::test
