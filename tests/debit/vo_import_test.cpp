// Import of the VO file: what lands in fvo, the import list, and the files and failures
// that must leave the last import as it was.
#include "debit/vo_import.h"

#include "debit_fixture.h"
#include "kit/rows.h"

namespace kelmo::debit {
namespace {

using test::vo_line;

// Fixture over DebitTest that builds one VoImport on the fixture's database and operator, so each
// test drives the import the way the screen does and then reads back both the table and the listed
// rows.
class ImportTest : public test::DebitTest {
  protected:
    ImportTest() : import(db(), op()) {}

    // Reads back every fvo row in insertion order (by rowid) as text, so a test can compare the
    // whole table at once; the refusal test relies on this order to see that nothing was added or
    // removed.
    std::vector<std::vector<std::string>> stored() {
        std::vector<std::vector<std::string>> out;
        for (const store::Row& r : db().query(store::kVo, "SELECT * FROM fvo order by rowid")) {
            std::vector<std::string> row;
            // Only the first seven columns are read, so any further column of fvo goes unchecked
            // here.
            for (int i = 0; i < 7; ++i) row.push_back(r.text(i));
            out.push_back(row);
        }
        return out;
    }

    // Two debits, the second one's account known to no client.
    std::string two_debits() {
        // The first line has an account with leading zeros and an amount with no separator; the
        // second has a ten-digit account, a comma amount and a fifth argument "1", which the
        // stored rows show in the ccc column.
        return vo_line("0004025817", "MR  CLIENT A", "00000000012500", "15/03/2025") + "\r\n" +
               vo_line("9876543210", "MME B", "00000000700,50", "15/03/2025", "1") + "\r\n";
    }

    // The import under test; its rows, apply_enabled and progress are what the screen shows after
    // each call.
    VoImport import;
};

TEST_F(ImportTest, StoresTheDebitsAndListsThemWithTheirTotal) {
    // Only account 4025817 gets a client, so 9876543210 is the debit expected to be marked as an
    // unknown account.
    client("1", "CLIENT A", "0004025817");  // typed with its leading zeros
    // The post office's totals line, its amount padded with spaces, is no debit.
    vo_file("TITRE DU FICHIER\n" + two_debits() +
            vo_line("", "T O T A L", "   13200", "15/03/2025") + "\r\n");
    ASSERT_TRUE(import.import_vo_file());
    // A single shown entry means no error followed the file dialog; a failure adds a second entry
    // titled "Erreur", as the refusal test checks.
    EXPECT_EQ(op().shown.size(), 1u);  // the file dialog only
    EXPECT_EQ(op().shown[0].title, "Sélectionnez le fichier VO à importer");
    using R = std::vector<std::string>;
    // Stored amounts are in hundredths: "00000000012500" becomes 1250000 and "700,50" becomes
    // 70050. The account loses its leading zeros, and the file's totals line adds no row.
    EXPECT_EQ(
        stored(),
        (std::vector<R>{
            {"CLIENT A", "15/03/2025", "4025817", "1250000", "5061728394", "0", "A00000000001"},
            {"MME B", "15/03/2025", "9876543210", "70050", "5061728394", "1", "A00000000001"}}));
    ASSERT_EQ(import.rows.size(), 3u);
    EXPECT_EQ(import.rows[0].cells,
              (R{"4025817", "CLIENT A", "12500", "15/03/2025", "5061728394", "0", "A00000000001"}));
    EXPECT_FALSE(import.rows[0].background);
    EXPECT_EQ(import.rows[1].background, kUnknownAccount);
    // The totals row is computed from the debits (12500 + 700.50 = 13 200.50), with a space
    // between thousands and a point before the centimes; the file's own "13200" is not used.
    EXPECT_EQ(import.rows[2].cells, (R{"", "T O T A L ...", "13 200.50"}));
    EXPECT_EQ(import.rows[2].background, kit::kTotalsBack);
    EXPECT_TRUE(import.apply_enabled);
    EXPECT_EQ(import.progress, kProgressEnd);

    // "Afficher": the stored rows in CCP order, amounts in display form.
    import.rows.clear();
    import.show_vo_import();
    ASSERT_EQ(import.rows.size(), 3u);
    EXPECT_EQ(import.rows[1].cell(0), "9876543210");
    // 70050 hundredths from fvo is shown as "700.50".
    EXPECT_EQ(import.rows[1].cell(2), "700.50");
    EXPECT_EQ(import.rows[2].cell(2), "13 200.50");
}

// 9876543210 is more than a 32-bit int holds, yet the match succeeds, so the account is matched by
// its digits.
TEST_F(ImportTest, AccountAboveTheIntegerRangeMatchesItsClient) {
    client("1", "B", "9876543210");
    vo_file(two_debits());
    ASSERT_TRUE(import.import_vo_file());
    // The marks are the reverse of the first test: now only the first debit's account has no
    // client.
    EXPECT_EQ(import.rows[0].background, kUnknownAccount);
    EXPECT_FALSE(import.rows[1].background);
}

TEST_F(ImportTest, DateThatIsNoDateIsMarked) {
    // The second date has day 32 and month 13; the line is still imported, and only its date cell
    // is marked.
    vo_file(vo_line("1", "X", "100", "15/03/2025") + "\n" + vo_line("2", "Y", "100", "32/13/2025"));
    ASSERT_TRUE(import.import_vo_file());
    // A row with a good date may carry no cell colours at all, so the check accepts an empty or
    // short vector as unmarked.
    EXPECT_FALSE(import.rows[0].cell_backgrounds.size() > 3 && import.rows[0].cell_backgrounds[3]);
    ASSERT_GT(import.rows[1].cell_backgrounds.size(), 3u);
    EXPECT_EQ(import.rows[1].cell_backgrounds[3], kBadDate);
}

TEST_F(ImportTest, ManyLinesAllImportedAndTheBarFull) {
    std::string content;
    // 2500 lines are enough to need many progress steps, and the last reported value must still
    // reach the end of the bar.
    for (int i = 1; i <= 2500; ++i)
        content += vo_line(std::to_string(i), "X", "100", "15/03/2025") + "\n";
    vo_file(content);
    std::vector<int> shown;
    import.on_progress = [&](int v) { shown.push_back(v);
};
ASSERT_TRUE(import.import_vo_file());
EXPECT_EQ(count(store::kVo, "select count(*) from fvo"), 2500);
EXPECT_EQ(import.progress, kProgressEnd);
EXPECT_EQ(shown.back(), kProgressEnd);
}  // namespace

// Every refusal and failure leaves the previous import in fvo and on screen.
TEST_F(ImportTest, RefusedFilesAndFailuresKeepTheLastImport) {
    // A successful import first sets the baseline that every failing case below must leave
    // untouched.
    vo_file(two_debits());
    ASSERT_TRUE(import.import_vo_file());
    const auto before = stored();
    const auto rows = import.rows;
    // Each case prepares the operator's answer or the file, then expects a failure; an empty
    // message means the import must fail without an error dialog.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string message;  // "" when none
    };
    const std::string not_vo =
        "Ce fichier n'est pas un fichier VO : aucun prélèvement n'y a été trouvé !";
    // The cancelled dialog answers nullopt, and the missing file is chosen directly by path
    // without being written.
    std::vector<Case> cases = {
        {"cancelled dialog", [&] { op().choices.push_back(std::nullopt); }, ""},
        {"wrong extension", [&] { vo_file(two_debits(), "fvo.csv"); },
         "Type de fichier incorrect !"},
        {"missing file", [&] { op().choices.push_back((dir.path() / "absent.txt").string()); },
         "Impossible de lire le fichier VO !"},
        {"empty file", [&] { vo_file("", "empty.txt"); }, not_vo},
        {"photo",
         [&] { vo_file(std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10) + two_debits(), "p.txt"); },
         not_vo},
        {"other layout", [&] { vo_file("4025817;CLIENT A;12500;15/03/2025\n", "o.txt"); }, not_vo},
        {"insert failing half-way",
         [&] {
             // The trigger aborts only the insert for client Y, the second of three lines, after X
             // has gone in; since fvo must still equal the baseline, X must not remain either. The
             // abort text "plein" must appear in the error shown.
             ASSERT_TRUE(db().update(store::kVo,
                                     "CREATE TRIGGER refuse BEFORE INSERT ON fvo WHEN "
                                     "NEW.client='Y' BEGIN SELECT RAISE(ABORT, 'plein'); END"));
             vo_file(vo_line("1", "X", "100", "15/03/2025") + "\n" +
                         vo_line("2", "Y", "100", "15/03/2025") + "\n" +
                         vo_line("3", "Z", "100", "15/03/2025"),
                     "half.txt");
         },
         "plein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the operator resets what was shown, so each case counts only its own dialogs.
        op().clear();
        c.prepare();
        EXPECT_FALSE(import.import_vo_file());
        if (c.message.empty()) {
            EXPECT_EQ(op().shown.size(), 1u);
        } else {
            ASSERT_EQ(op().shown.size(), 2u);
            EXPECT_EQ(op().shown[1].title, "Erreur");
            // The message only needs to be contained in the error text, not to equal it; the full
            // text is printed on failure.
            EXPECT_NE(op().shown[1].text.find(c.message), std::string::npos) << op().shown[1].text;
        }
        EXPECT_EQ(stored(), before);
        // The listed rows must also stay as the baseline import left them, not only the table.
        EXPECT_EQ(import.rows, rows);
    }
}

}  // namespace kelmo::debit
}  // namespace kelmo::debit
