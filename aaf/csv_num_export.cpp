// CSV and NUM exports: one line per stored record, parsed back into the chart
// and written in the list formats of spreadsheets and numerology programs.

#include <algorithm>
#include <cstring>
#include <string_view>

#include "aaf/aaf.h"
#include "aaf/export_text.h"
#include "aaf/file_layer.h"
#include "aaf/number_text.h"

namespace {

// The longest line: four texts of 255 bytes, six numbers of at most 32 bytes,
// the separators and the line end.
static_assert(kCsvLineBufferSize >= 4 * (kChartTextSize - 1) + 6 * 32 + 40);
// Both names, the notes (never longer once converted), a date of up to 29
// bytes, the codes and the separators.
static_assert(kNumLineBufferSize >= 2 * kChartTextSize + kNotesSize + 40);

constexpr int kSignificantDigits = 8;
constexpr char kVerticalTab = '\v';

char *WriteText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char *WriteLineEnd(char *out)
{
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

char *ComposeCsvLine(AAF &chart, char *out)
{
    out = WriteText(out, FieldText(chart.surname));
    *out++ = ',';
    out = WriteText(out, FieldText(chart.forename));
    *out++ = ',';
    *out++ = chart.sex;
    *out++ = ',';
    ReplaceZeroYearAndMonth(chart);
    out = WriteTwoDigit(out, chart.year);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.month);
    *out++ = '.';
    out = WriteDecimal(out, chart.day);
    *out++ = ',';
    *out++ = chart.gregorian ? 'g' : 'j';
    *out++ = ',';
    out = WriteGeneral(out, chart.clock_time, kSignificantDigits);
    *out++ = ',';
    out = WriteGeneral(out, chart.zone, kSignificantDigits);
    *out++ = ',';
    out = WriteDecimal(out, chart.dst_code);
    *out++ = ',';
    out = WriteGeneral(out, chart.latitude, kSignificantDigits);
    *out++ = ',';
    out = WriteGeneral(out, chart.longitude, kSignificantDigits);
    *out++ = ',';
    out = WriteText(out, FieldText(chart.place));
    *out++ = ',';
    out = WriteText(out, FieldText(chart.country));
    return WriteLineEnd(out);
}

// Numerology programs read one line per chart, so every line break of the
// notes, whatever its form, becomes a vertical tab, and commas, which would
// open a new field, become semicolons.
char *WriteNumNotes(char *out, std::string_view notes)
{
    for (size_t i = 0; i < notes.size(); ++i) {
        const char c = notes[i];
        if (c == '\r') {
            *out++ = kVerticalTab;
            if (i + 1 < notes.size() && notes[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            *out++ = kVerticalTab;
        } else {
            *out++ = c == ',' ? ';' : c;
        }
    }
    return out;
}

// The NUM date has room for four year digits and no sign.
char *WriteFourDigitYear(char *out, int year)
{
    const int clamped = std::clamp(year, -9999, 9999);
    const int absolute = clamped < 0 ? -clamped : clamped;
    *out++ = static_cast<char>('0' + absolute / 1000);
    *out++ = static_cast<char>('0' + absolute % 1000 / 100);
    *out++ = static_cast<char>('0' + absolute % 100 / 10);
    *out++ = static_cast<char>('0' + absolute % 10);
    return out;
}

char *ComposeNumLine(AAF &chart, char *out)
{
    ReplaceZeroDate(chart);
    out = WriteFourDigitYear(out, chart.year);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.month);
    *out++ = '.';
    out = WriteTwoDigit(out, chart.day);
    *out++ = ',';
    const std::string_view forename = FieldText(chart.forename);
    if (!forename.empty()) {
        out = WriteText(out, ShownForename(forename));
        *out++ = ' ';
    }
    out = WriteText(out, FieldText(chart.surname));
    *out++ = ',';
    if (chart.sex == 'E')
        *out++ = '2';
    else
        *out++ = chart.year < 0 ? '3' : '1';
    *out++ = ',';
    if (chart.sex == 'F')
        *out++ = 'N';
    else if (chart.sex == 'M')
        *out++ = 'F';
    *out++ = ',';
    out = WriteNumNotes(out, FieldText(chart.notes));
    return WriteLineEnd(out);
}

using LineComposer = char *(*)(AAF &chart, char *out);

template <int BufferSize>
bool SaveLines(AAF &store, const char *path, LineComposer compose)
{
    store.last_error.clear();
    if (!store.cursor) {
        store.last_error = "No charts to write";
        return false;
    }
    if (!path || !*path) {
        store.last_error = "No file name";
        return false;
    }
    // Lines go out through a buffer large enough that the system is called
    // rarely, yet small enough to stay in the processor's cache.
    constexpr size_t kStreamBufferSize = 256 * 1024;
    files::SafeOutputFile file;
    if (!file.Open(path, kStreamBufferSize)) {
        store.last_error = file.error();
        return false;
    }
    char line[BufferSize];
    store.Rewind();
    do {
        store.ParseRecord();
        const char *end = compose(store, line);
        if (!file.Write(line, static_cast<size_t>(end - line))) {
            store.last_error = file.error();
            return false;
        }
    } while (store.NextRecord());
    if (!file.Commit()) {
        store.last_error = file.error();
        return false;
    }
    return true;
}

}  // namespace

char *AAF::FormatCsvLine(char *buffer)
{
    if (!buffer)
        return nullptr;
    *ComposeCsvLine(*this, buffer) = '\0';
    return buffer;
}

char *AAF::FormatNumLine(char *buffer)
{
    if (!buffer)
        return nullptr;
    *ComposeNumLine(*this, buffer) = '\0';
    return buffer;
}

bool AAF::SaveCsv(const char *path)
{
    return SaveLines<kCsvLineBufferSize>(*this, path, ComposeCsvLine);
}

bool AAF::SaveNum(const char *path)
{
    return SaveLines<kNumLineBufferSize>(*this, path, ComposeNumLine);
}
