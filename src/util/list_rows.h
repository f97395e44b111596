// A list as the windows show it, in plain values: the logic classes fill these and the
// widgets copy them into their list views.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace kelmo {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class Align { Left, Right, Center };

// align_column's kinds: 1 right, 2 centred, anything else left.
inline Align align_kind(int kind) {
    return kind == 1 ? Align::Right : kind == 2 ? Align::Center : Align::Left;
}

struct ListColumn {
    std::string title;
    int width = 100;
    Align align = Align::Left;
};

struct ListRow {
    std::vector<std::string> cells;
    std::optional<Rgb> background;  // whole row
    std::optional<Rgb> foreground;
    std::vector<std::optional<Rgb>> cell_backgrounds;  // per cell, overrides the row's
    std::vector<std::optional<Rgb>> cell_foregrounds;

    bool operator==(const ListRow&) const = default;

    const std::string& cell(size_t i) const {
        static const std::string empty;
        return i < cells.size() ? cells[i] : empty;
    }
};

// A long list kept compactly by its logic (numbers, codes, indexes into shared texts): each
// row's texts are made when the row is asked for, so that a view only pays for the rows on
// screen and a printout for the page it draws.
class RowSource {
  public:
    virtual ~RowSource() = default;
    virtual size_t size() const = 0;
    virtual ListRow row(size_t i) const = 0;

    bool empty() const { return size() == 0; }
    ListRow operator[](size_t i) const { return row(i); }
    ListRow front() const { return row(0); }
    ListRow back() const { return row(size() - 1); }
    // Every row at once, for what needs them all (a printout).
    std::vector<ListRow> all() const {
        std::vector<ListRow> rows;
        rows.reserve(size());
        for (size_t i = 0; i < size(); ++i) rows.push_back(row(i));
        return rows;
    }

    // Rows made one by one as the loop reaches them.
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ListRow;
        using difference_type = std::ptrdiff_t;
        Iterator(const RowSource* source, size_t i) : source_(source), i_(i) {}
        ListRow operator*() const { return source_->row(i_); }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const RowSource* source_;
        size_t i_;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
};

}  // namespace kelmo
