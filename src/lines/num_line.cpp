#include "chart.h"
#include "line_formats.h"
#include "line_text.h"

namespace {

constexpr char kVerticalTab = '\v';

// Both names, the notes (never longer once converted), a date of up to 29
// bytes, the codes and the separators.
constexpr size_t kLongestNumLine = 2 * kChartTextSize + kNotesSize + 40;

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

char *ComposeNumLine(const Chart &chart, const char (&notes)[kNotesSize], char *out)
{
    const int32_t year = WrittenDatePart(chart.year);
    out = WriteFourDigitYear(out, year);
    *out++ = '.';
    out = WriteTwoDigit(out, WrittenDatePart(chart.month));
    *out++ = '.';
    out = WriteTwoDigit(out, WrittenDatePart(chart.day));
    *out++ = ',';
    PutOneTextName(chart, [&out](std::string_view piece) { out = WriteText(out, piece); });
    *out++ = ',';
    if (chart.sex == 'E')
        *out++ = '2';
    else
        *out++ = year < 0 ? '3' : '1';
    *out++ = ',';
    if (chart.sex == 'F')
        *out++ = 'N';
    else if (chart.sex == 'M')
        *out++ = 'F';
    *out++ = ',';
    out = WriteNumNotes(out, FieldText(notes));
    return WriteLineEnd(out);
}

}  // namespace

const LineFormat kNumLines = {ComposeNumLine, kLongestNumLine};

void ReadNumLine(std::string_view line, Chart &chart, char (&notes)[kNotesSize])
{
    LineFields fields(line);
    const DateParts date = ReadDateParts(fields.Next());   // year first, without its sign
    // The name is one text, the forename first.
    CopyTextField(chart.surname, fields.Next());
    chart.forename[0] = '\0';
    const std::string_view kind = fields.Next();
    const std::string_view sex = fields.Next();
    chart.year = kind == "3" ? -date.first : date.first;
    chart.month = date.second;
    chart.day = date.third;
    chart.sex = kind == "2" ? 'E' : sex == "N" ? 'F' : sex == "F" ? 'M' : '*';
    CopyTextField(notes, fields.Rest());
}
