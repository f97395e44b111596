/*
 * Shows ListRow lists in a flat, read-only QTreeView. RowsModel serves the rows either from its
 * own vector or from a shared RowSource that builds one row at a time on demand; every call that
 * edits rows first drops the source and goes back to the vector. replace compares old and new rows
 * and signals only the part that differs, so unchanged rows keep their selection and scroll
 * position. ListView sets up the view, re-emits clicks with row numbers and shows a tooltip with
 * the whole text of a cell too narrow for it.
 */
#include "gui/list_view.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "gui/widgets.h"

namespace kelmo::gui {

namespace {

Qt::Alignment to_qt(Align a) {
    switch (a) {
        case Align::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case Align::Center:
            return Qt::AlignHCenter | Qt::AlignVCenter;
        default:
            return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

std::optional<Rgb> colour_of(const ListRow& row, size_t column, bool background) {
    const auto& cells = background ? row.cell_backgrounds : row.cell_foregrounds;
    // A cell colour set for the column wins; otherwise the row's colour, which may be none,
    // leaving the style's default.
    if (column < cells.size() && cells[column]) return cells[column];
    return background ? row.background : row.foreground;
}

}  // namespace

RowsModel::RowsModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

int RowsModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(source_ ? source_->size() : rows_.size());
}

const ListRow& RowsModel::row_at(int i) const {
    if (!source_) return rows_[i];
    // Only the last row built from the source is kept: the reference stays valid until a different
    // row is asked for, and made_ is reset to -1 whenever the source changes.
    if (made_ != i) {
        made_row_ = source_->row(static_cast<size_t>(i));
        made_ = i;
    }
    return made_row_;
}

void RowsModel::set_source(std::shared_ptr<const RowSource> source) {
    if (source == source_) return;  // the same rows: the selection and scroll stay
    beginResetModel();
    // The vector is emptied while a source is in use, so a later set_rows starts from an empty
    // list.
    rows_.clear();
    source_ = std::move(source);
    made_ = -1;
    endResetModel();
}

void RowsModel::drop_source() {
    if (!source_) return;
    beginResetModel();
    source_.reset();
    made_ = -1;
    endResetModel();
}

int RowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const ListRow& row = row_at(index.row());
    const size_t column = static_cast<size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return qs(row.cell(column));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(to_qt(columns_[column].align));
        case Qt::BackgroundRole:
            if (auto c = colour_of(row, column, true)) return QBrush(to_qcolor(*c));
            return {};
        case Qt::ForegroundRole:
            if (auto c = colour_of(row, column, false)) return QBrush(to_qcolor(*c));
            return {};
        default:
            return {};
    }
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(columns_.size()))
        return {};
    if (role == Qt::DisplayRole) return qs(columns_[section].title);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(to_qt(columns_[section].align));
    return {};
}

template <typename Rows>
void RowsModel::replace(Rows&& rows) {
    const size_t old_size = rows_.size();
    const size_t new_size = rows.size();
    // Rows alike at the start and at the end are kept as they are.
    size_t head = 0;
    while (head < old_size && head < new_size && rows_[head] == rows[head]) ++head;
    size_t tail = 0;
    // The tail is bounded by what is left after the head, so no row is counted in both: old A A
    // and new A give head 1, tail 0.
    while (tail < old_size - head && tail < new_size - head &&
           rows_[old_size - 1 - tail] == rows[new_size - 1 - tail])
        ++tail;
    const int old_middle = static_cast<int>(old_size - head - tail);
    const int new_middle = static_cast<int>(new_size - head - tail);
    const int first = static_cast<int>(head);
    const int common = std::min(old_middle, new_middle);
    // Rows in the middle that are replaced one for one are redrawn in place.
    for (int i = 0; i < common; ++i) rows_[first + i] = rows[first + i];
    // With identical lists the head covers everything and no signal is emitted.
    if (common > 0)
        emit dataChanged(index(first, 0),
                         index(first + common - 1, static_cast<int>(columns_.size()) - 1));
    // Only one of removal or insertion can apply, since the middles differ in one direction at
    // most.
    if (old_middle > common) {
        beginRemoveRows({}, first + common, first + old_middle - 1);
        rows_.erase(rows_.begin() + first + common, rows_.begin() + first + old_middle);
        endRemoveRows();
    } else if (new_middle > common) {
        beginInsertRows({}, first + common, first + new_middle - 1);
        rows_.insert(rows_.begin() + first + common, rows.begin() + first + common,
                     rows.begin() + first + new_middle);
        endInsertRows();
    }
}

void RowsModel::set_rows(const std::vector<ListRow>& rows) {
    drop_source();
    replace(rows);
}

void RowsModel::set_rows(std::vector<ListRow>&& rows) {
    drop_source();
    // A list filled from nothing takes the rows without copying them.
    if (rows_.empty() && !rows.empty()) {
        // The insert is announced before the move, as Qt requires begin before the change; an
        // empty list on both sides falls through to replace, which emits nothing.
        beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
        rows_ = std::move(rows);
        endInsertRows();
        return;
    }
    replace(rows);
}

void RowsModel::set_row(int i, const ListRow& row) {
    drop_source();
    if (i < 0 || i >= static_cast<int>(rows_.size())) return;
    rows_[i] = row;
    emit dataChanged(index(i, 0), index(i, static_cast<int>(columns_.size()) - 1));
}

void RowsModel::insert_row(int i, const ListRow& row) {
    drop_source();
    // An index outside the list is clamped: -5 inserts at the top, one past the end or more
    // appends.
    i = std::clamp(i, 0, static_cast<int>(rows_.size()));
    beginInsertRows({}, i, i);
    rows_.insert(rows_.begin() + i, row);
    endInsertRows();
}

void RowsModel::remove_row(int i) {
    drop_source();
    if (i < 0 || i >= static_cast<int>(rows_.size())) return;
    beginRemoveRows({}, i, i);
    rows_.erase(rows_.begin() + i);
    endRemoveRows();
}

void RowsModel::set_alignment(int column, Align align) {
    if (column < 0 || column >= static_cast<int>(columns_.size())) return;
    columns_[column].align = align;
    emit headerDataChanged(Qt::Horizontal, column, column);
    // The whole column is redrawn so the new alignment reaches rows already shown.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

ListView::ListView(const std::vector<ListColumn>& columns, QWidget* parent)
    : QTreeView(parent), model_(new RowsModel(columns, this)) {
    setModel(model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[i].width);
    // The column titles keep the application's colours, whatever colours the rows are given
    // later: pale text on a dark list would otherwise be unreadable on the titles' own
    // background. (A colour only stays when it is set explicitly.)
    QPalette titles = header()->palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::Button, QPalette::Window, QPalette::Base})
        titles.setColor(role, titles.color(role));
    header()->setPalette(titles);
    // Clicks are passed on as row numbers only; the column is dropped.
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { emit rowClicked(index.row()); });
    connect(this, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowDoubleClicked(index.row()); });
}

bool ListView::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QTreeView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && cut(index.row(), index.column()))
        QToolTip::showText(help->globalPos(), text(index.row(), index.column()), viewport(),
                           visualRect(index));
    else
        QToolTip::hideText();
    // Returning true in both cases keeps the base class from showing a tooltip of its own.
    return true;
}

bool ListView::cut(int row, int column) const {
    const QString whole = text(row, column);
    if (whole.isEmpty()) return false;
    const QModelIndex index = model_->index(row, column);
    // The font is the one the model gives for the cell if any, else the view's; RowsModel gives
    // none, so it is the view's font.
    const QFont font = index.data(Qt::FontRole).canConvert<QFont>()
                           ? index.data(Qt::FontRole).value<QFont>()
                           : this->font();
    // The cell's margins take a few pixels of its width; the style elides a text whose
    // width, fractions of a pixel included, passes the rest.
    const int room =
        columnWidth(column) - 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) - 2;
    return QFontMetricsF(font).horizontalAdvance(whole) > room;
}

QString ListView::text(int row, int column) const {
    if (row < 0 || row >= row_count()) return {};
    // Goes through row_at, so it works for rows served by a source as well as owned ones.
    return qs(model_->row_at(row).cell(static_cast<size_t>(column)));
}

int ListView::current_row() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void ListView::select_row(int row) {
    if (row < 0 || row >= row_count()) return;
    setCurrentIndex(model_->index(row, 0));
}

QRect ListView::row_rect(int row) const {
    // The rectangle runs from the row's first column to its last, as the union of their cell
    // rectangles.
    return visualRect(model_->index(row, 0))
        .united(visualRect(model_->index(row, model_->columnCount() - 1)));
}

ListView* make_list(QWidget* parent, const QRect& geometry, const std::vector<ListColumn>& columns,
                    std::optional<Rgb> background) {
    auto* list = new ListView(columns, parent);
    list->setGeometry(geometry);
    if (background) {
        QPalette pal = list->palette();
        // Only the Base colour, the list's background, changes; the titles keep the palette set in
        // the constructor.
        pal.setColor(QPalette::Base, to_qcolor(*background));
        list->setPalette(pal);
    }
    return list;
}

void ListView::from_top() {
    clearSelection();
    // Both the selection and the current index are cleared, so no row stays current before the
    // scroll to the top.
    setCurrentIndex(QModelIndex());
    scrollToTop();
}

void ListView::show_lines(const std::vector<ListRow>& rows) {
    const bool changed = rows != model_->rows();
    set_rows(rows);
    // When the rows are the same as those shown, the selection and current row are kept; otherwise
    // both are cleared.
    if (!changed) return;
    clearSelection();
    setCurrentIndex(QModelIndex());
}

void show_rows(ListView* list, const std::vector<ListRow>& rows) {
    list->set_rows(rows);
}

void align_column(ListView* list, int column, int kind) {
    list->set_alignment(column, align_kind(kind));
}

}  // namespace kelmo::gui
