// Schedule figures and validation of an instalment sale.
#include "sales_fixture.h"

namespace kelmo::test {
namespace {

using sales::InstalmentSale;

TEST_F(SalesTest, WorkedExample) {
    example_document();
    // Amounts come back with a space between thousands and always two decimals.
    EXPECT_EQ(sale.form.total, "30 000.00");
    EXPECT_EQ(sale.form.discount, "1 000.00");
    EXPECT_EQ(sale.form.first_payment, "5 000.00");
    EXPECT_EQ(sale.form.net, "24 000.00");
    EXPECT_EQ(sale.form.monthly, "4 800.00");
    EXPECT_EQ(sale.form.instalment, "2 400.00");
    EXPECT_EQ(sale.form.count_text, "2 X");

    // Over 7 months the net gives 24 000.00 / 7 = 3 428.57, and halving that gives 1 714.285;
    // expecting 1 714.28 rather than 1 714.29 requires the instalment to be cut, not rounded.
    sale.form.months = "7";
    sale.recompute_instalment_schedule();
    EXPECT_EQ(sale.form.monthly, "3 428.57");
    EXPECT_EQ(sale.form.instalment, "1 714.28");
}

// With no discount and no first payment the net is the whole 10 000.00, so 10 000.00 / 3 = 3
// 333.33, and with one instalment a month the instalment equals the monthly.
TEST_F(SalesTest, TenThousandOverThreeMonths) {
    product("1", "ARMOIRE", 100);
    sale.new_instalment_sale();
    add("ARMOIRE", "1", "10000");
    sale.form.months = "3";
    sale.recompute_instalment_schedule();
    EXPECT_EQ(sale.form.monthly, "3 333.33");
    EXPECT_EQ(sale.form.instalment, "3 333.33");
    EXPECT_EQ(sale.form.per_month, "1");
    EXPECT_EQ(sale.form.count_text, "1 X");
}

// Each unusable month count, a fraction included, is replaced by 5 before dividing, and a zero
// count per month is replaced by 1, so every case gives 1 000.00 / 5 = 200.00.
TEST_F(SalesTest, MonthsDefaultToFiveAndNeverDivideByZero) {
    product("1", "ARMOIRE", 100);
    sale.new_instalment_sale();
    add("ARMOIRE", "1", "1000");
    for (const char* months : {"", "abc", "0", "0.5"}) {
        sale.form.months = months;
        sale.form.per_month = "0";
        sale.recompute_instalment_schedule();
        EXPECT_EQ(sale.form.months, "5") << months;
        EXPECT_EQ(sale.form.monthly, "200.00") << months;
        EXPECT_EQ(sale.form.per_month, "1") << months;
    }
}

// The net must survive both divisions: 50 000 000.00 / 10 months = 5 000 000.00, then / 2
// instalments = 2 500 000.00.
TEST_F(SalesTest, LargeSaleNeverWraps) {
    product("1", "IMMEUBLE", 100);
    sale.new_instalment_sale();
    add("IMMEUBLE", "1", "50000000");  // 5 000 000 000 hundredths, past 32 bits
    sale.form.months = "10";
    sale.form.per_month = "2";
    sale.recompute_instalment_schedule();
    EXPECT_EQ(sale.form.net, "50 000 000.00");
    EXPECT_EQ(sale.form.monthly, "5 000 000.00");
    EXPECT_EQ(sale.form.instalment, "2 500 000.00");
}

// Each case spoils one field of a form that otherwise passes and expects exactly that field's
// message; the table follows the order in which the checks run, and amounts too large for the file
// count as incorrect, 92233720368547758.08 being one hundredth past the largest signed 64-bit
// count of hundredths.
TEST_F(SalesTest, ValidationChecksInOrder) {
    struct Case {
        std::function<void(sales::InstalmentForm&)> spoil;
        std::string message;
    } cases[] = {
        {[](auto& f) { f.date = "32/01/2025"; }, "Date incorrecte !"},
        {[](auto& f) { f.months = "x"; }, "Nbre de mois incorrect !"},
        {[](auto& f) { f.months = "0"; }, "Nbre de mois incorrect !"},
        {[](auto& f) { f.months = "-3"; }, "Nbre de mois incorrect !"},
        {[](auto& f) { f.per_month = ""; }, "Nbre de tranches par mois incorrect !"},
        {[](auto& f) { f.instalment = "?"; }, "Montant à verser incorrect !"},
        {[](auto& f) { f.total = ""; }, "Montant total blf incorrect !"},
        {[](auto& f) { f.net = "9OOO"; }, "Net à payer incorrect !"},
        {[](auto& f) { f.monthly = "abc"; }, "Mensualité incorrecte !"},
        {[](auto& f) { f.discount = "12345678901234567890"; }, "Remise incorrecte !"},
        {[](auto& f) { f.first_payment = "92233720368547758.08"; }, "1er versement incorrect !"},
        {[](auto& f) { f.first_date = "abc"; }, "Date 1er versement incorrecte !"},
        {[](auto& f) { f.first_date = ""; }, "Date 1er versement incorrecte !"},
        {[](auto& f) { f.mode = "   "; }, "Mode de 1er versement incorrect !"},
        {[](auto& f) { f.file_number = ""; }, "N° de dossier incorrect !"},
        {[](auto& f) { f.client = ""; }, "Nom de client incorrect !"},
        {[](auto& f) { f.ccp = ""; }, "N° de CCP incorrect !"},
        // Two faults at once: the earlier check speaks.
        {[](auto& f) {
             // The months field is checked before the client name, so only the months message is
             // expected.
             f.client = "";
             f.months = "z";
         },
         "Nbre de mois incorrect !"},
    };
    example_document();
    const sales::InstalmentForm good = sale.form;
    for (const Case& c : cases) {
        // Restoring the good form first keeps one case's spoiled field out of the next case.
        sale.form = good;
        c.spoil(sale.form);
        // Clearing the messages leaves only those of this attempt to compare.
        data.op().clear();
        EXPECT_FALSE(sale.save_instalment_sale());
        EXPECT_EQ(data.op().texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(sale.validation_failed());
    }
    // No failed attempt wrote the sale or created its client, so the client is only made once
    // every check has passed.
    EXPECT_TRUE(db().query(store::kBlf, "select * from fBLf").empty());
    EXPECT_TRUE(db().query(store::kClient, "select * from fclient").empty());
}

TEST_F(SalesTest, ValidationWritesTheRowAndCreatesTheClient) {
    // The example sale carries CCP 123456, so the name alone must not match: saving has to create
    // client 2.
    client("1", "BENALI", "0550", "999");  // same name, another CCP
    example_document();
    sale.form.debit_day = "20";
    sale.form.remaining = "24 000.00";
    ASSERT_TRUE(sale.save_instalment_sale());
    EXPECT_FALSE(sale.validation_failed());
    store::Rows c = db().query(store::kClient, "select * from fclient where codeclient=2");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text(1), "BENALI");
    EXPECT_EQ(c[0].text(6), "123456");
    EXPECT_EQ(c[0].text(8), "1");
    // The form takes the new client's code, which the stored row repeats in its column 3.
    EXPECT_EQ(sale.form.client_id, "2");

    // Amounts are stored as integer hundredths, the 30 000.00 total as 3000000 and the 2 400.00
    // instalment as 240000; the row also keeps the debit day 20, the mode, the 5 months and the
    // file number 77.
    store::Rows r = db().query(store::kBlf, "select * from fBLf");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "1");
    EXPECT_EQ(r[0].text(1), "10/03/2025");
    EXPECT_EQ(r[0].integer(2), day_number("10/03/2025"));
    EXPECT_EQ(r[0].text(3), "2");
    EXPECT_EQ(r[0].text(4), "20");
    EXPECT_EQ(r[0].text(5), "3000000");
    EXPECT_EQ(r[0].text(9), "ESPECE");
    EXPECT_EQ(r[0].text(10), "2400000");
    EXPECT_EQ(r[0].text(11), "5");
    EXPECT_EQ(r[0].text(14), "240000");
    EXPECT_EQ(r[0].text(15), "2400000");
    EXPECT_EQ(r[0].text(16), "77");

    // Validating again rewrites the row and finds the client by name and CCP.
    sale.form.discount = "2000";
    // The second save still leaves one fBLf row and two clients, and the new 2 000 discount lands
    // as 200000 hundredths.
    ASSERT_TRUE(sale.save_instalment_sale());
    EXPECT_EQ(db().query(store::kClient, "select * from fclient").size(), 2u);
    r = db().query(store::kBlf, "select remise from fBLf");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "200000");
}

TEST_F(SalesTest, ValidationWithoutNumberOrFirstPayment) {
    example_document();
    // With the number left empty one is allocated on save, and a zero first payment needs neither
    // a first date nor a mode; the first date is then filled with the document's date.
    sale.form.number = "";
    sale.form.first_payment = "0";
    sale.form.first_date = "";
    sale.form.mode = "";
    ASSERT_TRUE(sale.save_instalment_sale());
    // The document shows the number it was given.
    EXPECT_EQ(sale.form.number, "1");
    EXPECT_EQ(sale.form.first_date, "10/03/2025");
    EXPECT_EQ(db().query(store::kBlf, "select numdoc from fBLf").first(), "1");
}

// A first payment that is not a number becomes "0" only when the checks before it passed;
// it then needs neither a date nor a mode.
TEST_F(SalesTest, FirstPaymentThatIsNotANumberBecomesZeroInItsTurn) {
    // The first case fails on the total, which is checked earlier, so the first payment keeps its
    // "ABC"; the second passes every earlier check, so "ABC" becomes "0" and the sale is saved.
    struct Case {
        std::string total;
        std::string first_payment_after;
        std::string message;
    } cases[] = {
        {"", "ABC", "Montant total blf incorrect !"},
        {"30 000.00", "0", "BLF validé"},
    };
    example_document();
    const sales::InstalmentForm good = sale.form;
    for (const Case& c : cases) {
        sale.form = good;
        sale.form.total = c.total;
        sale.form.first_payment = "ABC";
        sale.form.first_date = "";
        sale.form.mode = "";
        data.op().clear();
        bool saved = sale.save_instalment_sale();
        // A save succeeds exactly for the case whose expected text is the confirmation.
        EXPECT_EQ(saved, c.message == "BLF validé") << c.message;
        if (!saved) {
            EXPECT_EQ(data.op().texts(), std::vector<std::string>{c.message});
        }
        EXPECT_EQ(sale.form.first_payment, c.first_payment_after) << c.message;
    }
    // Only the second case was stored, with a zero first payment.
    EXPECT_EQ(db().query(store::kBlf, "select FirstVer from fBLf").first(), "0");
}

TEST_F(SalesTest, FailedValidationBlocksPaymentsUntilItSucceeds) {
    example_document();
    sale.form.ccp = "";
    // The missing CCP makes validation fail, which raises the flag that record_instalment_payment
    // honours.
    EXPECT_FALSE(sale.save_instalment_sale());
    sale.form.tr = "1";
    sale.form.paid_date = "15/04/2025";
    sale.form.paid = "100";
    data.op().clear();
    // The payment is dropped without a word: no message is shown and no fBlfVer row is written.
    sale.record_instalment_payment();
    EXPECT_TRUE(data.op().shown.empty());
    EXPECT_TRUE(db().query(store::kBlfVer, "select * from fBlfVer").empty());
    // Deleting is not blocked.
    sale.delete_instalment_payment();

    sale.form.ccp = "123456";
    // Once a save succeeds, the payment fields still on the form record exactly one row.
    EXPECT_TRUE(sale.save_instalment_sale());
    sale.record_instalment_payment();
    EXPECT_EQ(db().query(store::kBlfVer, "select * from fBlfVer").size(), 1u);
}

// The post office's debits find their sale by its file number: validating a sale on the
// file number of another client's sale is refused, a client reusing his own is accepted.
TEST_F(SalesTest, FileNumberOfAnotherClientsSaleIsRefused) {
    // Each case stores sale 50 for client 1 or 2 under a file number, then saves the example sale,
    // which belongs to client 1 and uses file number 77.
    struct Case {
        const char* what;
        std::string other_client, other_file;  // a sale already stored, numbered 50
        std::string refusal;                   // "" when accepted
    };
    const std::string refused =
        "Le N° de dossier 77 est déjà celui du bon N° 50 d'un autre client !";
    const std::vector<Case> cases = {
        {"another client's sale", "2", "77", refused},
        {"another client's sale, written with a leading zero", "2", "077", refused},
        {"the same client's sale", "1", "77", ""},
        {"another client's other file", "2", "770", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the four tables before each case keeps one case's sale, clients and products
        // out of the next.
        for (const auto& [file, table] :
             std::vector<std::pair<int, std::string>>{{store::kBlf, "fBLf"},
                                                      {store::kBlfProd, "FblfProd"},
                                                      {store::kClient, "fclient"},
                                                      {store::kProd, "FProd"}})
            ASSERT_TRUE(db().update(file, "delete from " + table));
        client("1", "BENALI", "0550", "123456");
        client("2", "KACI", "0660", "777");
        ASSERT_TRUE(db().update(store::kBlf,
                                "insert into fBLf (numdoc, codeclient, NumDos) values (50,?,?)",
                                {c.other_client, c.other_file}));
        example_document();
        data.op().clear();
        // "077" is refused like "77", so file numbers are compared by value, while "770" is
        // another number and passes.
        EXPECT_EQ(sale.save_instalment_sale(), c.refusal.empty());
        EXPECT_EQ(data.op().texts(),
                  c.refusal.empty() ? std::vector<std::string>{} : std::vector{c.refusal});
        // An accepted save adds the example sale next to sale 50; a refused one adds nothing.
        EXPECT_EQ(count(store::kBlf, "fBLf"), c.refusal.empty() ? 2 : 1);
        // The example sale's client matches client 1 by name and CCP, so no client is ever added.
        EXPECT_EQ(count(store::kClient, "fclient"), 2);
    }
}

}  // namespace
}  // namespace kelmo::test
