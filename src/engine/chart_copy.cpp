#include "chart_copy.h"

#include <cstddef>
#include <cstring>

#include "aaf.h"
#include "morinus_chart.h"
#include "qck.h"

namespace {

// A text member up to its NUL, cut like CopyTextField, without copying the
// unused room behind it.
template <size_t Size>
void CopyText(const char (&from)[Size], char (&to)[Size])
{
    const size_t length = strnlen(from, Size - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// A Chart is over a kilobyte, mostly room behind the names; per chart only
// the texts themselves and the numbers after them are copied.
constexpr size_t kChartNumbersStart = offsetof(Chart, clock_time);
static_assert(kChartNumbersStart == 4 * kChartTextSize, "the texts lead the chart");

void CopyChartMembers(const Chart &from, Chart &to)
{
    CopyText(from.surname, to.surname);
    CopyText(from.forename, to.forename);
    CopyText(from.place, to.place);
    CopyText(from.country, to.country);
    std::memcpy(reinterpret_cast<char *>(&to) + kChartNumbersStart,
                reinterpret_cast<const char *>(&from) + kChartNumbersStart,
                sizeof(Chart) - kChartNumbersStart);
}

}  // namespace

void CopyChart(const AAF &from, AAF &to)
{
    CopyChartMembers(from, to);
    CopyText(from.notes, to.notes);
}

void CopyChart(const AAF &from, QCK &to)
{
    CopyChartMembers(from, to);
}

// A chart from a QCK file must not keep the note of an earlier chart.
void CopyChart(const QCK &from, AAF &to)
{
    CopyChartMembers(from, to);
    to.notes[0] = '\0';
}

void CopyChart(const QCK &from, QCK &to)
{
    CopyChartMembers(from, to);
}

void CopyChart(const MorinusChart &from, AAF &to)
{
    CopyChartMembers(from.chart, to);
    CopyText(from.notes, to.notes);
}

void CopyChart(const MorinusChart &from, QCK &to)
{
    CopyChartMembers(from.chart, to);
}
