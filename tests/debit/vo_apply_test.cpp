// Application of the imported debits: one instalment paid per executed debit, on the sale
// of its file number, once; all or nothing.
#include "debit/vo_import.h"

#include "debit_fixture.h"

namespace kelmo::debit {
namespace {

using test::ref_for;
using test::vo_line;

struct Paid {
    std::string numdoc, numdos, code, date, datenum, tr, mnt;
    bool operator==(const Paid&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Paid& p) {
    return os << p.numdoc << "|" << p.numdos << "|" << p.code << "|" << p.date << "|" << p.tr << "|"
              << p.mnt;
}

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
        std::string content;
        for (const std::string& l : lines) content += l + "\r\n";
        vo_file(content);
        EXPECT_TRUE(import.import_vo_file());
        return import.apply_vo_debits();
    }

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
    EXPECT_EQ(payments(),
              (std::vector<Paid>{{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
                                 {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
                                 {"11", "124", "2", "15/03/2025", day, "1", "342857"}}));
    EXPECT_EQ(summary->applied, 3);
    EXPECT_EQ(summary->rejected, 1);
    EXPECT_EQ(summary->already + summary->unmatched + summary->bad_date, 0);
    ASSERT_EQ(op().shown.back().title, "Termin");
    EXPECT_EQ(op().shown.back().text.rfind("Mise à jour terminée ! ", 0), 0u);
    EXPECT_EQ(import.progress, 0);
    // fvo is left as it was.
    EXPECT_EQ(count(store::kVo, "select count(*) from fvo"), 4);
}

TEST_F(ApplyTest, UnknownOrSharedFileNumbersAreListedWhileTheOthersApply) {
    sale("13", "3", "777");
    sale("14", "1", "0777");
    auto summary = import_and_apply(
        {vo_line("0004025817", "CLIENT A", "100", "15/03/2025", "0", ref_for("0999")),
         vo_line("555", "CLIENT C", "200", "15/03/2025", "0", ref_for("0777")),
         vo_line("9876543210", "CLIENT B", "300", "15/03/2025", "0", ref_for("0124")),
         vo_line("9876543210", "CLIENT B", "300", "99/03/2025", "0", ref_for("0124"))});
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->applied, 1);
    EXPECT_EQ(summary->unmatched, 2);
    EXPECT_EQ(summary->bad_date, 1);
    ASSERT_EQ(summary->listed.size(), 3u);
    const std::string text = op().shown.back().text;
    EXPECT_NE(text.find("Aucun BLF ne correspond à ce dossier!0999"), std::string::npos) << text;
    EXPECT_NE(text.find("plusieurs BLF portent le dossier 0777 (13, 14)"), std::string::npos);
    EXPECT_NE(text.find("date incorrecte"), std::string::npos);
    ASSERT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments()[0].numdoc, "11");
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
             ASSERT_TRUE(
                 t.db().update(store::kBlfVer,
                               "CREATE TRIGGER refuse BEFORE INSERT ON fBlfVer WHEN "
                               "NEW.NumDoc=11 BEGIN SELECT RAISE(ABORT, 'disque plein'); END"));
             t.op().clear();
             EXPECT_FALSE(t.import_and_apply(t.monthly()));
             EXPECT_EQ(t.payments().size(), 0u);
             ASSERT_EQ(t.op().shown.size(), 2u);  // the dialog, then the one report
             EXPECT_NE(t.op().shown[1].text.find("disque plein"), std::string::npos);
             ASSERT_TRUE(t.db().update(store::kBlfVer, "DROP TRIGGER refuse"));
         },
         {{"10", "0123", "1", "15/03/2025", day, "1", "480000"},
          {"10", "0123", "1", "15/03/2025", day, "2", "480000"},
          {"11", "124", "2", "15/03/2025", day, "1", "342857"}},
         "Termin"},
    };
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
    EXPECT_FALSE(import.apply_vo_debits());
    EXPECT_EQ(op().last(), "Il n'y a aucun prélèvement à appliquer !");
}

}  // namespace
}  // namespace kelmo::debit
