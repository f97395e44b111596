// A fresh Data folder with the cash-sale and receipt logic on it, and quick ways to put
// products, clients, suppliers and lines in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "masters/stock.h"
#include "sales/cash_sale.h"
#include "sales/receipt.h"
#include "store/numbering.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

class GoodsTest : public ::testing::Test {
  protected:
    GoodsTest()
        : sale(data.store(), data.op(), numbers), receipt(data.store(), data.op(), numbers) {
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
        sale.form.date = receipt.form.date = "10/03/2025";
    }
    ~GoodsTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }
    ScriptedOperator& op() { return data.op(); }

    // A product with an initial quantity (hundredths) and its stock recomputed.
    void product(const std::string& code, const std::string& name, long long qi, long long pa = 0) {
        db().update(store::kProd,
                    "insert into FProd (Codeprod,Prod,Qi,Pa,Pvf,Pvc) values (?,?,?,?,?,?)",
                    {code, name, std::to_string(qi), std::to_string(pa), "0", "0"});
        masters::recompute_product_stock(db(), code);
    }
    void client(const std::string& code, const std::string& name, const std::string& tel = "") {
        db().update(store::kClient,
                    "insert into fclient (CodeClient,nom,ad,tel,fonc,dateN,ccp,si,Vf) values "
                    "(?,?,?,?,?,?,?,?,?)",
                    {code, name, "ADR " + code, tel, "", "", "", "0", "0"});
    }
    void supplier(const std::string& code, const std::string& name, const std::string& tel = "") {
        db().update(store::kFour, "insert into Ffour (CodeFour,nom,ad,tel,si) values (?,?,?,?,?)",
                    {code, name, "ADR " + code, tel, "0"});
    }
    long long stored_stock(const std::string& code) {
        return db().query(store::kProd, "select stock from FProd where codeprod=?", {code})[0]
            .integer(0);
    }

    // Types a line on a tab and validates it.
    void add(sales::GoodsDocument& doc, const std::string& partner, const std::string& designation,
             const std::string& qty, const std::string& pu) {
        doc.form.partner = partner;
        doc.form.designation = designation;
        doc.form.quantity = qty;
        doc.form.unit_price = pu;
        doc.add_line();
    }
    // Rows of a table for one document: line rows and header rows.
    size_t rows(int db_no, const char* table, const std::string& num, bool header = false) {
        return db()
            .query(db_no,
                   std::string("select * from ") + table + " where numdoc=? and codeprod" +
                       (header ? "=" : "<>") + "9999",
                   {num})
            .size();
    }
    // The header row of a document: ht, remise, ver, modep, partner.
    std::vector<std::string> header(int db_no, const char* table, const char* partner,
                                    const std::string& num) {
        store::Rows r = db().query(db_no,
                                   std::string("select ht, remise, ver, modep, ") + partner +
                                       " from " + table + " where numdoc=? and codeprod=9999",
                                   {num});
        if (r.empty()) return {};
        return {r[0].text(0), r[0].text(1), r[0].text(2), r[0].text(3), r[0].text(4)};
    }
    std::vector<std::string> sale_header(const std::string& num) {
        return header(store::kBlc, "Fblc", "Codeclient", num);
    }
    std::vector<std::string> receipt_header(const std::string& num) {
        return header(store::kBr, "FBr", "CodeFour", num);
    }

    TempData data;
    store::NumberBook numbers;
    sales::CashSale sale;
    sales::Receipt receipt;
};

}  // namespace kelmo::test
