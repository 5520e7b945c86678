#include "qck/qck.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kInitialCapacity = 262144;
constexpr char kMonthNames[12][4] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

QCK::QCK() : text(nullptr), cursor(nullptr), capacity(kInitialCapacity), text_length(0)
{
    std::memcpy(month_names, kMonthNames, sizeof month_names);
    text = static_cast<char *>(std::malloc(kInitialCapacity));
    if (!text) {
        capacity = 0;
        throw 1;
    }
    text[0] = '\0';
    ResetChart();
}

QCK::~QCK()
{
    if (text)
        text[0] = '\0';
    std::free(text);
    text = nullptr;
    cursor = nullptr;
    capacity = 0;
    text_length = 0;
}

void QCK::ResetChart()
{
    ResetChartMembers(*this, 'M');
}

void QCK::Clear()
{
    text[0] = '\0';
    text_length = 0;
    cursor = nullptr;
}
