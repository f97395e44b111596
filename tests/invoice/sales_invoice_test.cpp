// The invoice tab's operations on real files: lines and their header landing together,
// replacement by product, the checks before anything is written, the invoice the tab owns.
#include <sqlite3.h>

#include "invoice_fixture.h"
#include "support/faults.h"

namespace kelmo::test {
namespace {

using invoice::PaymentOption;

// example() builds invoice 1 for BENALI: 2 TELEVISEUR at 1 000 plus 1 TABLE at 500, on account.
// This test checks both what the tab shows and the rows stored for it.
TEST_F(InvoiceTest, WorkedExampleOnAccountThenInCash) {
    example();
    // An empty shown list means no dialog was raised; on failure the last message is printed to
    // explain why.
    EXPECT_TRUE(data.op().shown.empty()) << data.op().last();
    const invoice::InvoiceForm& f = invoice.form;
    EXPECT_EQ(f.number, "1");
    EXPECT_EQ(f.mode, "A TERME");
    // 2 × 1 000 + 1 × 500 gives 2 500 HT, and 19% of that is 475. On account there is no stamp, so
    // TTC is 2 500 + 475 = 2 975.
    EXPECT_EQ(f.ht, "2 500.00");
    EXPECT_EQ(f.tva, "475.00");
    EXPECT_EQ(f.timbre, "0.00");
    EXPECT_EQ(f.ttc, "2 975.00");
    EXPECT_EQ(f.vat_label, "TVA (19%): ");
    ASSERT_EQ(f.lines.size(), 2u);
    // A line's cells are code, product, unit, quantity, unit price and amount, each with two
    // decimals and a space between thousands.
    EXPECT_EQ(f.lines[0].cells,
              (std::vector<std::string>{"1", "TELEVISEUR", "U", "2.00", "1 000.00", "2 000.00"}));
    // numbers lists the invoice numbers stored in the file, and now holds the one just written.
    EXPECT_EQ(f.numbers, std::vector<std::string>{"1"});
    // After a save that succeeds, the product, quantity and price fields are emptied, ready for
    // the next line.
    EXPECT_TRUE(f.product.empty() && f.quantity.empty() && f.unit_price.empty());
    // Line rows store quantity, price and amount in hundredths (2.00 becomes 200) and leave the
    // total fields empty. The row with product code 999 is the header, holding HT, rate, TVA,
    // stamp, TTC and mode, also in hundredths.
    EXPECT_EQ(rows(), (std::vector<std::string>{
                          "1|10/03/2025|BENALI|1|U|200|100000|200000||||||",
                          "1|10/03/2025|BENALI|2|U|100|50000|50000||||||",
                          "1|10/03/2025|BENALI|999|x|0|0|0|250000|19|47500|0|297500|A TERME",
                      }));

    // Cash adds a stamp of 1% of TTC: 2 975.00 gives 29.75, so TTC becomes 3 004.75. The header is
    // rewritten at once, with no line saved.
    invoice.choose_option(PaymentOption::Cash);
    EXPECT_EQ(f.mode, "ESPECE");
    EXPECT_EQ(f.timbre, "29.75");
    EXPECT_EQ(f.ttc, "3 004.75");
    // header() reads the header row as ht|rate|tva|timbre|ttc|mode.
    EXPECT_EQ(header(), "250000|19|47500|2975|300475|ESPECE");
}

// A second save of a product already on the invoice overwrites its line, unit included. It adds no
// row.
TEST_F(InvoiceTest, SavingAProductAgainReplacesItsLine) {
    example();
    // The fourth argument is the unit; in the other calls it is left out.
    line("TELEVISEUR", "3", "900", "PCE");
    ASSERT_EQ(invoice.form.lines.size(), 2u);
    EXPECT_EQ(invoice.form.lines[0].cells,
              (std::vector<std::string>{"1", "TELEVISEUR", "PCE", "3.00", "900.00", "2 700.00"}));
    // Still two line rows and one header row.
    EXPECT_EQ(rows().size(), 3u);
    // 3 × 900 = 2 700 plus the TABLE's 500 gives 3 200 HT; 19% is 608, so TTC is 3 808.
    EXPECT_EQ(invoice.form.ht, "3 200.00");
    EXPECT_EQ(header(), "320000|19|60800|0|380800|A TERME");
}

// The steps run in order on one invoice, each starting from the state the previous one left. The
// header is checked after each, so every change must reach the file by itself.
TEST_F(InvoiceTest, HeaderFollowsEveryChange) {
    example();
    struct Step {
        const char* what;
        std::function<void()> act;
        std::string header;
    } steps[] = {
        {"rate 7 and Return",
         [&] {
             invoice.form.rate = "7";
             // Setting the rate alone writes nothing; Return in the rate field, modelled by
             // compute_invoice_totals, rewrites the header. 7% of 2 500 is 175.
             invoice.compute_invoice_totals();
         },
         "250000|7|17500|0|267500|A TERME"},
        {"cheque with its reference",
         [&] {
             invoice.choose_option(PaymentOption::Cheque);
             // The reference replaces the mode text before Return, so the header takes "CHEQUE N°
             // 1234" with no stamp.
             invoice.form.mode = "CHEQUE N° 1234";
             invoice.compute_invoice_totals();
         },
         "250000|7|17500|0|267500|CHEQUE N° 1234"},
        {"a line deleted",
         [&] {
             invoice.pick_line(1);
             data.op().answers = {Answer::Yes};
             invoice.delete_invoice_line();
         },
         "200000|7|14000|0|214000|CHEQUE N° 1234"},
        {"a line added", [&] { line("TABLE", "2", "100"); },
         "220000|7|15400|0|235400|CHEQUE N° 1234"},
        {"cash", [&] { invoice.choose_option(PaymentOption::Cash); },
         "220000|7|15400|2354|237754|ESPECE"},
    };
    // The label must stay at 7% through every step, because no step touches the rate again.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(header(), s.header) << s.what;
        EXPECT_EQ(invoice.form.vat_label, "TVA (7%): ") << s.what;
    }
    // Cash adds 1% of 2 354.00, which is 23.54, for a TTC of 2 377.54.
    EXPECT_EQ(invoice.form.ttc, "2 377.54");
}

// The date and client are changed only in the fields, then one new line is saved. Every row of the
// invoice, header included, must then carry the new values.
TEST_F(InvoiceTest, EverySaveWritesTheDateAndClientOnTheWholeInvoice) {
    example();
    invoice.form.client = "BENALI KARIM";
    invoice.form.date = "12/03/2025";
    line("TABLE", "1", "600");
    for (const store::Row& r :
         db().query(store::kFac, "select datedoc, datenum, client from facv")) {
        EXPECT_EQ(r.text(0), "12/03/2025");
        // datenum holds the day number that day_number_text derives from the date text.
        EXPECT_EQ(r.text(1), day_number_text("12/03/2025"));
        EXPECT_EQ(r.text(2), "BENALI KARIM");
    }
    // Leaving the invoice and loading it again proves the new client and date come from the file,
    // not from the fields.
    invoice.new_invoice();
    invoice.form.number = "1";
    invoice.load_invoice();
    EXPECT_EQ(invoice.form.client, "BENALI KARIM");
    EXPECT_EQ(invoice.form.date, "12/03/2025");
}

// Each case spoils one field of an otherwise valid line, and exactly one message is expected.
// Where two fields are spoilt, the message shows which check runs first: quantity before unit
// price. Nothing may reach the file.
TEST_F(InvoiceTest, LineChecksInOrderWriteNothing) {
    // The product exists, so only the spoilt field can be refused.
    product("1", "TABLE");
    invoice.open_invoice_window();
    struct Case {
        std::function<void(invoice::InvoiceForm&)> spoil;
        std::string message;
    } cases[] = {
        {[](auto& f) { f.date = "32/01/2025"; }, "Date incorrecte !"},
        {[](auto& f) { f.date = "31/02/2025"; }, "Date incorrecte !"},
        {[](auto& f) { f.client = "  "; }, "Nom de client incorrect ! "},
        {[](auto& f) { f.product = ""; }, "Nom de produit incorrect ! "},
        {[](auto& f) {
             // Both fields are bad and only the quantity is reported, so the checks stop at the
             // first failure.
             f.quantity = "x";
             f.unit_price = "y";
         },
         "Quantité incorrecte !"},
        {[](auto& f) { f.unit_price = "y"; }, "Prix unitaire incorrecte !"},
        {[](auto& f) {
             // 0.5 is refused in either field; with both set, the quantity is again the one named.
             f.quantity = "0.5";
             f.unit_price = "0.5";
         },
         "Quantité incorrecte !"},
        {[](auto& f) { f.unit_price = "0.5"; }, "Prix unitaire incorrecte !"},
        {[](auto& f) { f.quantity = "10000000000000"; }, "Quantité incorrecte !"},
        {[](auto& f) { f.unit_price = "10000000000000"; }, "Prix unitaire incorrecte !"},
        {[](auto& f) { f.quantity = f.unit_price = "9999999999999"; }, "Montant incorrect !"},
        {[](auto& f) { f.rate = "101"; }, "Taux TVA incorrect!"},
        {[](auto& f) { f.rate = "-5"; }, "Taux TVA incorrect!"},
        {[](auto& f) {
             // Cheque with an empty reference is refused before anything is written.
             f.option = PaymentOption::Cheque;
             f.mode = "";
         },
         "Indiquez les références du chèque!"},
        {[](auto& f) {
             // A reference of spaces counts as none.
             f.option = PaymentOption::Transfer;
             f.mode = " ";
         },
         "Indiquez les références du virement!"},
    };
    // All fields are reset to a valid line before each spoil, so no case inherits another's fault.
    for (const Case& c : cases) {
        invoice.form.date = "10/03/2025";
        invoice.form.client = "BENALI";
        invoice.form.product = "TABLE";
        invoice.form.quantity = "1";
        invoice.form.unit_price = "10";
        invoice.form.rate = "19";
        invoice.form.option = PaymentOption::OnAccount;
        invoice.form.mode = "A TERME";
        c.spoil(invoice.form);
        // Clearing first makes texts() hold only this save's messages.
        data.op().clear();
        invoice.save_invoice_line();
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{c.message}) << c.message;
    }
    // No case wrote a row or added a line to the tab.
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(invoice.form.lines.empty());
}

// With a transfer chosen but no reference, a save, a delete and a Return are each refused with the
// same message, and the stored rows stay as they were.
TEST_F(InvoiceTest, ARefusedModeLeavesTheStoredInvoiceAsItWas) {
    example();
    const std::vector<std::string> before = rows();
    invoice.form.option = PaymentOption::Transfer;
    invoice.form.mode = "";
    data.op().clear();
    line("TABLE", "5", "500");
    invoice.pick_line(0);
    // No answers are queued for the delete, yet exactly three messages appear, all the transfer
    // one. The refusal therefore comes before any confirmation is asked.
    data.op().answers.clear();
    invoice.delete_invoice_line();
    invoice.compute_invoice_totals();
    EXPECT_EQ(data.op().texts(),
              std::vector<std::string>(3, "Indiquez les références du virement!"));
    EXPECT_EQ(rows(), before);
}

// A change of mode or rate that is refused leaves the tab on what the file holds: the
// printout draws the tab's texts, so it never shows a mode or figures the header lacks.
TEST_F(InvoiceTest, ARefusedChangeLeavesModeAndTotalsAsStored) {
    // Each case tries to change the mode or rate, or to write while something blocks it. The tab
    // must fall back to on account, 19% and the stored totals.
    example();
    const std::vector<std::string> before = rows();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::string message;
    } cases[] = {
        {"cash on an impossible date",
         [&] {
             invoice.form.date = "31/02/2025";
             invoice.choose_option(PaymentOption::Cash);
         },
         "Date incorrecte !"},
        {"cheque for a client erased",
         [&] {
             invoice.form.client = " ";
             invoice.choose_option(PaymentOption::Cheque);
             invoice.form.mode = "CHEQUE N° 5";
             invoice.compute_invoice_totals();
         },
         "Nom de client incorrect ! "},
        {"rate 101 and Return",
         [&] {
             invoice.form.rate = "101";
             invoice.compute_invoice_totals();
         },
         "Taux TVA incorrect!"},
        {"transfer without its reference",
         [&] {
             invoice.form.option = PaymentOption::Transfer;
             invoice.form.mode = "";
             invoice.compute_invoice_totals();
         },
         "Indiquez les références du virement!"},
        {"cash while the header cannot be written",
         [&] {
             // The trigger aborts any update of ht, so the header write fails inside the store.
             // Its message is not checked, only that one dialog appeared.
             sqlite3_exec(db().handle(store::kFac),
                          "CREATE TRIGGER no_header BEFORE UPDATE OF ht ON facv BEGIN SELECT "
                          "RAISE(ABORT, 'en-tete verrouille'); END",
                          nullptr, nullptr, nullptr);
             invoice.choose_option(PaymentOption::Cash);
         },
         ""},
    };
    // Date and client are reset before each case, because two cases spoil them.
    for (const Case& c : cases) {
        invoice.form.date = "10/03/2025";
        invoice.form.client = "BENALI";
        data.op().clear();
        c.act();
        // Every refused change raises exactly one dialog.
        ASSERT_EQ(data.op().shown.size(), 1u) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(data.op().last(), c.message) << c.what;
        }
        const invoice::InvoiceForm& f = invoice.form;
        // The option returns to OnAccount even after Cash or Cheque was chosen.
        EXPECT_EQ(f.option, PaymentOption::OnAccount) << c.what;
        EXPECT_EQ(f.mode, "A TERME") << c.what;
        EXPECT_EQ(f.rate, "19") << c.what;
        EXPECT_EQ(f.vat_label, "TVA (19%): ") << c.what;
        EXPECT_EQ((std::vector<std::string>{f.ht, f.tva, f.timbre, f.ttc}),
                  (std::vector<std::string>{"2 500.00", "475.00", "0.00", "2 975.00"}))
            << c.what;
        EXPECT_EQ(rows(), before) << c.what;
    }
}

// A number handed out for a write that failed is not the tab's: the next save is not
// refused as if it named another program's invoice.
TEST_F(InvoiceTest, ANumberIsOwnedOnlyOnceItsInvoiceLanded) {
    // Number 1 is proposed because the file is still empty.
    product("1", "TABLE");
    invoice.open_invoice_window();
    ASSERT_EQ(invoice.form.number, "1");
    // Another program stores invoice 1 and keeps reading facv: this tab's commit must wait.
    OtherProgram other(data.folder() + "/Dbfac.db");
    // Outside a transaction the insert commits, so invoice 1 now belongs to the other program.
    other.exec("insert into facv (numdoc,client,codeprod,mnt) values (1,'AUTRE',1,100)");
    other.exec("BEGIN");
    // The SELECT inside BEGIN holds a read transaction on the file, so this tab's write cannot
    // commit yet.
    other.exec("SELECT count(*) FROM facv");
    invoice.form.client = "BENALI";
    // The save fails with an error dialog, and the tab does not take ownership of the number.
    line("TABLE", "1", "10");
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    EXPECT_FALSE(invoice.stored());
    // The rollback releases the file, so the next save can commit.
    other.exec("ROLLBACK");

    data.op().clear();
    // On retry, 1 is taken, so the line goes under 2 and invoice 1 keeps the other program's
    // client.
    line("TABLE", "1", "10");
    EXPECT_TRUE(data.op().shown.empty()) << data.op().last();
    EXPECT_EQ(invoice.form.number, "2");
    // 1 × 10 is 1000 in hundredths; 19% is 190 and TTC 1190.
    EXPECT_EQ(header("2"), "1000|19|190|0|1190|A TERME");
    EXPECT_EQ(db().query(store::kFac, "select client from facv where numdoc=1").first(), "AUTRE");
}

// An unknown product name asks whether to create it. No refuses the line; Yes creates the product
// with the next code after the largest (4 gives 5, then 6).
TEST_F(InvoiceTest, FreeTextLinesBecomeProductsAfterTheQuestion) {
    product("4", "TABLE");
    invoice.open_invoice_window();
    invoice.form.client = "BENALI";
    // The No answers the creation question.
    data.op().answers = {Answer::No};
    line("POSE", "1", "100");
    EXPECT_EQ(data.op().shown[0].title, "Nouveau produit");
    EXPECT_EQ(data.op().shown[0].text,
              "Ce produit n'existe pas dans la table, voulez-vous le créer?");
    EXPECT_EQ(data.op().last(), "Ce produit n'existe pas !");
    EXPECT_TRUE(rows().empty());

    // One Yes for each of the two new products.
    data.op().answers = {Answer::Yes, Answer::Yes};
    line("POSE", "1", "100");
    line("TRANSPORT", "1", "50");
    ASSERT_EQ(invoice.form.lines.size(), 2u);
    EXPECT_EQ(invoice.form.lines[0].cell(0), "5");
    EXPECT_EQ(invoice.form.lines[1].cell(0), "6");
    EXPECT_EQ(invoice.form.ht, "150.00");
    EXPECT_EQ(db().query(store::kProd, "select prod from FProd where codeprod=6").first(),
              "TRANSPORT");
    // The product list is refreshed to include both new products, sorted by name.
    EXPECT_EQ(invoice.form.products, (std::vector<std::string>{"POSE", "TABLE", "TRANSPORT"}));
}

// Code 999 marks the header row, so a product with that code cannot become a line.
TEST_F(InvoiceTest, AProductCodedAsTheHeaderMarkerIsRefused) {
    product("999", "ANCIEN");
    invoice.open_invoice_window();
    invoice.form.client = "BENALI";
    line("ANCIEN", "1", "100");
    EXPECT_EQ(data.op().last(), "Le code 999 de ce produit est réservé à l'en-tête des factures !");
    EXPECT_TRUE(rows().empty());
}

// pick_line(0) fills the fields from the TELEVISEUR line. The confirmation names the product, the
// invoice number, the client and the TTC.
TEST_F(InvoiceTest, DeleteAsksNamingTheInvoiceAndTheLastLineTakesTheHeader) {
    example();
    invoice.pick_line(0);
    EXPECT_EQ(invoice.form.product, "TELEVISEUR");
    EXPECT_EQ(invoice.form.amount, "2 000.00");
    data.op().answers = {Answer::No};
    invoice.delete_invoice_line();
    EXPECT_EQ(data.op().last(),
              "Voulez-vous supprimer la ligne TELEVISEUR de la facture N° 1 (BENALI, Total TTC: "
              "2 975.00) ?");
    EXPECT_EQ(data.op().shown.back().title, "Confirmation");
    // Answering No leaves all three rows.
    EXPECT_EQ(rows().size(), 3u);

    data.op().answers = {Answer::Yes};
    invoice.delete_invoice_line();
    // Without the 2 000 line: 500 HT, 19% is 95, TTC 595.
    EXPECT_EQ(header(), "50000|19|9500|0|59500|A TERME");
    EXPECT_EQ(invoice.form.lines.size(), 1u);
    // The client stays after a line is deleted.
    EXPECT_EQ(invoice.form.client, "BENALI");

    invoice.pick_line(0);
    data.op().answers = {Answer::Yes};
    // Deleting the last line removes the header too, so the invoice disappears from numbers.
    invoice.delete_invoice_line();
    EXPECT_TRUE(rows().empty());
    EXPECT_TRUE(invoice.form.numbers.empty());
    EXPECT_EQ(invoice.form.ttc, "0.00");
    // The tab stays on its number: a new line writes the invoice again.
    line("TABLE", "1", "500");
    EXPECT_EQ(invoice.form.number, "1");
    EXPECT_EQ(header(), "50000|19|9500|0|59500|A TERME");

    data.op().clear();
    // No line of the invoice has this product, so delete reports it cannot find one.
    invoice.form.product = "CHAISE";
    invoice.delete_invoice_line();
    EXPECT_EQ(data.op().shown.back().title, "Erreur inattendue");
    EXPECT_EQ(data.op().last(), "La ligne à supprimer n'a pas pu être localisée !");
}

// The cancel question shows the TTC with its stamp. Yes deletes every row and starts a blank
// invoice; No and an empty file ask nothing further or nothing at all.
TEST_F(InvoiceTest, CancelAsksNamingTheInvoiceThenStartsANewOne) {
    example();
    invoice.choose_option(PaymentOption::Cash);
    data.op().answers = {Answer::No};
    invoice.cancel_invoice();
    EXPECT_EQ(data.op().last(),
              "Etes-vous sûr de vouloir annuler la facture N° 1 (BENALI, Total TTC: 3 004.75) ?");
    EXPECT_EQ(rows().size(), 3u);

    data.op().answers = {Answer::Yes};
    invoice.cancel_invoice();
    EXPECT_TRUE(rows().empty());
    // With nothing stored, the number proposed is 1 again.
    EXPECT_EQ(invoice.form.number, "1");
    EXPECT_TRUE(invoice.form.lines.empty() && invoice.form.client.empty());
    EXPECT_EQ(invoice.form.ttc, "0.00");
    EXPECT_TRUE(invoice.form.numbers.empty());

    // Nothing stored: nothing to ask.
    data.op().clear();
    // No invoice stored for the tab, so no dialog.
    invoice.cancel_invoice();
    EXPECT_TRUE(data.op().shown.empty());
}

// Header rows for 1, 2 and 7 are inserted directly. The number proposed follows the largest, 7 + 1
// = 8, not the count, and is recorded as the last one handed out.
TEST_F(InvoiceTest, NumbersFollowTheLargestAndATakenOneIsNotShared) {
    for (const char* n : {"1", "2", "7"})
        db().update(store::kFac, "insert into facv (numdoc,codeprod,mnt) values (?,?,?)",
                    {n, "999", "0"});
    product("1", "TABLE");
    invoice.open_invoice_window();
    EXPECT_EQ(invoice.form.number, "8");
    EXPECT_EQ(invoice.form.numbers, (std::vector<std::string>{"1", "2", "7"}));
    EXPECT_EQ(numbers.last(store::Numbered::Invoice), 8);

    // Another program writes invoice 8 meanwhile: this tab's first line goes to 9.
    db().update(store::kFac, "insert into facv (numdoc,client,codeprod,mnt) values (?,?,?,?)",
                {"8", "AUTRE", "1", "100"});
    // Invoice 8 was stored elsewhere after it was proposed. The save moves to 9 and leaves 8's
    // single row untouched.
    invoice.form.client = "BENALI";
    line("TABLE", "1", "10");
    EXPECT_EQ(invoice.form.number, "9");
    EXPECT_EQ(db().query(store::kFac, "select count(*) from facv where numdoc=8").first(), "1");
    EXPECT_EQ(invoice.form.numbers, (std::vector<std::string>{"1", "2", "7", "9"}));
}

TEST_F(InvoiceTest, ANumberTypedOverTheOwnedOneIsLoadedOrRefused) {
    example();
    // new_invoice proposes 2, the number after the largest stored.
    invoice.new_invoice();
    EXPECT_EQ(invoice.form.number, "2");
    invoice.form.client = "KACI";
    // Typed without loading: invoice 1 is not this tab's to write.
    invoice.form.number = "1";
    line("TABLE", "9", "9");
    EXPECT_EQ(data.op().last(), "N° de facture incorrect !");
    EXPECT_EQ(header(), "250000|19|47500|0|297500|A TERME");
    data.op().answers = {};
    // With no answers queued, cancel leaves invoice 1's three rows in place.
    invoice.cancel_invoice();
    EXPECT_EQ(rows().size(), 3u);

    // Loaded, it is.
    invoice.load_invoice();
    EXPECT_EQ(invoice.form.client, "BENALI");
    line("TABLE", "2", "500");
    EXPECT_EQ(header(), "300000|19|57000|0|357000|A TERME");

    // A number with nothing stored: the next line starts a new invoice under the next number.
    invoice.form.number = "40";
    invoice.load_invoice();
    EXPECT_TRUE(invoice.form.lines.empty());
    invoice.form.client = "KACI";
    line("TABLE", "1", "500");
    EXPECT_EQ(invoice.form.number, "2");
}

// The header row is inserted with all fifteen columns in order; datenum is the third.
TEST_F(InvoiceTest, LoadShowsTheStoredInvoice) {
    product("3", "LAMPE");
    db().update(store::kFac,
                "insert into facv (numdoc,datedoc,datenum,client,codeprod,um,qte,pu,mnt) values "
                "(5,'04/02/2025',?,'KACI',3,'KG',150,1000,1500), "
                "(5,'04/02/2025',?,'KACI',4,'',100,200,200)",
                {day_number_text("04/02/2025"), day_number_text("04/02/2025")});
    db().update(store::kFac,
                "insert into facv values (5,'04/02/2025',?,'KACI',999,'x',0,0,0,1700,7,119,18,"
                "1837,'VIREMENT N° 88')",
                {day_number_text("04/02/2025")});
    invoice.open_invoice_window();
    invoice.form.number = "5";
    invoice.load_invoice();
    const invoice::InvoiceForm& f = invoice.form;
    EXPECT_TRUE(invoice.stored());
    EXPECT_EQ(f.date, "04/02/2025");
    EXPECT_EQ(f.client, "KACI");
    // A stored mode starting with VIREMENT selects Transfer.
    EXPECT_EQ(f.mode, "VIREMENT N° 88");
    EXPECT_EQ(f.option, PaymentOption::Transfer);
    EXPECT_EQ(f.rate, "7");
    EXPECT_EQ(f.vat_label, "TVA (7%): ");
    // Stored hundredths shown with two decimals: 1700 becomes 17.00, 119 becomes 1.19, 18 becomes
    // 0.18 and 1837 becomes 18.37.
    EXPECT_EQ((std::vector<std::string>{f.ht, f.tva, f.timbre, f.ttc}),
              (std::vector<std::string>{"17.00", "1.19", "0.18", "18.37"}));
    ASSERT_EQ(f.lines.size(), 2u);
    EXPECT_EQ(f.lines[0].cells,
              (std::vector<std::string>{"3", "LAMPE", "KG", "1.50", "10.00", "15.00"}));
    // No product has code 4, so its name cell is empty.
    EXPECT_EQ(f.lines[1].cell(1), "");  // no product has code 4

    // Loading a number with nothing stored clears the tab and drops ownership.
    invoice.form.number = "6";
    invoice.load_invoice();
    EXPECT_FALSE(invoice.stored());
    EXPECT_TRUE(f.lines.empty() && f.client.empty());
    EXPECT_EQ(f.ttc, "0.00");
}

// The number box and the line fields read typed numbers as every other field does: "1 2"
// names no invoice (it is not invoice 1), and a quantity "0 5" is 5.
TEST_F(InvoiceTest, TypedNumbersAreReadAsInEveryField) {
    example();
    invoice.new_invoice();
    // None of these texts is a plain whole number, so none loads invoice 1.
    for (const char* typed : {"1 2", "1.0", "1,", "+1", "-1"}) {
        invoice.form.number = typed;
        invoice.load_invoice();
        EXPECT_FALSE(invoice.stored()) << typed;
        EXPECT_TRUE(invoice.form.lines.empty()) << typed;
    }
    // Surrounding spaces are accepted.
    invoice.form.number = " 1 ";
    invoice.load_invoice();
    EXPECT_TRUE(invoice.stored());
    data.op().clear();
    // "0 5" reads as 5 and "1 000" as 1000, so the amount is 5 × 1 000 = 5 000.
    line("TABLE", "0 5", "1 000");
    EXPECT_TRUE(data.op().shown.empty()) << data.op().last();
    EXPECT_EQ(invoice.form.lines[1].cells,
              (std::vector<std::string>{"2", "TABLE", "U", "5.00", "1 000.00", "5 000.00"}));
}

// The trigger makes the header update fail after the line is written. The whole save must be
// undone, so the rows match those before it.
TEST_F(InvoiceTest, ALineWhoseHeaderCannotBeWrittenIsNotKept) {
    example();
    const std::vector<std::string> before = rows();
    sqlite3_exec(db().handle(store::kFac),
                 "CREATE TRIGGER no_header BEFORE UPDATE OF ht ON facv BEGIN SELECT "
                 "RAISE(ABORT, 'en-tete verrouille'); END",
                 nullptr, nullptr, nullptr);
    data.op().clear();
    line("TABLE", "3", "500");
    ASSERT_EQ(data.op().shown.size(), 1u);
    EXPECT_EQ(data.op().shown[0].title, "Erreur");
    EXPECT_NE(data.op().last().find("en-tete verrouille"), std::string::npos);
    EXPECT_EQ(rows(), before);
    // The tab still shows what is stored, the typed line kept for another try.
    EXPECT_EQ(invoice.form.lines[1].cell(3), "1.00");
    EXPECT_EQ(invoice.form.ttc, "2 975.00");
    // The typed quantity stays in its field for another try.
    EXPECT_EQ(invoice.form.quantity, "3");

    // A product created for the line goes with it.
    data.op().clear();
    // The Yes creates POSE for the line. When the header write fails, the new product is removed
    // along with the line.
    data.op().answers = {Answer::Yes};
    line("POSE", "1", "100");
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE(db().query(store::kProd, "select * from FProd where prod='POSE'").empty());
}

// The search matches "ben" regardless of case and lists names in order; KACI is left out.
// choose_client(1) takes the second entry.
TEST_F(InvoiceTest, ClientChooserOffersTheClientsByName) {
    for (auto [code, name] : {std::pair{"1", "BENALI KARIM"}, {"2", "KACI"}, {"3", "BENAISSA"}})
        db().update(store::kClient, "insert into fclient (CodeClient,nom) values (?,?)",
                    {code, name});
    invoice.open_invoice_window();
    invoice.form.client = "ben";
    invoice.search_client();
    EXPECT_EQ(invoice.form.chooser.entries, (std::vector<std::string>{"BENAISSA", "BENALI KARIM"}));
    invoice.choose_client(1);
    EXPECT_EQ(invoice.form.client, "BENALI KARIM");
}

}  // namespace
}  // namespace kelmo::test

namespace kelmo::test {
namespace {

// Return in "Produit:" proposes the product's cash price, which may still be changed.
TEST_F(InvoiceTest, ReturnInProductProposesItsPrice) {
    // Prices are stored in hundredths, so Pvc 123450 is proposed as 1 234.50. The lowercase text
    // typed is replaced by the stored name.
    product("1", "TELEVISEUR");
    db().update(store::kProd, "update FProd set Pvc=?, Pvf=?, Pa=? where codeprod=?",
                {"123450", "150000", "90000", "1"});
    invoice.form.product = "televiseur";
    invoice.take_typed_product();
    EXPECT_EQ(invoice.form.product, "TELEVISEUR");
    EXPECT_EQ(invoice.form.unit_price, "1 234.50");
    // An unknown product leaves the typed price untouched.
    invoice.form.product = "CHAISE";
    invoice.form.unit_price = "7";
    invoice.take_typed_product();
    EXPECT_EQ(invoice.form.unit_price, "7");
}

// The unit of measure and the clients offered belong to the invoice shown.
TEST_F(InvoiceTest, UnitAndChooserFollowTheInvoiceShown) {
    // After this search the chooser holds entries. Both new_invoice and load_invoice must empty it
    // and the unit.
    example();
    invoice.form.client = "BEN";
    invoice.search_client();
    for (const std::function<void()>& change :
         std::vector<std::function<void()>>{[&] { invoice.new_invoice(); },
                                            [&] {
                                                invoice.form.number = "1";
                                                invoice.load_invoice();
                                            }}) {
        // Unit and entries are set again before each change, so each change is tested on its own.
        invoice.form.unit = "PCE";
        invoice.form.chooser.entries = {"BENALI"};
        change();
        EXPECT_TRUE(invoice.form.unit.empty());
        EXPECT_TRUE(invoice.form.chooser.entries.empty());
    }
}

// A cheque or transfer chosen waits for its number; without it the totals are refused.
TEST_F(InvoiceTest, ModeWithoutItsNumberIsRefused) {
    // Choosing cheque or transfer shows nothing and writes nothing. Its preset text, even with a
    // space added, has no number after N°, so Return is refused and the header keeps A TERME.
    example();
    for (PaymentOption option : {PaymentOption::Cheque, PaymentOption::Transfer}) {
        data.op().clear();
        invoice.choose_option(option);
        EXPECT_TRUE(data.op().shown.empty()) << data.op().last();
        EXPECT_EQ(header(), "250000|19|47500|0|297500|A TERME");
        invoice.form.mode += " ";
        invoice.compute_invoice_totals();
        EXPECT_EQ(data.op().last(), "Indiquez le numéro du chèque ou du virement après N° !");
        EXPECT_EQ(header(), "250000|19|47500|0|297500|A TERME");
    }
    // With a number after N°, Return writes the mode into the header.
    invoice.form.mode = "VIREMENT N° 88";
    invoice.compute_invoice_totals();
    EXPECT_EQ(header(), "250000|19|47500|0|297500|VIREMENT N° 88");
}

}  // namespace
}  // namespace kelmo::test
