// The document a tab owns, its numbering per kind and the browsing at both ends; the refusals
// the document tabs share.
#include "kit/document_cursor.h"

#include <gtest/gtest.h>

#include "kit/pay_mode.h"
#include "store/store.h"
#include "support/temp_data.h"

namespace kelmo::kit {
namespace {

using store::Numbered;

// Each test gets a fresh temporary store and one NumberBook that every cursor built in that test
// shares.
class CursorTest : public ::testing::Test {
  protected:
    store::Store& s() { return data.store(); }
    test::TempData data;
    store::NumberBook book;
};

TEST_F(CursorTest, EachKindHasItsOwnNumbersAndTheBookKeepsTheLastHandedOut) {
    // Cash sale number 9 is already stored, so cash numbering continues at 10, while receipts,
    // with nothing stored, start at 1.
    s().update(store::kBlc, "insert into Fblc (Numdoc,CodeProd) values (?,?)", {"9", "1"});
    DocumentCursor cash(s(), book, Numbered::CashSale);
    DocumentCursor receipt(s(), book, Numbered::Receipt);
    EXPECT_EQ(cash.allocate(), 10);
    EXPECT_EQ(receipt.allocate(), 1);
    EXPECT_EQ(cash.owned(), 10);
    EXPECT_EQ(book.last(Numbered::CashSale), 10);
    EXPECT_EQ(book.last(Numbered::Receipt), 1);
    // A second tab of the same kind sees the same bound.
    DocumentCursor other(s(), book, Numbered::CashSale);
    // It reads the bound from the shared book, not from an allocation of its own.
    EXPECT_EQ(other.last_handed_out(), 10);
}

TEST_F(CursorTest, BrowsingStopsAtBothEnds) {
    DocumentCursor cursor(s(), book, Numbered::Regularisation);
    // With 2 stored the next allocation is 3, which becomes the upper bound for next().
    s().update(store::kBrs, "insert into FBrs (Numdoc) values (?)", {"2"});
    ASSERT_EQ(cursor.allocate(), 3);
    EXPECT_EQ(cursor.previous(3), 2);
    EXPECT_EQ(cursor.navigation(), 2);
    // 1 is the lowest number, so nothing lies before it; 0 is refused the same way.
    EXPECT_EQ(cursor.previous(1), std::nullopt);
    EXPECT_EQ(cursor.previous(0), std::nullopt);
    EXPECT_EQ(cursor.next(2), 3);
    EXPECT_EQ(cursor.next(3), std::nullopt);  // the last number handed out
    EXPECT_EQ(cursor.next(7), std::nullopt);
    // Refused moves leave navigation where next(2) put it.
    EXPECT_EQ(cursor.navigation(), 3);
}

TEST_F(CursorTest, TheTabOwnsOnlyTheNumberItAllocatedOrLoaded) {
    DocumentCursor cursor(s(), book, Numbered::Invoice);
    EXPECT_FALSE(cursor.owns("1"));
    ASSERT_EQ(cursor.allocate(), 1);
    // Surrounding spaces and leading zeros still match; signs, fractions, separators, inner spaces
    // and text never do.
    for (const char* typed : {"1", " 1 ", "01"}) EXPECT_TRUE(cursor.owns(typed)) << typed;
    for (const char* typed : {"2", "", "1.5", "1,0", "abc", "-1", "1 2", "+1"})
        EXPECT_FALSE(cursor.owns(typed)) << typed;
    // own() marks a number loaded from the store; release() gives it up.
    cursor.own(5);
    EXPECT_TRUE(cursor.owns("5"));
    cursor.release();
    EXPECT_FALSE(cursor.owns("5"));
}

TEST_F(CursorTest, FailedNumberingHandsOutNothing) {
    DocumentCursor cursor(s(), book, Numbered::CashSale);
    cursor.own(4);
    // Dropping the table makes numbering fail: the number owned before stays, the book is not
    // advanced and the operator sees one message.
    s().update(store::kBlc, "DROP TABLE Fblc");
    EXPECT_EQ(cursor.allocate(), std::nullopt);
    EXPECT_EQ(cursor.owned(), 4);
    EXPECT_EQ(book.last(Numbered::CashSale), 0);
    EXPECT_EQ(data.op().shown.size(), 1u);
}

}  // namespace
}  // namespace kelmo::kit

namespace kelmo::kit {
namespace {

TEST(PayModeTest, ChequeOrTransferWithoutItsNumber) {
    const std::pair<const char*, bool> cases[] = {
        {"CHEQUE N°", true},    {"VIREMENT N°", true},     {"VIRT N°", true},
        {" cheque n°  ", true}, {"CHEQUE N° 4411", false}, {"VIRT N°88", false},
        {"ESPECE", false},      {"A TERME", false},        {"CHEQUE", false},
    };
    // True only for a cheque or transfer label with N° and nothing after it, whatever the case or
    // surrounding spaces.
    for (const auto& [mode, lacks] : cases) EXPECT_EQ(mode_lacks_number(mode), lacks) << mode;
}

TEST(DocumentCursorTest, NumberTypedOverTheOneShownSaysHowToShowIt) {
    // The typed number is shown trimmed.
    EXPECT_EQ(show_first_refusal("N° BON", " 12 "),
              "Appuyez sur Entrée dans N° BON pour afficher le bon 12 !");
}

}  // namespace
}  // namespace kelmo::kit
