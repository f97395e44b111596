// A fresh Data folder with an invoice tab's logic on it, and quick ways to put products
// and lines in place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "invoice/sales_invoice.h"
#include "store/store.h"
#include "support/temp_data.h"
#include "util/dates.h"

namespace kelmo::test {

class InvoiceTest : public ::testing::Test {
  protected:
    InvoiceTest() : invoice(data.store(), data.op(), numbers) {
        set_fixed_clock(LocalDateTime{{2025, 3, 10}, 9, 30, 0});
    }
    ~InvoiceTest() override { set_fixed_clock(std::nullopt); }

    store::Store& db() { return data.store(); }

    void product(const std::string& code, const std::string& name) {
        db().update(store::kProd, "insert into FProd (Codeprod,Prod,Qi,stock) values (?,?,0,0)",
                    {code, name});
    }

    // Types one line and presses "Valider".
    void line(const std::string& product, const std::string& qty, const std::string& pu,
              const std::string& unit = "U") {
        invoice.form.product = product;
        invoice.form.unit = unit;
        invoice.form.quantity = qty;
        invoice.form.unit_price = pu;
        invoice.save_invoice_line();
    }

    // The worked example: 2 x 1 000.00 and 1 x 500.00 for BENALI, at 19 %, on account.
    void example() {
        product("1", "TELEVISEUR");
        product("2", "TABLE");
        invoice.open_invoice_window();
        invoice.form.client = "BENALI";
        line("TELEVISEUR", "2", "1000");
        line("TABLE", "1", "500");
    }

    // Every row of facv, in the order stored: numdoc, client, codeprod, um, qte, pu, mnt,
    // ht, taux, tva, timbre, ttc, modep.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const store::Row& r : db().query(
                 store::kFac,
                 "select numdoc||'|'||datedoc||'|'||client||'|'||codeprod||'|'||um||'|'||qte||'|'||"
                 "pu||'|'||mnt||'|'||ifnull(ht,'')||'|'||ifnull(taux,'')||'|'||ifnull(tva,'')||'|'|"
                 "|"
                 "ifnull(timbre,'')||'|'||ifnull(ttc,'')||'|'||ifnull(modep,'') from facv "
                 "order by numdoc, codeprod"))
            out.push_back(r.text(0));
        return out;
    }

    // The header row of invoice n as "ht|taux|tva|timbre|ttc|modep", "" when none.
    std::string header(const std::string& n = "1") {
        return db()
            .query(store::kFac,
                   "select ht||'|'||taux||'|'||tva||'|'||timbre||'|'||ttc||'|'||modep from facv "
                   "where codeprod='999' and numdoc=?",
                   {n})
            .first();
    }

    // A file another program holds fails a write within a quarter of a second.
    TempData data{250};
    store::NumberBook numbers;
    invoice::SalesInvoice invoice;
};

}  // namespace kelmo::test
