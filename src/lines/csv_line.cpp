/*
 * Turns a chart into one comma-separated line and reads such a line back. Both directions go
 * through the fields in the same fixed order, so a change to one needs the same change in the
 * other. The composer moves `out` past each piece without checking for room, so the buffer must
 * hold the bound paired with it in kCsvLines.
 */
#include "chart.h"
#include "line_formats.h"
#include "line_text.h"

namespace {

constexpr int kSignificantDigits = 8;

// Four texts of 255 bytes, six numbers of at most 32 bytes, the separators
// and the line end.
constexpr size_t kLongestCsvLine = 4 * (kChartTextSize - 1) + 6 * 32 + 40;

char *ComposeCsvLine(const Chart &chart, const char (&)[kNotesSize], char *out)
{
    out = WriteText(out, FieldText(chart.surname));
    *out++ = ',';
    out = WriteText(out, FieldText(chart.forename));
    *out++ = ',';
    *out++ = chart.sex;
    *out++ = ',';
    out = WriteTwoDigit(out, WrittenDatePart(chart.year));
    *out++ = '.';
    out = WriteTwoDigit(out, WrittenDatePart(chart.month));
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

}  // namespace

const LineFormat kCsvLines = {ComposeCsvLine, kLongestCsvLine};

void ReadCsvLine(std::string_view line, Chart &chart)
{
    LineFields fields(line);
    CopyTextField(chart.surname, fields.Next());
    CopyTextField(chart.forename, fields.Next());
    const std::string_view sex = fields.Next();
    // An empty field has no first character, so it becomes '*'.
    chart.sex = sex.empty() ? '*' : sex[0];
    const DateParts date = ReadDateParts(fields.Next());   // year first
    chart.year = date.first;
    chart.month = date.second;
    chart.day = date.third;
    // Anything but exactly "j", a missing field included, counts as Gregorian.
    chart.gregorian = fields.Next() != "j";
    chart.clock_time = FieldNumber(fields.Next());
    chart.zone = FieldNumber(fields.Next());
    chart.dst_code = FieldInteger(fields.Next());
    chart.latitude = FieldNumber(fields.Next());
    chart.longitude = FieldNumber(fields.Next());
    CopyTextField(chart.place, fields.Next());
    // Takes the whole rest, so a country such as "Korea, South" keeps its comma.
    CopyTextField(chart.country, fields.Rest());
    // The line does not carry this value, so an earlier one is cleared.
    chart.julian_day = 0.0;
}
