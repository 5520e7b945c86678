#include "aaf/aaf.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int32_t kInitialCapacity = 262144;
}  // namespace

AAF::AAF()
    : text(nullptr), cursor(nullptr), capacity(kInitialCapacity),
      month_length{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}, text_length(0)
{
    text = static_cast<char *>(std::malloc(kInitialCapacity));
    if (!text) {
        capacity = 0;
        throw 1;
    }
    text[0] = '\0';
    ResetChart();
}

AAF::~AAF()
{
    if (text)
        text[0] = '\0';
    std::free(text);
    text = nullptr;
    cursor = nullptr;
    capacity = 0;
    text_length = 0;
}

void AAF::ResetChart()
{
    ResetChartMembers(*this, '*');
    notes[0] = '\0';
}

void AAF::Clear()
{
    text[0] = '\0';
    text_length = 0;
    cursor = nullptr;
}
