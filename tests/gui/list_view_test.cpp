// Lists over the logic's rows: only what changed is redrawn, so the selection and the
// scroll position survive an update; colours and alignment come from the rows and columns.
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "gui/list_view.h"
#include "gui/widgets.h"

using kelmo::Align;
using kelmo::ListRow;
using kelmo::Rgb;
using kelmo::gui::ListView;

namespace {
// Builds n rows of code and name; the suffix changes every name while keeping the count, which
// gives row changes of the same size.
std::vector<ListRow> numbered(int n, const std::string& suffix = "") {
    std::vector<ListRow> rows;
    for (int i = 0; i < n; ++i) {
        ListRow row;
        row.cells = {std::to_string(i), "NOM " + std::to_string(i) + suffix};
        rows.push_back(row);
    }
    return rows;
}
// Two million rows made when asked for; counts how many were made.
class CountedRows : public kelmo::RowSource {
  public:
    size_t size() const override { return 2'000'000; }
    // Each call builds the row and counts it in made, which is mutable because row is const. Odd
    // rows are grey, so the tests can check that colours come from the source.
    ListRow row(size_t i) const override {
        ++made;
        ListRow r;
        r.cells = {std::to_string(i), "NOM " + std::to_string(i)};
        if (i % 2) r.background = Rgb{218, 218, 218};
        return r;
    }
    mutable size_t made = 0;
};
}  // namespace

class ListViewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ListView> list;

  private slots:
    void init() {
        // Two columns, centred and right-aligned, which the alignment test reads back.
        list = std::make_unique<ListView>(
            std::vector<kelmo::ListColumn>{{"Code", 60, Align::Center}, {"NOM", 200, Align::Right}});
        list->resize(300, 200);
        list->show();
        // Waiting for exposure gives real visual rects and a scroll bar before any test runs.
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    }
    void cleanup() { list.reset(); }

    void a_changed_row_keeps_the_selection_and_the_scroll() {
        auto rows = numbered(500);
        list->set_rows(rows);
        list->select_row(250);
        list->scrollTo(list->model()->index(250, 0));
        const int scrolled = list->verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);
        // These spies show that set_rows reports only the changed row instead of resetting the
        // model, which would lose the selection and the scroll.
        QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
        rows[251].cells[1] = "CHANGÉ";
        list->set_rows(rows);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(changed.count(), 1);
        // The first two dataChanged arguments are the top-left and bottom-right indexes, and both
        // must be row 251 alone.
        QCOMPARE(changed[0][0].toModelIndex().row(), 251);
        QCOMPARE(changed[0][1].toModelIndex().row(), 251);
        QCOMPARE(list->current_row(), 250);
        QCOMPARE(list->verticalScrollBar()->value(), scrolled);
        QCOMPARE(list->text(251, 1), QString("CHANGÉ"));
    }

    void rows_added_or_removed_at_the_end_leave_the_others() {
        list->set_rows(numbered(3));
        list->select_row(1);
        QSignalSpy inserted(list->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(list->model(), &QAbstractItemModel::rowsRemoved);
        list->set_rows(numbered(5));
        QCOMPARE(inserted.count(), 1);
        // Growing from 3 to 5 rows is one insertion of rows 3 to 4 (arguments: parent, first,
        // last).
        QCOMPARE(inserted[0][1].toInt(), 3);
        QCOMPARE(inserted[0][2].toInt(), 4);
        list->set_rows(numbered(2));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(list->row_count(), 2);
        // Row 1 survives the shrink to two rows, so it stays current; an empty list leaves no
        // current row (-1).
        QCOMPARE(list->current_row(), 1);
        list->set_rows({});
        QCOMPARE(list->row_count(), 0);
        QCOMPARE(list->current_row(), -1);
    }

    void every_shape_of_change_ends_with_the_new_rows() {
        const std::vector<std::vector<ListRow>> steps = {
            numbered(4), numbered(4, "x"), numbered(6), numbered(1), numbered(7, "y"), {},
            numbered(3)};
        for (const auto& rows : steps) {
            list->set_rows(rows);
            QCOMPARE(list->rows(), rows);
            QCOMPARE(list->model()->rowCount(), static_cast<int>(rows.size()));
        }
        // A row in the middle removed.
        auto rows = numbered(5);
        list->set_rows(rows);
        // Removing a row from the middle is checked only by the rows that result, not by which
        // signals were sent.
        rows.erase(rows.begin() + 2);
        list->set_rows(rows);
        QCOMPARE(list->rows(), rows);
    }

    void colours_and_alignment() {
        ListRow plain;
        plain.cells = {"1", "A"};
        ListRow totals = plain;
        totals.background = Rgb{112, 128, 144};
        totals.foreground = Rgb{255, 255, 255};
        // A cell colour overrides the row's background for that cell only; nullopt lets the cell
        // fall back to the row's colour.
        totals.cell_backgrounds = {std::nullopt, Rgb{255, 69, 0}};
        list->set_rows({plain, totals});
        auto brush = [this](int row, int column, int role) {
            return list->model()->index(row, column).data(role).value<QBrush>().color();
        };
        // A row with no colour returns no background at all, rather than a default brush.
        QVERIFY(!list->model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        QCOMPARE(brush(1, 0, Qt::BackgroundRole), QColor(112, 128, 144));
        QCOMPARE(brush(1, 1, Qt::BackgroundRole), QColor(255, 69, 0));
        QCOMPARE(brush(1, 1, Qt::ForegroundRole), QColor(255, 255, 255));
        auto alignment = [this](int column) {
            return list->model()->index(0, column).data(Qt::TextAlignmentRole).toInt() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(alignment(0), int(Qt::AlignHCenter));
        QCOMPARE(alignment(1), int(Qt::AlignRight));
        // align_column with 0 makes column 1 left-aligned, overriding the alignment the column was
        // given.
        kelmo::gui::align_column(list.get(), 1, 0);
        QCOMPARE(alignment(1), int(Qt::AlignLeft));
    }

    // Pale rows on a dark list leave the column titles in the application's colours.
    void coloured_rows_leave_the_titles_readable() {
        // The header's text colour is taken before colours is applied, so the check below proves
        // the titles did not change.
        const QColor titles = list->header()->palette().color(QPalette::ButtonText);
        kelmo::gui::colours(list.get(), QColor(250, 250, 220), QColor(0, 0, 128));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(250, 250, 220));
        QCOMPARE(list->header()->palette().color(QPalette::ButtonText), titles);
        QVERIFY(list->header()->palette().color(QPalette::Text) != QColor(250, 250, 220));
    }

    // A value too wide for its column shows whole in the cell's tooltip; one that fits has none.
    void a_cut_value_shows_whole_in_its_tooltip() {
        ListRow row;
        row.cells = {"A000001234567", "COURT"};
        list->set_rows({row});
        auto tip_at = [&](int column) {
            const QRect cell = list->visualRect(list->model()->index(0, column));
            // A tooltip help event is sent at the cell's centre, as a hover would. The 60-pixel
            // code column is too narrow for 13 characters, while "COURT" fits in 200.
            QHelpEvent help(QEvent::ToolTip, cell.center(),
                            list->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(list->viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tip_at(0), QString("A000001234567"));
        QToolTip::hideText();
        // The tooltip hides asynchronously, so the test waits until it has gone before probing the
        // second cell.
        QTRY_VERIFY(!QToolTip::isVisible());
        QCOMPARE(tip_at(1), QString());
    }

    void a_click_reports_its_row() {
        list->set_rows(numbered(3));
        QSignalSpy clicked(list.get(), &ListView::rowClicked);
        // A click at the centre of row 2's rect must report row 2 through rowClicked.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->row_rect(2).center());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked[0][0].toInt(), 2);
    }

    void a_source_makes_only_the_rows_on_screen() {
        auto source = std::make_shared<CountedRows>();
        list->set_source(source);
        // Processing events lets the view lay out and request rows; only a few hundred of the two
        // million should be built.
        QApplication::processEvents();
        QCOMPARE(list->row_count(), 2'000'000);
        QVERIFY(source->made > 0);
        QVERIFY(source->made < 1000);
        list->scrollToBottom();
        list->select_row(1'999'999);
        QApplication::processEvents();
        // Jumping to the bottom builds only the rows around the new view, so the count stays under
        // 2000.
        QVERIFY(source->made < 2000);
        QCOMPARE(list->text(1'999'999, 1), QString("NOM 1999999"));
        QCOMPARE(list->model()->index(1'999'999, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(218, 218, 218));
        // The same source again keeps the selection; plain rows replace it.
        list->set_source(source);
        QCOMPARE(list->current_row(), 1'999'999);
        list->set_rows(numbered(3));
        QCOMPARE(list->row_count(), 3);
        QCOMPARE(list->text(2, 1), QString("NOM 2"));
    }
};

QTEST_MAIN(ListViewTest)
#include "list_view_test.moc"
