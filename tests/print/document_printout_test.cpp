// The document printout pattern: lines continue over pages under a repeated column header,
// and the totals follow the last line, on a page of their own when they do not fit.
#include "print/document_printout.h"

#include <gtest/gtest.h>

#include "print/layout.h"
#include "print/recorder.h"

namespace kelmo::print {
namespace {

class DocumentPrintoutTest : public ::testing::Test {
  protected:
    DocumentPrintoutTest() : rec(std::make_shared<Recording>()) {
        RecordingTarget target(rec);
        page = target.start_job(kJobName);
        note.columns_cm = {1.2f, 3.5f, 20.f};
        note.title_block = [](Page& p, int y) {
            p.text(cm_to_x(p, 1.2f), y, "BON N° 7");
            return y + cm_to_y(p, 2);
        };
        note.column_header = [](Page& p, int top) {
            p.text(cm_to_x(p, 2.2f), top + cm_to_y(p, 0.3f), "REF.");
            return top + cm_to_y(p, 0.8f);
        };
        note.draw_line = [](Page& p, int y, const ListRow& row) {
            p.text(cm_to_x(p, 1.4f), y, row.cell(0));
        };
        note.totals_height = [](Page& p) { return cm_to_y(p, 5); };
        note.totals = [](Page& p, int y) { p.text(cm_to_x(p, 15.5f), y, "T O T A L"); };
    }

    std::vector<ListRow> lines(int n) {
        std::vector<ListRow> out;
        for (int i = 1; i <= n; ++i) {
            ListRow row;
            row.cells = {"L" + std::to_string(i)};
            out.push_back(row);
        }
        return out;
    }
    std::vector<const Call*> texts(const std::string& text) {
        std::vector<const Call*> out;
        for (const Call& c : rec->calls)
            if (c.kind == Call::Text && c.text == text) out.push_back(&c);
        return out;
    }

    std::shared_ptr<Recording> rec;
    std::unique_ptr<Page> page;
    DocumentPrintout note;
};

TEST_F(DocumentPrintoutTest, ShortDocumentFitsOnePage) {
    draw_document(*page, note, lines(3));
    EXPECT_EQ(rec->pages, 1);
    EXPECT_EQ(texts("REF.").size(), 1u);
    ASSERT_EQ(texts("T O T A L").size(), 1u);
    EXPECT_GT(texts("T O T A L")[0]->y, texts("L3")[0]->y);
    EXPECT_EQ(rec->of_kind(Call::Picture).size(), 1u);  // the letterhead, first page only
}

TEST_F(DocumentPrintoutTest, LinesContinueUnderARepeatedHeaderAndTotalsFollowTheLast) {
    draw_document(*page, note, lines(120));
    ASSERT_GE(rec->pages, 3);
    const int bottom = bottom_limit(*page);
    for (int p = 0; p < rec->pages; ++p) {
        int headers = 0, lines_here = 0;
        for (const Call& c : rec->texts_on_page(p)) {
            if (c.text == "REF.") ++headers;
            if (c.text[0] == 'L') ++lines_here;
            EXPECT_LE(c.y, bottom) << c.text;
        }
        // Every page of lines has its header; a page of totals alone has none.
        EXPECT_EQ(headers, lines_here > 0 ? 1 : 0) << "page " << p;
    }
    // Every line once, in order.
    int last_page = 0, last_y = 0;
    for (int i = 1; i <= 120; ++i) {
        const auto found = texts("L" + std::to_string(i));
        ASSERT_EQ(found.size(), 1u) << i;
        EXPECT_TRUE(found[0]->page > last_page || found[0]->y > last_y) << i;
        last_page = found[0]->page;
        last_y = found[0]->y;
    }
    const Call* total = texts("T O T A L").at(0);
    EXPECT_TRUE(total->page > last_page || total->y > last_y);
    // A continuation page starts its table near the top, under no letterhead.
    EXPECT_LT(texts("REF.")[1]->y, cm_to_y(*page, 2.5f));
}

TEST_F(DocumentPrintoutTest, TotalsThatDoNotFitUnderTheLastLineGoToANewPage) {
    // Find a line count whose last line leaves less room than the totals need.
    int n = 1;
    for (;; ++n) {
        rec = std::make_shared<Recording>();
        page = RecordingTarget(rec).start_job(kJobName);
        draw_document(*page, note, lines(n));
        const Call* total = texts("T O T A L").at(0);
        const Call* last = texts("L" + std::to_string(n)).at(0);
        if (total->page != last->page) {
            EXPECT_EQ(total->page, last->page + 1);
            EXPECT_LT(total->y, cm_to_y(*page, 2));
            break;
        }
        ASSERT_LT(n, 200);
    }
}

}  // namespace
}  // namespace kelmo::print
