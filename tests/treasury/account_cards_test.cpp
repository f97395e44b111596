// Account cards and global balances, and their agreement.
#include "treasury/account_cards.h"
#include "kit/rows.h"
#include "treasury/partner_balances.h"
#include "treasury_fixture.h"
#include "util/numbers.h"

namespace kelmo::test {
namespace {

using treasury::AccountCard;
using treasury::GlobalBalances;
using treasury::Partner;
using kit::make_row;

// The fixture holds a card and a global statement for each kind of partner, all on the
// TreasuryTest store and operator; shop() fills in the client movements that the first tests read.
class CardsTest : public TreasuryTest {
  protected:
    AccountCard client_card{db(), op(), Partner::Client};
    AccountCard supplier_card{db(), op(), Partner::Supplier};
    GlobalBalances clients{db(), op(), Partner::Client};
    GlobalBalances suppliers{db(), op(), Partner::Supplier};

    // Sets one period on all four forms, so that a test's card and statement always cover the same
    // dates.
    void period(const std::string& from, const std::string& to) {
        for (auto* f : {&client_card.form, &supplier_card.form}) {
            f->from = from;
            f->to = to;
        }
        for (auto* f : {&clients.form, &suppliers.form}) {
            f->from = from;
            f->to = to;
        }
    }
    // Cell c of each row, in order, so a whole column can be compared in one expectation.
    static std::vector<std::string> column(const std::vector<ListRow>& rows, size_t c) {
        std::vector<std::string> out;
        for (const ListRow& r : rows) out.push_back(r.cell(c));
        return out;
    }
    // The totals row that ends a statement of `rows`: the sums of the amount columns.
    static ListRow totals_of(const std::vector<ListRow>& rows) {
        std::vector<std::string> cells{"", kit::kTotalsCaption};
        // Columns 2 to 6 are the opening balance, sales, discount, paid and new balance. Each cell
        // has its thousands spaces removed and is converted to hundredths, so "10 000.00" adds
        // 1000000.
        for (size_t c = 2; c <= 6; ++c) {
            long long sum = 0;
            for (const ListRow& r : rows) {
                std::string digits = r.cell(c);
                std::erase(digits, ' ');
                sum += std::stoll(to_hundredths(digits));
            }
            cells.push_back(format_amount(sum));
        }
        return make_row(cells);
    }
    // The statement's row of `name`.
    static const ListRow* row_of(const std::vector<ListRow>& rows, const std::string& name) {
        // Returns the first row with that name; a name held by two partners gives only the earlier
        // row.
        for (const ListRow& r : rows)
            if (r.cell(1) == name) return &r;
        return nullptr;
    }

    // A client with movements before and in March 2025, of every kind the balance counts.
    void shop() {
        // Client 1 opens with 100.00. Client 2 gets only a later BLF, and client 3 never moves,
        // which makes its balance zero.
        client("1", "BENALI", 10000);
        client("2", "AMRANI");
        client("3", "ZERO");
        blf("1", "15/02/2025", "1", 500000);          // before the period
        instalment("1", "20/02/2025", "1", 50000);    // before
        blc("1", "25/02/2025", "1", 80000, 5000, 30000);  // remainder 450.00 before
        received("1", "26/02/2025", "1", 20000);      // payment before
        blf("2", "05/03/2025", "1", 1000000);         // the example: 10 000.00 sold
        received("2", "06/03/2025", "1", 400000);     // and 4 000.00 paid
        instalment("1", "05/03/2025", "1", 50000);
        // 600.00 less no discount less 600.00 paid leaves nothing, so no line appears; the BLC
        // below leaves 600.00 - 100.00 = 500.00.
        blc("2", "05/03/2025", "1", 60000, 0, 60000);  // fully paid: no line
        blc("3", "07/03/2025", "1", 60000, 10000, 0);  // remainder 500.00
        blf("3", "02/04/2025", "1", 999999);           // after the period
        blf("4", "05/03/2025", "2", 20000);
    }
};

TEST_F(CardsTest, ClientCardAndGlobalStatementAgree) {
    shop();
    period("01/03/2025", "31/03/2025");
    client_card.form.name = "BENALI";
    ASSERT_TRUE(client_card.show_card());
    EXPECT_TRUE(op().shown.empty());
    // The opening balance counts everything before 1 March: 100.00 initial + 5 000.00 BLF - 500.00
    // instalment + 450.00 BLC remainder - 200.00 paid = 4 850.00.
    const long long a = 10000 + 500000 - 50000 + 45000 - 20000;
    EXPECT_EQ(client_card.form.si, "100.00");
    const auto& rows = client_card.form.rows;
    // There are six rows: the opening balance, BLF 2, the March instalment, payment 2, BLC 3 and
    // the closing balance. BLC 2 nets to nothing, BLF 3 falls in April, and BLF 4 belongs to
    // client 2.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"", std::string(40, ' ') + "ANCIEN SOLDE ...",
                                                       "", "", format_amount(a), "", ""}));
    // By day, then by label on one day.
    EXPECT_EQ(column(rows, 1), (std::vector<std::string>{
                                   std::string(40, ' ') + "ANCIEN SOLDE ...",
                                   "Total BON VF N° 2",
                                   "Versements échéances doc N° 1",
                                   "Versement reçu N° 2",
                                   "VENTE CASH BLC N° 3",
                                   std::string(40, ' ') + "NOUVEAU SOLDE ...",
                               }));
    // The balance column is a running one: the opening 4 850.00 plus 10 000.00 gives 14 850.00.
    EXPECT_EQ(rows[1].cells, (std::vector<std::string>{"05/03/2025", "Total BON VF N° 2",
                                                       "10 000.00", "0.00",
                                                       format_amount(a + 1000000), "BLF", "2"}));
    EXPECT_EQ(rows[3].cell(3), "4 000.00");
    EXPECT_EQ(rows[3].cell(5), "VR");
    EXPECT_EQ(rows[4].cell(2), "500.00");
    // The card's closing balance is 4 850.00 + 10 000.00 - 500.00 - 4 000.00 + 500.00 = 10 850.00.
    // Sales are 10 000.00 plus the 500.00 BLC remainder, and paid is 500.00 + 4 000.00.
    const long long b = a + 1000000 - 50000 - 400000 + 50000;
    EXPECT_EQ(rows[5].cell(2), "10 500.00");
    EXPECT_EQ(rows[5].cell(3), "4 500.00");
    EXPECT_EQ(rows[5].cell(4), format_amount(b));
    EXPECT_EQ(client_card.form.new_balance, format_amount(b));
    EXPECT_EQ(rows[0].cell_backgrounds[0], treasury::kCardEndsBack);
    EXPECT_EQ(rows[5].cell_backgrounds[4], treasury::kCardEndsHighlight);

    ASSERT_TRUE(clients.show_balances());
    const ListRow* g = row_of(clients.form.rows, "BENALI");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->cell(2), format_amount(a));
    // The statement counts the BLCs gross: both 600.00 in sales, the 100.00 discount apart, and
    // BLC 2's 600.00 among the payments. It still reaches the card's balance: 4 850.00 + 11 200.00
    // - 100.00 - 5 100.00 = 10 850.00.
    EXPECT_EQ(g->cell(3), format_amount(1000000 + 60000 + 60000));
    EXPECT_EQ(g->cell(4), "100.00");
    EXPECT_EQ(g->cell(5), format_amount(50000 + 60000 + 400000));
    EXPECT_EQ(g->cell(6), format_amount(b));
    // Over all dates, the payment tab's balance is the same figure.
    period("01/01/2000", "31/12/2030");
    // Over all dates, the opening balance is only the initial one, so the closing figure covers
    // every movement.
    ASSERT_TRUE(clients.show_balances());
    EXPECT_EQ(row_of(clients.form.rows, "BENALI")->cell(6),
              format_amount(*treasury::client_balance(db(), "1")));
}

TEST_F(CardsTest, GlobalStatementLeavesZeroBalancesOutWhenAsked) {
    shop();
    period("01/03/2025", "31/03/2025");
    ASSERT_TRUE(clients.show_balances());
    EXPECT_EQ(column(clients.form.rows, 1),
              (std::vector<std::string>{"AMRANI", "BENALI", "ZERO", kit::kTotalsCaption}));
    EXPECT_EQ(column(clients.form.rows, 0), (std::vector<std::string>{"1", "2", "3", ""}));
    clients.form.show_zero = false;
    // ZERO has a nil opening balance and no movement, so it is dropped when zero balances are
    // hidden.
    ASSERT_TRUE(clients.show_balances());
    EXPECT_EQ(column(clients.form.rows, 1),
              (std::vector<std::string>{"AMRANI", "BENALI", kit::kTotalsCaption}));
    EXPECT_EQ(clients.form.progress, 2000);
}

TEST_F(CardsTest, SupplierCardAndStatement) {
    supplier("1", "SARL F", 10000);
    supplier("2", "PAYE SEUL");
    br("1", "01/02/2025", "1", 100000, 0, 0);              // before: owes 1 000.00
    br("2", "03/03/2025", "1", 300000, 20000, 50000);
    paid_out("1", "04/03/2025", "1", 70000);
    paid_out("2", "04/03/2025", "2", 5000);
    period("01/03/2025", "31/03/2025");
    supplier_card.form.name = "SARL F";
    ASSERT_TRUE(supplier_card.show_card());
    // For a supplier, a purchase lowers the balance: 100.00 initial less the 1 000.00 receipt of
    // February gives -900.00.
    const long long a = 10000 - 100000;
    const auto& rows = supplier_card.form.rows;
    EXPECT_EQ(column(rows, 1), (std::vector<std::string>{
                                   std::string(40, ' ') + "ANCIEN SOLDE ...",
                                   "REMISE SUR BON DE RECEPTION N° 2",
                                   "Total HT du  BON DE RECEPTION N° 2",
                                   "VERSEMENT SUR BON DE RECEPTION N° 2",
                                   "Versement émis   RECU  N° 1",
                                   std::string(40, ' ') + "NOUVEAU SOLDE ...",
                               }));
    // The closing balance is -900.00 - 3 000.00 bought + 200.00 discount + 500.00 paid on the
    // receipt + 700.00 paid out = -2 500.00.
    const long long b = a - 300000 + 20000 + 50000 + 70000;
    EXPECT_EQ(supplier_card.form.new_balance, format_amount(b));
    // On the supplier card the receipt's total sits in column 3, where the client card has its
    // payments.
    EXPECT_EQ(rows[2].cell(3), "3 000.00");

    ASSERT_TRUE(suppliers.show_balances());
    // Two suppliers plus the totals row.
    ASSERT_EQ(suppliers.form.rows.size(), 3u);  // with the totals row
    const ListRow* f = row_of(suppliers.form.rows, "SARL F");
    EXPECT_EQ(f->cell(2), format_amount(a));
    EXPECT_EQ(f->cell(3), "3 000.00");
    EXPECT_EQ(f->cell(6), format_amount(b));
    // Only payments: a positive balance.
    EXPECT_EQ(row_of(suppliers.form.rows, "PAYE SEUL")->cell(6), "50.00");
    EXPECT_EQ(*treasury::supplier_payment_balance(db(), "1"), b);
}

// Goods received at no cost with a payment typed on the receipt: the payment is on the card
// like any other, and the card ends where the statement does.
TEST_F(CardsTest, SupplierCardShowsThePaymentOfAReceiptAtNoCost) {
    supplier("1", "SARL F");
    br("1", "02/03/2024", "1", 60000, 0, 0);
    // A receipt with 0.00 bought and 150.00 paid gives no total line, only its payment. The
    // balance is -600.00 + 150.00 = -450.00.
    br("2", "05/03/2024", "1", 0, 0, 15000, "ACOMPTE");
    period("01/03/2024", "31/03/2024");
    supplier_card.form.name = "SARL F";
    ASSERT_TRUE(supplier_card.show_card());
    const auto& rows = supplier_card.form.rows;
    EXPECT_EQ(column(rows, 1), (std::vector<std::string>{
                                   std::string(40, ' ') + "ANCIEN SOLDE ...",
                                   "Total HT du  BON DE RECEPTION N° 1",
                                   "VERSEMENT SUR BON DE RECEPTION N° 2",
                                   std::string(40, ' ') + "NOUVEAU SOLDE ...",
                               }));
    EXPECT_EQ(supplier_card.form.new_balance, "-450.00");
    ASSERT_TRUE(suppliers.show_balances());
    EXPECT_EQ(row_of(suppliers.form.rows, "SARL F")->cell(6), "-450.00");
}

// Each refusal must show exactly one box with its own message and leave no rows. The cases cover a
// blank name, an unknown name, day 41, month 13 and an end before the start.
TEST_F(CardsTest, RefusalsLeaveTheCardEmpty) {
    client("1", "BENALI");
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {" ", "01/03/2025", "31/03/2025", "Le nom du client est incorrect !"},
        {"INCONNU", "01/03/2025", "31/03/2025", "Client inconnu !"},
        {"BENALI", "41/03/2025", "31/03/2025", "Date debut incorrecte !"},
        {"BENALI", "01/03/2025", "31/13/2025", "Date fin incorrecte !"},
        {"BENALI", "01/03/2025", "28/02/2025", "Dates incorrectes !"},
    };
    for (const Case& c : cases) {
        // The boxes are cleared for each case, so texts() holds only that case's message.
        op().clear();
        client_card.form.name = c.name;
        client_card.form.from = c.from;
        client_card.form.to = c.to;
        EXPECT_FALSE(client_card.show_card()) << c.message;
        EXPECT_EQ(op().texts(), std::vector<std::string>{c.message});
        EXPECT_TRUE(client_card.form.rows.empty());
    }
    supplier_card.form.name = "NUL";
    EXPECT_FALSE(supplier_card.show_card());
    EXPECT_EQ(op().last(), "Fournisseur inconnu !");
}

TEST_F(CardsTest, NamesOfferedAndTwoClientsOfOneName) {
    client("1", "BENALI");
    client("2", "BENALI");
    client("3", "SANS DOCUMENT");
    client("4", "PAYEUR");
    blf("1", "05/03/2025", "1", 1000);
    blc("1", "05/03/2025", "2", 1000, 0, 0);
    received("1", "05/03/2025", "4", 500);
    client_card.tab_chosen();
    // Only clients with a document or a payment are offered. The two BENALI are told apart by
    // their codes, and SANS DOCUMENT is left out.
    EXPECT_EQ(client_card.form.names,
              (std::vector<std::string>{"BENALI (N° 1)", "BENALI (N° 2)", "PAYEUR"}));
    period("01/03/2025", "31/03/2025");
    client_card.form.name = "BENALI";
    // A bare name shared by two clients is refused; the suffixed entry from the list picks one.
    EXPECT_FALSE(client_card.show_card());
    EXPECT_EQ(op().last(), "Plusieurs clients portent ce nom : choisissez-le dans la liste !");
    client_card.form.name = "BENALI (N° 2)";
    ASSERT_TRUE(client_card.show_card());
    // "BENALI (N° 2)" chose client code 2, whose only movement is BLC 1.
    EXPECT_EQ(client_card.form.rows[1].cell(1), "VENTE CASH BLC N° 1");
    // A period with no movement: two rows of equal balances.
    period("01/01/2025", "31/01/2025");
    ASSERT_TRUE(client_card.show_card());
    ASSERT_EQ(client_card.form.rows.size(), 2u);
    EXPECT_EQ(client_card.form.rows[0].cell(4), client_card.form.rows[1].cell(4));
}

// The statements are read one file at a time, grouped by partner; the rows must be those of
// the statement run per partner and per source, in the same order.
TEST_F(CardsTest, GroupedStatementsGiveTheRowsOfThePerPartnerStatements) {
    shop();
    client("0", "AMRANI");  // a second client of one name
    // Code 0 sorts apart from code 2 by code but shares its name, so the grouped read must still
    // keep the two AMRANI rows separate.
    blc("9", "03/03/2025", "0", 1000, 0, 1000);
    supplier("1", "SARL F", 10000);
    supplier("2", "SARL A");
    br("1", "01/02/2025", "1", 100000, 0, 0);
    br("2", "03/03/2025", "1", 300000, 20000, 50000);
    br("3", "03/04/2025", "2", 1000, 0, 0);
    paid_out("1", "04/03/2025", "1", 70000);
    paid_out("2", "04/01/2025", "2", 5000);
    period("01/03/2025", "31/03/2025");
    const std::string from = dn("01/03/2025"), to = dn("31/03/2025");
    // With in_period true, datenum is bounded by both ends of the period; with false, only rows
    // strictly before its start are kept.
    auto sum = [&](int dbn, const std::string& sql, const std::string& code, bool in_period) {
        store::Params p{code, from};
        if (in_period) p.push_back(to);
        return *db().sum(dbn, sql + (in_period ? " and datenum>=? and datenum<=?" : " and datenum<?"),
                         p);
    };
    std::vector<ListRow> expected;
    for (const store::Row& c : db().query(store::kClient, "select * from Fclient order by nom")) {
        const std::string code = c.text(0);
        // The opening balance is the initial balance (column 7) plus BLFs, less instalment
        // payments, plus BLC remainders, less payments received, all dated before the period.
        const long long a =
            whole_value(c.text(7)) +
            sum(store::kBlf, "SELECT sum(NetApayer) FROM Fblf where codeClient=?", code, false) -
            sum(store::kBlfVer, "SELECT sum(MntV) FROM FBlfVer where codeClient=?", code, false) +
            sum(store::kBlc, "SELECT sum(ht-remise-ver) FROM FBlc where ht>'0' and codeClient=?",
                code, false) -
            sum(store::kVer, "SELECT sum(mnt) FROM FVerR where codeClient=?", code, false);
        const long long sales =
            sum(store::kBlf, "SELECT sum(NetApayer) FROM Fblf where codeClient=?", code, true) +
            sum(store::kBlc, "SELECT sum(ht) FROM FBlc where ht>'0' and codeClient=?", code, true);
        const long long discount = sum(
            store::kBlc, "SELECT sum(remise) FROM FBlc where remise>'0' and codeClient=?", code, true);
        const long long paid =
            sum(store::kBlfVer, "SELECT sum(MntV) FROM FBlfVer where codeClient=?", code, true) +
            sum(store::kBlc, "SELECT sum(ver) FROM FBlc where ver>'0' and codeClient=?", code, true) +
            sum(store::kVer, "SELECT sum(mnt) FROM FVerR where codeClient=?", code, true);
        // Column 0 is the row's position in name order, as the statement numbers them.
        expected.push_back(make_row({std::to_string(expected.size() + 1), c.text(1),
                                     format_amount(a), format_amount(sales),
                                     format_amount(discount), format_amount(paid),
                                     format_amount(a + sales - discount - paid)}));
    }
    expected.push_back(totals_of(expected));
    ASSERT_TRUE(clients.show_balances());
    // Names are compared first, so a difference in order shows as one failure before the
    // cell-by-cell loop.
    EXPECT_EQ(column(clients.form.rows, 1), column(expected, 1));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(clients.form.rows[i].cells, expected[i].cells) << i;

    expected.clear();
    for (const store::Row& f : db().query(store::kFour, "select * from Ffour order by nom")) {
        const std::string code = f.text(0);
        // The supplier opening balance is the initial balance (column 4) less receipt remainders,
        // plus payments issued, all before the period.
        const long long a =
            whole_value(f.text(4)) -
            sum(store::kBr, "SELECT sum(ht-remise-ver) FROM Fbr where ht>'0' and codeFour=?", code,
                false) +
            sum(store::kVer, "SELECT sum(mnt) FROM FverE where mnt>'0' and codeFour=?", code, false);
        const long long bought =
            sum(store::kBr, "SELECT sum(ht) FROM Fbr where ht>'0' and codeFour=?", code, true);
        const long long discount =
            sum(store::kBr, "SELECT sum(Remise) FROM Fbr where remise>'0' and codeFour=?", code, true);
        const long long paid =
            sum(store::kBr, "SELECT sum(ver) FROM Fbr where ver>'0' and codeFour=?", code, true) +
            sum(store::kVer, "SELECT sum(mnt) FROM FverE where mnt>'0' and codeFour=?", code, true);
        // The signs are the reverse of a client's: purchases lower the balance, while discounts
        // and payments raise it.
        expected.push_back(make_row({std::to_string(expected.size() + 1), f.text(1),
                                     format_amount(a), format_amount(bought),
                                     format_amount(discount), format_amount(paid),
                                     format_amount(a - bought + discount + paid)}));
    }
    expected.push_back(totals_of(expected));
    ASSERT_TRUE(suppliers.show_balances());
    // This is an ASSERT because the loop below indexes the statement's rows by the expected count.
    ASSERT_EQ(suppliers.form.rows.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(suppliers.form.rows[i].cells, expected[i].cells) << i;
}

}  // namespace
}  // namespace kelmo::test
