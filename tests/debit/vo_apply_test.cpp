// Application of the imported debits: one instalment paid per executed debit, on the sale
// of its file number, once; all or nothing.
#include "debit/vo_import.h"

#include <algorithm>

#include "debit_fixture.h"
#include "print/layout.h"
#include "print/recorder.h"

namespace kelmo::debit {
namespace {

using test::ref_for;
using test::vo_line;

// One fBlfVer row read as text in the table's column order. Equality lets whole lists of payments
// be compared at once.
struct Paid {
    std::string numdoc, numdos, code, date, datenum, tr, mnt;
    bool operator==(const Paid&) const = default;
};

// gtest prints mismatches with this. datenum is left out of the output even though it takes part
// in equality.
std::ostream& operator<<(std::ostream& os, const Paid& p) {
    return os << p.numdoc << "|" << p.numdos << "|" << p.code << "|" << p.date << "|" << p.tr << "|"
              << p.mnt;
}

// Clients A, B and C each have one sale of the default net, 2400000 hundredths. B's file is stored
// as 124 while its debits carry 0124, so matching must ignore leading zeros.
class ApplyTest : public test::DebitTest {
  public:
    ApplyTest() : import(db(), op()) {
        client("1", "CLIENT A", "0004025817");
        client("2", "CLIENT B", "9876543210");
        client("3", "CLIENT C", "555");
        sale("10", "1", "0123");
        sale("11", "2", "124");
        sale("12", "3", "0125");
    }

    // Imports `lines` (the dialog queued) and applies them.
    std::optional<ApplySummary> import_and_apply(const std::vector<std::string>& lines) {
        // Lines are joined with CR LF line ends.
        std::string content;
        for (const std::string& l : lines) content += l + "\r\n";
        vo_file(content);
        // The import must succeed for the apply result to mean anything. As the last tests show,
        // apply gives no summary when there is nothing to apply or when a write fails.
        EXPECT_TRUE(import.import_vo_file());
        return import.apply_vo_debits();
    }

    // Ordered by document, day number and Tr, so comparisons do not depend on the order of
    // insertion.
    std::vector<Paid> payments() {
        std::vector<Paid> out;
        for (const store::Row& r :
             db().query(store::kBlfVer, "SELECT * FROM fBlfVer order by NumDoc, Datenum, Tr"))
            out.push_back(
                {r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6)});
        return out;
    }

    // The usual monthly file: A twice (two instalments), B once, C rejected.
    std::vector<std::string> monthly(const std::string& date = "15/03/2025") {
        // The amount field is read in units: 00000000004800 becomes 480000 hundredths, and
        // 00000003428,57, with a decimal comma, becomes 342857. Ccc 4 on C's line makes it
        // rejected.
        return {vo_line("0004025817", "MR  CLIENT A", "00000000004800", date, "0", ref_for("0123")),
                vo_line("0004025817", "MR  CLIENT A", "00000000004800", date, "0", ref_for("0123")),
                vo_line("9876543210", "MR  CLIENT B", "00000003428,57", date, "0", ref_for("0124")),
                vo_line("555", "M. CLIENT C", "00000000004800", date, "4", ref_for("0125"))};
    }

    VoImport import;
};

TEST_F(ApplyTest, EachExecutedDebitBecomesOneInstalmentPaid) {
    auto summary = import_and_apply(monthly());
    ASSERT_TRUE(summary);
    const std::string day = day_number_text("15/03/2025");
    // A's two identical debits become two instalments on sale 10, Tr 1 and 2. B's debit reaches
    // sale 11 through file 0124.
    EXPECT_EQ(payments(),
              (std::vector<Paid>{{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
                                 {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
                                 {"11", "124", "2", "15/03/2025", day, "1", "342857"}}));
    EXPECT_EQ(summary->applied, 3);
    EXPECT_EQ(summary->rejected, 1);
    // Nothing in this file is already recorded, unmatched or badly dated.
    EXPECT_EQ(summary->already + summary->unmatched + summary->bad_date, 0);
    ASSERT_EQ(op().shown.back().title, "Termin");
    // rfind at position 0 checks only that the text begins with this phrase.
    EXPECT_EQ(op().shown.back().text.rfind("Mise à jour terminée ! ", 0), 0u);
    // Progress is back to 0 once applying ends.
    EXPECT_EQ(import.progress, 0);
    // fvo is left as it was.
    EXPECT_EQ(count(store::kVo, "select count(*) from fvo"), 4);
}

// Every debit set aside is listed with why, however many there are, and the list prints.
TEST_F(ApplyTest, EveryDebitSetAsideIsListedWithWhyAndPrints) {
    // Same sale, date and amount as B's debit, so that debit counts as already recorded.
    paid("11", "15/03/2025", "1", 342857, "124", "2");  // B's debit typed by hand
    std::vector<std::string> lines = monthly();         // C's debit rejected (Ccc 4)
    // 31/02/2025 does not exist, so this debit is set aside for its date.
    lines.push_back(vo_line("9876543210", "CLIENT B", "500", "31/02/2025", "0", ref_for("0124")));
    // 45 unknown accounts on file 0999, which no sale carries. With the three above, 45 + 1 + 1 +
    // 1 = 48 debits are set aside, the count in the report title.
    for (int i = 1; i <= 45; ++i)
        lines.push_back(vo_line(std::to_string(70000 + i), "INCONNU " + std::to_string(i),
                                std::to_string(100 + i), "15/03/2025", "0", ref_for("0999")));
    // The operator answers yes when asked to print the report.
    op().report_prints.push_back(true);
    auto rec = std::make_shared<print::Recording>();
    op().printers.push_back(std::make_unique<print::RecordingTarget>(rec));
    auto summary = import_and_apply(lines);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->applied, 2);
    EXPECT_EQ(summary->already, 1);
    EXPECT_EQ(summary->rejected, 1);
    EXPECT_EQ(summary->bad_date, 1);
    EXPECT_EQ(summary->unmatched, 45);

    std::vector<std::string> expected = {
        "555 CLIENT C 4 800.00 15/03/2025 : rejeté par la Poste (Ccc 4)",
        "9876543210 CLIENT B 500.00 31/02/2025 : date incorrecte",
        "9876543210 CLIENT B 3 428.57 15/03/2025 : déjà enregistré sur le BLF N° 11"};
    for (int i = 1; i <= 45; ++i)
        expected.push_back(std::to_string(70000 + i) + " INCONNU " + std::to_string(i) + " " +
                           std::to_string(100 + i) +
                           ".00 15/03/2025 : Aucun BLF ne correspond à "
                           "ce dossier!0999");
    // The order of the set-aside lines is not asserted, so both sides are sorted before comparing.
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> set_aside = summary->set_aside;
    std::sort(set_aside.begin(), set_aside.end());
    EXPECT_EQ(set_aside, expected);

    // Shown whole in the report box, then printed from it.
    ASSERT_GE(op().shown.size(), 2u);
    // The report box comes just before the printer box.
    const test::Shown& report = op().shown[op().shown.size() - 2];
    EXPECT_EQ(report.kind, "report");
    EXPECT_EQ(report.title, "Termin");
    EXPECT_EQ(op().shown.back().kind, "printer");
    for (const std::string& line : expected)
        EXPECT_NE(report.text.find(line), std::string::npos) << line;
    // The list is never cut short into a remainder line, however long it grows.
    EXPECT_EQ(report.text.find("autre(s)"), std::string::npos);
    EXPECT_NE(report.text.find("Prélèvements mis de côté (48) :"), std::string::npos);

    ASSERT_TRUE(rec->ended);
    EXPECT_GE(rec->pages, 2);
    std::vector<std::string> printed;
    for (const print::Call& c : rec->of_kind(print::Call::Text)) {
        printed.push_back(c.text);
        EXPECT_LT(c.y, rec->height - print::kBottomMarginPixels) << c.text;
    }
    // The summary title heads every page. Each set-aside line is printed exactly once and above
    // the bottom margin.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), kSummaryTitle), rec->pages);
    for (const std::string& line : expected)
        EXPECT_EQ(std::count(printed.begin(), printed.end(), line), 1) << line;
}

// A file number that several sales carry (a returning client's sales carry his code): each
// debit goes to one of them, by its client's account and by what each has left to repay.
TEST_F(ApplyTest, SharedFileNumberGoesToTheOldestSaleStillOwing) {
    // A sale added for one case. Its paid amount is recorded on 01/03/2025, so it stays out of the
    // 15/03/2025 rows queried below.
    struct Sale {
        std::string numdoc, client, date;
        long long net, paid;  // paid before the file, on another day
    };
    struct Case {
        const char* what;
        std::vector<Sale> sales;
        std::vector<std::string> accounts;  // of the debits, 4 800.00 each, in CCP order
        std::vector<std::string> went_to;   // the sale each debit went to
    };
    // Each case lists the sales, the debit accounts in order, and the sale each debit must land
    // on. Together they fix the choice: the account's client first, then the oldest by delivery
    // date still owing, and the newest when none is owing.
    const std::vector<Case> cases = {
        {"one client's two sales, the oldest settled",
         {{"20", "1", "01/01/2025", 480000, 480000}, {"21", "1", "01/02/2025", 2400000, 0}},
         {"0004025817"},
         {"21"}},
        {"one client's two sales, both owing",
         {{"20", "1", "01/01/2025", 480000, 0}, {"21", "1", "01/02/2025", 2400000, 0}},
         {"0004025817"},
         {"20"}},
        {"oldest by delivery date",
         {{"20", "1", "01/02/2025", 480000, 0}, {"21", "1", "01/01/2025", 2400000, 0}},
         {"0004025817"},
         {"21"}},
        {"two clients: each debit to its client's sale",
         {{"20", "2", "01/01/2025", 2400000, 0}, {"21", "1", "01/02/2025", 2400000, 0}},
         {"0004025817", "9876543210"},
         {"21", "20"}},
        {"none owing: the newest",
         {{"20", "1", "01/01/2025", 480000, 480000}, {"21", "1", "01/02/2025", 480000, 480000}},
         {"0004025817"},
         {"21"}},
        {"an unknown account: the oldest owing of all",
         {{"20", "2", "01/01/2025", 480000, 480000},
          {"21", "1", "01/02/2025", 2400000, 0},
          {"22", "2", "01/03/2025", 2400000, 0}},
         {"1111111"},
         {"21"}},
        {"the account's client has none of them",
         {{"20", "2", "01/01/2025", 480000, 480000}, {"21", "1", "01/02/2025", 2400000, 0}},
         {"555"},
         {"21"}},
        {"two debits: the first settles the oldest, the second goes on",
         {{"20", "1", "01/01/2025", 480000, 0}, {"21", "1", "01/02/2025", 2400000, 0}},
         {"0004025817", "0004025817"},
         {"20", "21"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no payments and only sales 10 to 12.
        ASSERT_TRUE(db().update(store::kBlfVer, "delete from fBlfVer"));
        ASSERT_TRUE(db().update(store::kBlf, "delete from fBLf where numdoc>=20"));
        for (const Sale& s : c.sales) {
            // Sale 20 carries 0500 and the others carry 500: the same file number with and without
            // a leading zero.
            sale(s.numdoc, s.client, s.numdoc == "20" ? "0500" : "500", s.net, s.date);
            if (s.paid) paid(s.numdoc, "01/03/2025", "1", s.paid);
        }
        std::vector<std::string> lines;
        // 4800 is 480000 hundredths, exactly the net of the 480000-hundredth sales. One debit
        // therefore settles such a sale, which is why the last case's second debit moves on to
        // sale 21.
        for (const std::string& account : c.accounts)
            lines.push_back(vo_line(account, "X", "4800", "15/03/2025", "0", ref_for("0500")));
        // Cleared so that shown.back is this case's final box.
        op().clear();
        auto summary = import_and_apply(lines);
        ASSERT_TRUE(summary);
        std::vector<std::string> went_to;
        // rowid order is insertion order, and so the order of the debits.
        for (const store::Row& r :
             db().query(store::kBlfVer,
                        "SELECT NumDoc FROM fBlfVer where DateV='15/03/2025' order by rowid"))
            went_to.push_back(r.text(0));
        EXPECT_EQ(went_to, c.went_to);
        // Each named in the summary with its sale.
        ASSERT_EQ(summary->placed.size(), c.went_to.size());
        for (size_t i = 0; i < c.went_to.size(); ++i) {
            const std::string& line = summary->placed[i];
            // 8 is the byte length of "BLF N° " in UTF-8, the degree sign taking two bytes, so the
            // compared tail is exactly the sale's label.
            EXPECT_EQ(line.substr(line.size() - c.went_to[i].size() - 8), "BLF N° " + c.went_to[i])
                << line;
            // Each placement line also appears in the final box.
            EXPECT_NE(op().shown.back().text.find(line), std::string::npos);
        }
    }
}

// Applied again after the first application settled the oldest sale of a shared file
// number, the file records nothing: the debit is found on any sale of its file number.
TEST_F(ApplyTest, SharedFileNumberAppliedTwiceRecordsOnce) {
    // Both sales carry the same file number, and sale 20's net equals one debit.
    sale("20", "1", "0500", 480000, "01/01/2025");
    sale("21", "1", "500", 2400000, "01/02/2025");
    const std::vector<std::string> file = {
        vo_line("0004025817", "CLIENT A", "4800", "15/03/2025", "0", ref_for("0500"))};
    // The first application settles sale 20, the oldest sale owing.
    ASSERT_TRUE(import_and_apply(file));
    auto again = import_and_apply(file);
    ASSERT_TRUE(again);
    // Sale 21 is now the oldest owing, yet the debit is recognised on sale 20 and nothing new is
    // written.
    EXPECT_EQ(again->applied, 0);
    EXPECT_EQ(again->already, 1);
    EXPECT_EQ(op().shown.back().title, "Double opérations");
    ASSERT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments()[0].numdoc, "20");
}

// The same file applied again, after a rejected first debit, beside payments typed by hand,
// and with a write failing half-way: each debit is recorded once, whatever came before.
TEST_F(ApplyTest, EachDebitRecordedOnceWhateverCameBefore) {
    const std::string day = day_number_text("15/03/2025");
    struct Case {
        const char* what;
        std::function<void(ApplyTest&)> before;
        std::vector<Paid> expected;
        const char* title;  // of the last box
    };
    // A hand payment of 1 000.00 on the debit date is not taken for A's 4 800.00 debit, so both
    // debits follow it as Tr 2 and 3. Only the plain rerun ends on the double-operations box.
    const std::vector<Case> cases = {
        {"second application",
         [](ApplyTest& t) { ASSERT_TRUE(t.import_and_apply(t.monthly())); },
         {{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
          {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
          {"11", "124", "2", "15/03/2025", day, "1", "342857"}},
         "Double opérations"},
        {"first debit rejected, then executed",
         [](ApplyTest& t) {
             auto lines = t.monthly();
             // Ccc 1 rejects A's first debit in the earlier run. The rerun then records only the
             // missing instalment and leaves one row per debit.
             lines[0] =
                 vo_line("0004025817", "A", "00000000004800", "15/03/2025", "1", ref_for("0123"));
             ASSERT_TRUE(t.import_and_apply(lines));
         },
         {{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
          {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
          {"11", "124", "2", "15/03/2025", day, "1", "342857"}},
         "Termin"},
        {"hand payment of another amount on the first date",
         [](ApplyTest& t) { t.paid("10", "15/03/2025", "1", 100000, "0123", "1"); },
         {{"10", "0123", "1", "15/03/2025", day, "1", "100000"},
          {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
          {"10", "0123", "1", "15/03/2025", day, "3", "480000"},
          {"11", "124", "2", "15/03/2025", day, "1", "342857"}},
         "Termin"},
        {"insert failing half-way, then applied",
         [](ApplyTest& t) {
             // The trigger aborts each insert for sale 11, B's debit, so the write fails partway.
             // Nothing may remain afterwards, and the database error text must reach the report.
             ASSERT_TRUE(
                 t.db().update(store::kBlfVer,
                               "CREATE TRIGGER refuse BEFORE INSERT ON fBlfVer WHEN "
                               "NEW.NumDoc=11 BEGIN SELECT RAISE(ABORT, 'disque plein'); END"));
             t.op().clear();
             EXPECT_FALSE(t.import_and_apply(t.monthly()));
             EXPECT_EQ(t.payments().size(), 0u);
             // Only two boxes appear: the file choice, then a single report that carries the
             // error.
             ASSERT_EQ(t.op().shown.size(), 2u);  // the dialog, then the one report
             EXPECT_NE(t.op().shown[1].text.find("disque plein"), std::string::npos);
             // Dropped so that the main run below applies normally.
             ASSERT_TRUE(t.db().update(store::kBlfVer, "DROP TRIGGER refuse"));
         },
         {{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
          {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
          {"11", "124", "2", "15/03/2025", day, "1", "342857"}},
         "Termin"},
    };
    // Each case clears the payments, runs its setup, then applies the monthly file. The payments
    // must equal the expected list whatever the setup left behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApplyTest* t = this;
        ASSERT_TRUE(t->db().update(store::kBlfVer, "delete from fBlfVer"));
        c.before(*t);
        t->op().clear();
        ASSERT_TRUE(t->import_and_apply(t->monthly()));
        EXPECT_EQ(t->payments(), c.expected);
        EXPECT_EQ(t->op().shown.back().title, c.title) << t->op().shown.back().text;
    }
}

TEST_F(ApplyTest, NothingToApply) {
    // No file was imported, so apply refuses and warns.
    EXPECT_FALSE(import.apply_vo_debits());
    EXPECT_EQ(op().last(), "Il n'y a aucun prélèvement à appliquer !");
}

}  // namespace
}  // namespace kelmo::debit
