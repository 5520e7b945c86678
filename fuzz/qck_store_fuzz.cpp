// QCK: Load, walk, ParseRecord, AppendRecord. A written record whose every
// field kept to its columns must read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_scratch.h"
#include "qck/qck.h"

namespace {

// The fixed separators of a record; a value too wide for its columns shifts
// them, and such a record is not expected to read back alike.
bool KeptToItsColumns(const char *record)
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
    for (int column = 0; column < 101; ++column)
        if (static_cast<unsigned char>(record[column]) < 32)
            return false;
    return true;
}

void CheckRoundTrip(QCK &input, QCK &output)
{
    static char first[kQckRecordBufferSize];
    static char second[kQckRecordBufferSize];
    output.Clear();
    static_cast<Chart &>(output) = static_cast<const Chart &>(input);
    if (!output.AppendRecord())
        std::abort();
    output.FormatRecord(first);
    if (!KeptToItsColumns(first))
        return;
    output.ParseRecord();
    output.FormatRecord(second);
    if (std::strcmp(first, second) != 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzScratch scratch;
    static QCK input;
    static QCK output;
    const std::string path = scratch.WriteInput("input.qck", data, size);
    if (!input.Load(path.c_str()))
        return 0;
    int records = 0;
    do {
        input.ParseRecord();
        CheckRoundTrip(input, output);
    } while (input.NextRecord() && ++records < 10000);
    return 0;
}
