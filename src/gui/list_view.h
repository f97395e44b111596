// Multi-column list views with full-row selection, per-column alignment and per-row or
// per-cell colours, showing the plain rows of the logic classes through a model: a list of
// eighty thousand clients costs its rows' texts, not a widget item per cell, and only the
// rows on screen are ever drawn.
#pragma once

#include <QAbstractTableModel>
#include <QTreeView>
#include <memory>
#include <optional>
#include <vector>

#include "util/list_rows.h"

namespace kelmo::gui {

// The rows of one list, as the logic gave them: plain rows, or a source whose rows are made
// only when drawn (a list of two million payments holds their numbers, not their texts).
class RowsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RowsModel(std::vector<ListColumn> columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<ListRow>& rows() const { return rows_; }
    const std::vector<ListColumn>& columns() const { return columns_; }
    // Row `i` as shown, from either storage (i within rowCount()).
    const ListRow& row_at(int i) const;

    // Shows the rows of `source` from the top (the plain rows are dropped); a source already
    // shown stays as it is.
    void set_source(std::shared_ptr<const RowSource> source);

    // Shows `rows`, telling the view only what changed: the rows alike at both ends stay
    // (with the selection and the scroll position), the others are replaced.
    void set_rows(const std::vector<ListRow>& rows);
    void set_rows(std::vector<ListRow>&& rows);
    void set_row(int index, const ListRow& row);
    void insert_row(int index, const ListRow& row);
    void remove_row(int index);
    void set_alignment(int column, Align align);

  private:
    template <typename Rows>
    void replace(Rows&& rows);

    void drop_source();

    std::vector<ListColumn> columns_;
    std::vector<ListRow> rows_;
    std::shared_ptr<const RowSource> source_;
    // The row last made from the source: a view asks for every cell and role of a row in turn.
    mutable int made_ = -1;
    mutable ListRow made_row_;
};

class ListView : public QTreeView {
    Q_OBJECT
  public:
    ListView(const std::vector<ListColumn>& columns, QWidget* parent = nullptr);

    RowsModel& rows_model() { return *model_; }
    const std::vector<ListRow>& rows() const { return model_->rows(); }
    int row_count() const { return model_->rowCount(); }
    // The text of a cell ("" outside the list).
    QString text(int row, int column) const;

    void set_rows(const std::vector<ListRow>& rows) { model_->set_rows(rows); }
    void set_rows(std::vector<ListRow>&& rows) { model_->set_rows(std::move(rows)); }
    void set_source(std::shared_ptr<const RowSource> source) {
        model_->set_source(std::move(source));
    }
    void set_row(int index, const ListRow& row) { model_->set_row(index, row); }
    void append_row(const ListRow& row) { model_->insert_row(row_count(), row); }
    void remove_row(int index) { model_->remove_row(index); }
    void set_alignment(int column, Align align) { model_->set_alignment(column, align); }

    // After a list is shown anew: no row selected, the first row at the top.
    void from_top();
    // A document's lines: once they change (a line added or deleted, another document
    // shown), no row stays selected.
    void show_lines(const std::vector<ListRow>& rows);
    // Whether the text of a cell is wider than its column leaves room for (it then shows
    // elided, the whole text as its tooltip).
    bool cut(int row, int column) const;
    // The selected row, -1 when none.
    int current_row() const;
    void select_row(int row);
    // Where row `row` is drawn in the viewport (tests click there).
    QRect row_rect(int row) const;

  signals:
    // The operator clicked (or double-clicked) row `row`.
    void rowClicked(int row);
    void rowDoubleClicked(int row);

  protected:
    // A cell too narrow for its text shows it elided, and the whole text as its tooltip.
    bool viewportEvent(QEvent* event) override;

  private:
    RowsModel* model_;
};

// A list view at `geometry` with the given columns (titles, widths, alignments).
ListView* make_list(QWidget* parent, const QRect& geometry, const std::vector<ListColumn>& columns,
                    std::optional<Rgb> background = std::nullopt);

// Shows `rows` in `list` (only the rows that changed are redrawn).
void show_rows(ListView* list, const std::vector<ListRow>& rows);

// align_column: kind 1 right, 2 centred, other left.
void align_column(ListView* list, int column, int kind);

}  // namespace kelmo::gui
