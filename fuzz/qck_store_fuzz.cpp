// QCK: Load, walk, ParseRecord, AppendRecord, and every written line that
// stays within the format read back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "qck.h"

namespace {

int Number(const char *record, int column, int width)
{
    int value = 0;
    for (int i = column; i < column + width; ++i)
        value = value * 10 + (record[i] - '0');
    return value;
}

// A line in the form this store writes, every value within the reader's
// limits: such a line must read back and be written to the same bytes. Lines
// with values beyond them (the reader has no lower limits, so a chart read
// from a foreign line can hold a negative zone hour) are not fixed points.
bool WithinTheFormat(const char *record)
{
    if (std::strlen(record) != 103 || record[101] != '\r' || record[102] != '\n')
        return false;
    const struct {
        int column;
        char byte;
    } separators[] = {{26, ' '}, {29, ','}, {37, ':'}, {40, ':'}, {43, ' '}, {45, 'M'},
                      {53, ':'}, {62, '\''}, {65, ' '}, {71, '\''}, {74, ' '}};
    for (const auto &separator : separators)
        if (record[separator.column] != separator.byte)
            return false;
    const struct {
        int column, width, limit;
    } numbers[] = {{27, 2, 99}, {31, 4, 9999}, {35, 2, 11}, {38, 2, 59}, {41, 2, 59},
                   {51, 2, 14}, {54, 2, 59}, {56, 3, 180}, {60, 2, 59}, {63, 2, 59},
                   {66, 2, 90}, {69, 2, 59}, {72, 2, 59}};
    for (const auto &number : numbers) {
        for (int i = number.column; i < number.column + number.width; ++i)
            if (record[i] < '0' || record[i] > '9')
                return false;
        if (Number(record, number.column, number.width) > number.limit)
            return false;
    }
    for (int column = 0; column < 101; ++column)
        if (static_cast<unsigned char>(record[column]) < 32)
            return false;
    return true;
}

// Writes the store's chart as its only record and reads it back.
void WriteAndReadBack(QCK &store, char *written)
{
    store.Clear();
    if (!store.AppendRecord())
        std::abort();
    std::memcpy(written, store.text(), kQckRecordBufferSize - 1);
    written[kQckRecordBufferSize - 1] = '\0';
    store.ParseRecord();
}

void CheckRoundTrip(const QCK &input, QCK &output)
{
    static char first[kQckRecordBufferSize];
    static char second[kQckRecordBufferSize];
    static_cast<Chart &>(output) = static_cast<const Chart &>(input);
    WriteAndReadBack(output, first);
    if (!WithinTheFormat(first))
        return;
    WriteAndReadBack(output, second);
    RequireSameRecord(first, second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QCK input;
    static QCK output;
    CheckEveryRecord(data, size, input, [](const QCK &chart) { CheckRoundTrip(chart, output); });
    return 0;
}
