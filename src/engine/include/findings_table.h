#pragma once
// What both findings dialogs show of a run's findings: the rows of the kinds
// chosen that hold the text searched for, in the order of the column clicked.
// A dialog draws its table, asks here for the cells it shows and forwards
// the user's choices; no window library is known here.

#include <cstddef>
#include <string>
#include <vector>

#include "review.h"

// The choices of the dialog's kind list, in their order.
enum class FindingsShown { All, NotKept, OtherForm, Checks, Zones, Duplicates };
constexpr int kFindingsShownCount = 6;

class FindingsTable {
public:
    // `findings` must outlive the table.
    explicit FindingsTable(const RunFindings &findings);

    void Show(FindingsShown shown);
    // Rows holding `text` (UTF-8) in a cell, in any letter case; all for an
    // empty text.
    void Search(const std::string &text);
    // A click on the header of `column`: ascending, or the other way round
    // when the rows are sorted by it already. Rows that compare equal keep
    // the order they had, so a sort by name and then by input lists each
    // input's findings by name; records compare as numbers.
    void SortBy(int column);

    size_t row_count() const { return rows_.size(); }
    // The cell of the `row`th row shown: the report's columns, but the input
    // as its file name, the folder being the path's (InputPath).
    std::string Cell(size_t row, int column) const;
    const std::string &InputPath(size_t row) const;
    int sort_column() const { return sort_column_; }
    bool sort_descending() const { return sort_descending_; }

    // How many findings a choice of the kind list shows, search aside.
    long long CountOf(FindingsShown shown) const;
    // The choice's item in the kind list, with that count: "Duplicates (4)".
    std::string ShownItem(FindingsShown shown) const;
    // "6 of 12 findings" under the table.
    std::string CountLine() const;

private:
    void Refill();
    std::string Column(size_t detail, int column) const;

    const RunFindings &findings_;
    FindingsShown shown_ = FindingsShown::All;
    std::string search_;   // lower-cased
    int sort_column_ = -1;
    bool sort_descending_ = false;
    // Every finding in the present order, and those of them shown, as
    // indices into findings_.details().
    std::vector<size_t> order_;
    std::vector<size_t> rows_;
};
