// The client and supplier payment tabs.
#include <functional>

#include "treasury/payments.h"
#include "treasury_fixture.h"
#include "util/numbers.h"

namespace kelmo::test {
namespace {

using treasury::Partner;
using treasury::PaymentTab;

// One tab per partner kind. Both share the fixture's store, operator and number book.
class PaymentsTest : public TreasuryTest {
  protected:
    PaymentTab clients{db(), op(), numbers, Partner::Client};
    PaymentTab suppliers{db(), op(), numbers, Partner::Supplier};

    // Sets the three fields every valid payment needs, with cash as the default mode.
    void type(PaymentTab& tab, const std::string& name, const std::string& amount,
              const std::string& mode = "ESPECE") {
        tab.form.name = name;
        tab.form.amount = amount;
        tab.form.mode = mode;
    }
    // Columns in order are number, date, day number, partner code, amount in hundredths, mode and
    // obs, as the stored-payment test reads them.
    store::Rows received_rows() {
        return db().query(store::kVer, "select * from fVerR order by numdoc");
    }
};

// accepted_mode ignores case and surrounding blanks and folds cash variants such as ESPECES or
// ESPECE 2 to ESPECE. A cheque keeps what follows N°, VO is accepted only alone, and anything else
// gives an empty result.
TEST_F(PaymentsTest, ModesAcceptedAndRefused) {
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"ESPECE", "ESPECE"},
        {"espece", "ESPECE"},
        {"ESPECES", "ESPECE"},
        {"ESPECE 2", "ESPECE"},
        {"  ESPECE  ", "ESPECE"},
        {"CHEQUE N° 4411", "CHEQUE N° 4411"},
        {"CHEQUE N°", "CHEQUE N°"},
        {"VO", "VO"},
        {"VO 12", nullptr},
        {"VIREMENT", nullptr},
        {"ESP", nullptr},
    };
    for (const Case& c : cases) {
        const auto mode = treasury::accepted_mode(c.typed);
        if (c.stored)
            EXPECT_EQ(mode, std::optional<std::string>(c.stored)) << c.typed;
        else
            EXPECT_FALSE(mode) << c.typed;
    }
    client("1", "BENALI");
    clients.tab_chosen();
    // validate_payment applies the same folding: "especes" is both stored and redisplayed as
    // ESPECE.
    type(clients, "BENALI", "100", "especes");
    ASSERT_TRUE(clients.validate_payment());
    EXPECT_EQ(received_rows()[0].text(5), "ESPECE");
    EXPECT_EQ(clients.form.mode, "ESPECE");
}

// Each case spoils one field, so the message shows which check runs first. The order is date,
// name, amount, missing mode, unknown mode, then cheque without number.
TEST_F(PaymentsTest, ValidationChecksInOrder) {
    client("1", "BENALI");
    struct Case {
        const char* message;
        std::function<void(treasury::PaymentForm&)> spoil;
    };
    // 0,75 is refused like a negative or malformed amount. "CHEQUE N° " passes accepted_mode but
    // is still refused here for lacking a number.
    const Case cases[] = {
        {"Date incorrecte !", [](auto& f) { f.date = "00/01/2025"; }},
        {"Saisissez ou sélectionnez un Client!", [](auto& f) { f.name = "  "; }},
        {"Montant versé incorrect !", [](auto& f) { f.amount = "0,75"; }},
        {"Montant versé incorrect !", [](auto& f) { f.amount = "-100"; }},
        {"Montant versé incorrect !", [](auto& f) { f.amount = "1x"; }},
        {"Montant versé incorrect !", [](auto& f) { f.amount = "12345678901234"; }},
        {"Indiquez le mode d'encaissement !", [](auto& f) { f.mode = " "; }},
        {"Mode de payement incorrect !", [](auto& f) { f.mode = "VO 1"; }},
        {"Indiquez le numéro du chèque ou du virement après N° !",
         [](auto& f) { f.mode = "CHEQUE N° "; }},
    };
    for (const Case& c : cases) {
        op().clear();
        clients.form.date = "10/03/2025";
        clients.form.number = "1";
        type(clients, "BENALI", "100");
        c.spoil(clients.form);
        EXPECT_FALSE(clients.validate_payment()) << c.message;
        EXPECT_EQ(op().texts(), std::vector<std::string>{c.message});
    }
    EXPECT_TRUE(received_rows().empty());
    // With no name on the supplier tab, the message asks for a supplier rather than a client.
    suppliers.form.amount = "5";
    suppliers.validate_payment();
    EXPECT_EQ(op().last(), "Saisissez ou sélectionnez un fournisseur!");
}

TEST_F(PaymentsTest, ValidPaymentIsStoredWithTheClientChosenInTheList) {
    // The client's si of 50000 hundredths appears as the opening "500.00" once the client is
    // chosen.
    client("1", "BENALI", 50000);
    client("2", "BENAISSA");
    clients.tab_chosen();
    EXPECT_EQ(clients.form.modes, (std::vector<std::string>{"ESPECE", "CHEQUE N°", "VO"}));
    EXPECT_EQ(clients.form.number, "1");
    clients.form.name = "BENA";
    // search_by_name lists the matching names sorted, so BENAISSA precedes BENALI although BENALI
    // was inserted first.
    clients.search_by_name();
    ASSERT_EQ(clients.form.chooser.entries,
              (std::vector<std::string>{"BENAISSA", "BENALI"}));
    // choose(1) takes the second entry and fills name, address, phone and opening from that
    // client's row.
    clients.choose(1);
    EXPECT_EQ(clients.form.name, "BENALI");
    EXPECT_EQ(clients.form.address, "ADR BENALI");
    EXPECT_EQ(clients.form.tel, "TEL 1");
    EXPECT_EQ(clients.form.si, "500.00");
    clients.form.amount = "120.5";
    clients.form.mode = "CHEQUE N° 77";
    clients.form.obs = "AVANCE";
    ASSERT_TRUE(clients.validate_payment());
    EXPECT_TRUE(op().shown.empty());
    store::Rows r = received_rows();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text(0), "1");
    EXPECT_EQ(r[0].text(1), "10/03/2025");
    EXPECT_EQ(r[0].text(2), dn("10/03/2025"));
    // The client's code is stored, not the name, and 120.5 becomes 12050 hundredths.
    EXPECT_EQ(r[0].text(3), "1");
    EXPECT_EQ(r[0].text(4), "12050");
    EXPECT_EQ(r[0].text(5), "CHEQUE N° 77");
    EXPECT_EQ(r[0].text(6), "AVANCE");
    // The fields keep the payment (its receipt prints it), the amount in display form.
    EXPECT_EQ(clients.form.number, "1");
    EXPECT_EQ(clients.form.amount, "120.50");
    // The client's balance over all dates before and after this payment.
    EXPECT_EQ(clients.form.old_balance, "500.00");
    EXPECT_EQ(clients.form.new_balance, "379.50");
}

TEST_F(PaymentsTest, TheNextPaymentDoesNotReplaceTheLastOne) {
    client("1", "A");
    client("2", "B");
    clients.tab_chosen();
    type(clients, "A", "4000");
    ASSERT_TRUE(clients.validate_payment());
    // Typing the next client's name starts the next payment under a new number.
    clients.form.name = "B";
    clients.search_by_name();
    EXPECT_EQ(clients.form.number, "2");
    EXPECT_EQ(clients.form.amount, "");
    clients.form.amount = "300";
    ASSERT_TRUE(clients.validate_payment());
    store::Rows r = received_rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text(3), "1");
    // 4000 typed is stored as 400000 hundredths.
    EXPECT_EQ(r[0].text(4), "400000");
    EXPECT_EQ(r[1].text(3), "2");
    EXPECT_TRUE(op().shown.empty());
}

TEST_F(PaymentsTest, AStoredPaymentIsReplacedOnlyAfterTheQuestion) {
    client("1", "A");
    client("2", "B");
    // 400000 hundredths is the "4 000.00" quoted in the question below.
    received("1", "01/03/2025", "1", 400000);
    clients.form.number = "1";
    type(clients, "B", "300");
    // Annuler (the default) saves nothing and keeps what was typed.
    op().pressed = {2};
    EXPECT_FALSE(clients.validate_payment());
    EXPECT_EQ(op().shown[0],
              (test::Shown{"choice", "Confirmation",
                           "Le versement N° 1 du 01/03/2025 (A, 4 000.00) est déjà enregistré."}));
    EXPECT_EQ(op().last_buttons,
              (std::vector<std::string>{"Remplacer", "Enregistrer comme nouveau", "Annuler"}));
    EXPECT_EQ(op().last_default, 2);
    EXPECT_EQ(received_rows().size(), 1u);
    EXPECT_EQ(clients.form.amount, "300");
    // Button 1 stores a second row under number 2 and moves the form to it.
    op().pressed = {1};
    ASSERT_TRUE(clients.validate_payment());
    store::Rows r = received_rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text(3), "1");  // A's payment is still there
    EXPECT_EQ(r[1].text(0), "2");
    EXPECT_EQ(clients.form.number, "2");

    // load_payment(1) refills the form from stored payment 1, so button 0 overwrites that row:
    // 3500 becomes 350000.
    ASSERT_TRUE(clients.load_payment(1));
    EXPECT_EQ(clients.form.name, "A");
    clients.form.amount = "3500";
    op().pressed = {0};
    ASSERT_TRUE(clients.validate_payment());
    r = received_rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].text(4), "350000");
}

TEST_F(PaymentsTest, UnknownNameCreatesThePartnerOnlyWhenAsked) {
    client("4", "AMRANI");
    clients.tab_chosen();
    type(clients, "NOUVEAU", "100");
    clients.form.address = "ORAN";
    // An unknown name brings a question about creating the client, and No stops the save.
    op().answers = {Answer::No};
    EXPECT_FALSE(clients.validate_payment());
    EXPECT_EQ(op().last(), "Ce client n'existe pas, voulez-vous le créer ?");
    EXPECT_TRUE(received_rows().empty());
    EXPECT_EQ(count(store::kClient, "select count(*) from fclient"), 1);

    op().answers = {Answer::Yes};
    // Yes creates the client under the next code after the highest, 5, with the typed address, and
    // the payment refers to code 5.
    ASSERT_TRUE(clients.validate_payment());
    store::Rows c = db().query(store::kClient, "select * from fclient where nom='NOUVEAU'");
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].text(0), "5");
    EXPECT_EQ(c[0].text(2), "ORAN");
    EXPECT_EQ(received_rows()[0].text(3), "5");

    // A trailing space is no new name.
    clients.new_payment();
    // The trailing blank is trimmed before lookup, so AMRANI (code 4) matches and no client is
    // added.
    type(clients, "AMRANI ", "100");
    ASSERT_TRUE(clients.validate_payment());
    EXPECT_EQ(received_rows()[1].text(3), "4");
    EXPECT_EQ(count(store::kClient, "select count(*) from fclient"), 2);
}

TEST_F(PaymentsTest, SupplierCreatedWithItsPaymentOrNotAtAll) {
    suppliers.tab_chosen();
    type(suppliers, "SARL NOUVELLE", "100");
    // The payment cannot be written: the new supplier must not stay either.
    db().update(store::kVer,
                "create trigger refuse before insert on fVerE begin select raise(abort,'refused'); "
                "end");
    op().answers = {Answer::Yes};
    EXPECT_FALSE(suppliers.validate_payment());
    EXPECT_EQ(count(store::kFour, "select count(*) from Ffour"), 0);
    // Once the trigger is dropped, both rows are written, and the supplier's balance rises by the
    // payment from 0.00 to 100.00.
    db().update(store::kVer, "drop trigger refuse");
    op().answers = {Answer::Yes};
    ASSERT_TRUE(suppliers.validate_payment());
    EXPECT_EQ(count(store::kFour, "select count(*) from Ffour where nom='SARL NOUVELLE'"), 1);
    EXPECT_EQ(count(store::kVer, "select CodeFour from fVerE"), 1);
    EXPECT_EQ(suppliers.form.old_balance, "0.00");
    EXPECT_EQ(suppliers.form.new_balance, "100.00");
}

// Two clients share a name, so validation refuses and fills the chooser with entries showing each
// code. Choosing the second binds code 8 although the name field shows only BENALI.
TEST_F(PaymentsTest, AnAmbiguousNameIsPickedFromTheListByCode) {
    client("3", "BENALI");
    client("8", "BENALI");
    clients.tab_chosen();
    type(clients, "BENALI", "100");
    EXPECT_FALSE(clients.validate_payment());
    EXPECT_EQ(op().last(), "Plusieurs clients portent ce nom : sélectionnez-le dans la liste !");
    EXPECT_EQ(clients.form.chooser.entries,
              (std::vector<std::string>{"BENALI (N° 3)", "BENALI (N° 8)"}));
    EXPECT_TRUE(received_rows().empty());
    clients.choose(1);
    EXPECT_EQ(clients.form.name, "BENALI");
    ASSERT_TRUE(clients.validate_payment());
    EXPECT_EQ(received_rows()[0].text(3), "8");
}

TEST_F(PaymentsTest, BrowsingStopsAtBothEndsAndAMissingNumberEmptiesTheFields) {
    client("1", "A");
    received("1", "01/03/2025", "1", 1000);
    received("3", "03/03/2025", "1", 3000, "VO");
    clients.tab_chosen();
    // tab_chosen hands out 4, one past the highest stored number, 3.
    EXPECT_EQ(clients.form.number, "4");
    clients.previous_payment();
    EXPECT_EQ(clients.form.number, "3");
    EXPECT_EQ(clients.form.amount, "30.00");
    EXPECT_EQ(clients.form.mode, "VO");
    EXPECT_EQ(clients.form.date, "03/03/2025");
    EXPECT_EQ(clients.form.name, "A");
    // Number 2 has no stored payment, so the fields are emptied rather than keeping payment 3's
    // values.
    clients.previous_payment();
    EXPECT_EQ(clients.form.number, "2");
    EXPECT_EQ(clients.form.name, "");
    EXPECT_EQ(clients.form.amount, "");
    EXPECT_EQ(clients.form.mode, "");
    clients.previous_payment();
    // Browsing back stops at 1.
    clients.previous_payment();  // below 1: stays
    EXPECT_EQ(clients.form.number, "1");
    EXPECT_EQ(clients.form.amount, "10.00");
    // Browsing forward stops at 4, the number handed out by tab_chosen.
    for (int i = 0; i < 5; ++i) clients.next_payment();
    EXPECT_EQ(clients.form.number, "4");  // the last number handed out
}

TEST_F(PaymentsTest, DeletionAsksAndActsOnAStoredPaymentOnly) {
    client("1", "A");
    received("1", "01/03/2025", "1", 1000);
    // A number with no stored payment gives an error and no question.
    clients.form.number = "2";
    clients.delete_payment();
    EXPECT_EQ(op().last(),
              "N° de l'opération incorrect ! (Sélectionnez le n° de l'opération à supprimer)");
    // "1," is not read as 1: it gives a second error, hence two messages.
    clients.form.number = "1,";
    clients.delete_payment();
    EXPECT_EQ(op().shown.size(), 2u);
    ASSERT_TRUE(clients.load_payment(1));
    op().answers = {Answer::No};
    clients.delete_payment();
    EXPECT_EQ(received_rows().size(), 1u);
    // After Yes, the row is gone and the form resets: number and name cleared, mode back to
    // ESPECE.
    op().answers = {Answer::Yes};
    clients.delete_payment();
    EXPECT_EQ(op().last(), "Voulez-vous supprimer le versement N° 1 du 01/03/2025 (A, 10.00) ?");
    EXPECT_TRUE(received_rows().empty());
    EXPECT_EQ(clients.form.number, "");
    EXPECT_EQ(clients.form.name, "");
    EXPECT_EQ(clients.form.mode, "ESPECE");
    EXPECT_EQ(clients.form.date, "10/03/2025");  // back to today, not the deleted one's date
}

TEST_F(PaymentsTest, BalancesBeforeAndAfterThePayment) {
    // Client balance is si + instalment-sale net − instalments + cash sale (ht − remise − ver) −
    // payments: 10000 + 1000000 − 100000 + 25000 − 400000 = 535000. The first payment of the
    // instalment sale is 0 here.
    client("1", "A", 10000);
    blf("1", "01/02/2025", "1", 1000000);
    instalment("1", "01/03/2025", "1", 100000);
    blc("1", "02/02/2025", "1", 50000, 5000, 20000);
    received("1", "03/03/2025", "1", 400000);
    // Shown: the balance with it, and without it.
    ASSERT_TRUE(clients.load_payment(1));
    const long long with = 10000 + 1000000 - 100000 + 25000 - 400000;
    EXPECT_EQ(clients.form.new_balance, format_amount(with));
    EXPECT_EQ(clients.form.old_balance, format_amount(with + 400000));
    // A changed amount, refreshed.
    clients.form.amount = "1000";
    clients.refresh_balance();
    // After refresh_balance, the new balance uses 1000, that is 100000 hundredths, in place of the
    // stored 400000.
    EXPECT_EQ(clients.form.new_balance, format_amount(with + 400000 - 100000));

    supplier("1", "F", 5000);
    br("1", "01/02/2025", "1", 300000, 10000, 50000);
    paid_out("1", "04/03/2025", "1", 20000);
    ASSERT_TRUE(suppliers.load_payment(1));
    // Supplier balance is si − (ht − remise − ver) + payments: 5000 − 240000 + 20000 = −215000.
    // The old balance leaves out the 20000.
    const long long b = 5000 - (300000 - 10000 - 50000) + 20000;
    EXPECT_EQ(suppliers.form.new_balance, format_amount(b));
    EXPECT_EQ(suppliers.form.old_balance, format_amount(b - 20000));
    // An unknown name has no balance.
    suppliers.form.name = "PERSONNE";
    suppliers.refresh_balance();
    EXPECT_EQ(suppliers.form.old_balance, "");
}

}  // namespace
}  // namespace kelmo::test
