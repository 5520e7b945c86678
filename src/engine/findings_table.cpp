/*
 * Presents a run's findings as a table that can be filtered, searched and sorted without changing
 * the findings themselves. Two index lists do the work: order_ holds every finding in the current
 * sort order, and rows_ holds those of them that pass the class filter and the search. Show,
 * Search and SortBy each change one part of this state and then call Refill, which rebuilds rows_
 * from order_. Row numbers passed to Cell and InputPath index rows_, so they hold only until the
 * next such change.
 */
#include "window_session.h"

#include <algorithm>
#include <cstdlib>

#include "files.h"
#include "window_layout.h"
#include "encodings.h"
#include "user_texts.h"

namespace {

bool Shows(FindingsShown shown, const Finding &finding)
{
    if (shown == FindingsShown::All)
        return true;
    const FindingClass kind = ClassOfFinding(finding.kind, finding.detail);
    switch (shown) {
    case FindingsShown::NotKept: return kind == FindingClass::NotKept;
    case FindingsShown::OtherForm: return kind == FindingClass::OtherForm;
    case FindingsShown::Checks: return kind == FindingClass::Check;
    case FindingsShown::Zones: return kind == FindingClass::Zone;
    case FindingsShown::Duplicates: return kind == FindingClass::Duplicate;
    case FindingsShown::All: break;
    }
    return true;
}

bool AllDigits(const std::string &text)
{
    // At most 18 digits, which fit in a long long without overflow; longer runs of digits, signed
    // numbers and empty cells sort as text.
    return !text.empty() && text.size() < 19 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// How a cell sorts: a number by its value, before any text; a text without
// regard to letter case.
struct SortKey {
    bool text;
    long long number;
    std::string letters;

    bool operator<(const SortKey &other) const
    {
        // Exactly one side is a number here, and it goes first: 9, 10, "abc".
        if (text != other.text)
            return !text;
        return text ? letters < other.letters : number < other.number;
    }
};

SortKey KeyOf(const std::string &cell)
{
    if (AllDigits(cell))
        return {false, std::atoll(cell.c_str()), {}};
    return {true, 0, LowerUtf8Letters(cell)};
}

}  // namespace

FindingsTable::FindingsTable(const RunFindings &findings) : findings_(findings)
{
    order_.resize(findings_.details().size());
    for (size_t detail = 0; detail < order_.size(); ++detail)
        order_[detail] = detail;
    Refill();
}

void FindingsTable::Show(FindingsShown shown)
{
    shown_ = shown;
    Refill();
}

void FindingsTable::Search(const std::string &text)
{
    search_ = LowerUtf8Letters(text);
    Refill();
}

std::string FindingsTable::Column(size_t detail, int column) const
{
    // Expects a column in range; SortBy and Cell check theirs before calling. Column 0 gives only
    // the file name, and InputPath the whole path.
    const ChartFinding &entry = findings_.details()[detail];
    if (column == 0)
        return EntryFileName(findings_.charts()[entry.chart].input);
    return FindingColumns(findings_, entry)[static_cast<size_t>(column)];
}

void FindingsTable::Refill()
{
    rows_.clear();
    const std::vector<ChartFinding> &details = findings_.details();
    for (size_t detail : order_) {
        if (!Shows(shown_, details[detail].finding))
            continue;
        // An empty search matches at once and skips the loop. Otherwise one cell must contain the
        // whole search text, as a match cannot span two columns.
        bool found = search_.empty();
        for (int column = 0; column < static_cast<int>(kFindingColumnCount) && !found; ++column)
            found = LowerUtf8Letters(Column(detail, column)).find(search_) != std::string::npos;
        if (found)
            rows_.push_back(detail);
    }
}

// Every finding is sorted, shown or not, so that the order holds whatever is
// chosen or searched for next.
void FindingsTable::SortBy(int column)
{
    if (column < 0 || column >= static_cast<int>(kFindingColumnCount))
        return;
    // Must run before sort_column_ changes: the same column again flips the direction, another
    // column starts ascending.
    sort_descending_ = column == sort_column_ && !sort_descending_;
    sort_column_ = column;
    // Each cell's key is made once: a comparison may come a million times.
    std::vector<SortKey> keys(order_.size());
    for (size_t detail = 0; detail < keys.size(); ++detail)
        keys[detail] = KeyOf(Column(detail, sort_column_));
    // Descending swaps the operands instead of reversing the result, so equal keys still compare
    // as equal, as a strict ordering requires.
    const auto before = [&](size_t left, size_t right) {
        return sort_descending_ ? keys[right] < keys[left] : keys[left] < keys[right];
    };
    // Stable, so equal cells keep their earlier order: sorting by name and then by input leaves
    // the names sorted within each input.
    std::stable_sort(order_.begin(), order_.end(), before);
    Refill();
}

std::string FindingsTable::Cell(size_t row, int column) const
{
    if (row >= rows_.size() || column < 0 || column >= static_cast<int>(kFindingColumnCount))
        return {};
    return Column(rows_[row], column);
}

const std::string &FindingsTable::InputPath(size_t row) const
{
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (row >= rows_.size())
        return none;
    return findings_.charts()[findings_.details()[rows_[row]].chart].input;
}

long long FindingsTable::CountOf(FindingsShown shown) const
{
    // Counts over all findings and ignores the search, so these numbers stay the same while the
    // user types.
    return std::count_if(findings_.details().begin(), findings_.details().end(),
                         [shown](const ChartFinding &entry) { return Shows(shown, entry.finding); });
}

std::string FindingsTable::ShownItem(FindingsShown shown) const
{
    // The enum value is the index, so kShownItems must keep the order of FindingsShown.
    return std::string(findings_layout::kShownItems[static_cast<int>(shown)]) + " (" +
           message_text::GroupedDigits(CountOf(shown)) + ")";
}

std::string FindingsTable::CountLine() const
{
    return message_text::FindingsShownOf(static_cast<long long>(rows_.size()),
                                         static_cast<long long>(findings_.details().size()));
}
