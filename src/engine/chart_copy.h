#pragma once
// Copying one chart from a store, or from a Morinus chart file, into the
// chart of another store. The members both hold travel together; `notes`
// only into AAF, which alone has them. Inline: the run copies every chart.

#include <cstddef>
#include <cstring>

#include "aaf.h"
#include "chart.h"
#include "morinus_chart.h"
#include "qck.h"

namespace chart_copy_detail {

// A text member up to its NUL, without copying the unused room behind it.
template <size_t Size>
inline void CopyText(const char (&from)[Size], char (&to)[Size])
{
    CopyTextField(to, FieldText(from));
}

// A Chart is over a kilobyte, mostly room behind the names; per chart only
// the texts themselves and the numbers after them are copied.
constexpr size_t kChartNumbersStart = offsetof(Chart, clock_time);
static_assert(kChartNumbersStart == 4 * kChartTextSize, "the texts lead the chart");

inline void CopyChartMembers(const Chart &from, Chart &to)
{
    CopyText(from.surname, to.surname);
    CopyText(from.forename, to.forename);
    CopyText(from.place, to.place);
    CopyText(from.country, to.country);
    std::memcpy(reinterpret_cast<char *>(&to) + kChartNumbersStart,
                reinterpret_cast<const char *>(&from) + kChartNumbersStart,
                sizeof(Chart) - kChartNumbersStart);
}

}  // namespace chart_copy_detail

inline void CopyChart(const AAF &from, AAF &to)
{
    chart_copy_detail::CopyChartMembers(from, to);
    chart_copy_detail::CopyText(from.notes, to.notes);
}

inline void CopyChart(const AAF &from, QCK &to)
{
    chart_copy_detail::CopyChartMembers(from, to);
}

// A chart from a QCK file must not keep the note of an earlier chart.
inline void CopyChart(const QCK &from, AAF &to)
{
    chart_copy_detail::CopyChartMembers(from, to);
    to.notes[0] = '\0';
}

inline void CopyChart(const QCK &from, QCK &to)
{
    chart_copy_detail::CopyChartMembers(from, to);
}

inline void CopyChart(const MorinusChart &from, AAF &to)
{
    chart_copy_detail::CopyChartMembers(from.chart, to);
    chart_copy_detail::CopyText(from.notes, to.notes);
}

inline void CopyChart(const MorinusChart &from, QCK &to)
{
    chart_copy_detail::CopyChartMembers(from.chart, to);
}
