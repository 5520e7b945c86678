#pragma once
// Every text the program shows a user, but the window's captions (the
// engine's layout tables) and the words of the chart review's findings
// (review/finding_text.h): the failures it has words of its own for, the
// same in every store, reader and export, and the messages that close a run
// in both windows and on the command line.

#include <string>

#include "encodings.h"

namespace failure_text {
constexpr const char kNoFileName[] = "No file name";
constexpr const char kNoCharts[] = "No charts to write";
constexpr const char kOutOfMemory[] = "Out of memory";
constexpr const char kFileTooLarge[] = "File too large";
constexpr const char kShortRead[] = "Short read";
// A zone of the carried tz database that cctz could not load.
constexpr const char kZoneDataNotReadable[] = "time-zone data not readable";

// Why an input was passed over.
constexpr const char kNotAnAafDatabase[] = "not an AAF database";
constexpr const char kNotAQckDatabase[] = "not a QCK database";
constexpr const char kNotAMorinusChartFile[] = "not a Morinus chart file";
constexpr const char kNoChartFiles[] = "no chart files";
constexpr const char kUnknownExtension[] = "unknown extension";
// Why a report was not written over a file of the run's list.
constexpr const char kReportWouldReplaceAnInput[] = "it is one of the files to convert";

// An input that could not be opened or read, with the system's reason.
inline std::string NotReadable(const std::string &system_reason)
{
    return "not readable: " + system_reason;
}
}  // namespace failure_text

namespace message_text {
constexpr const char kSuccessfulConversion[] = "Successful conversion!";
constexpr const char kConversionAborted[] = "Conversion aborted!";
constexpr const char kNoChartFound[] = "No chart was found in the listed files.";
constexpr const char kNothingWritten[] = "Nothing was written.";
constexpr const char kClearTheList[] = "Clear the list?";
constexpr const char kNotEnoughMemory[] = "not enough memory for the chart stores";
// Why a window program could not start, in its error box.
constexpr const char kWindowCannotStartForMemory[] =
    "Kelmora cannot start: there is not enough memory for its chart stores.";
constexpr const char kWindowCannotStartWithoutOle[] = "Kelmora cannot start: OLE is not available.";
constexpr const char kWindowCannotBeCreated[] = "Kelmora cannot create its window.";

// "1 chart", "2 charts".
inline std::string Counted(long long count, const char *one, const char *many)
{
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// "5000" as "5,000": digits grouped by threes.
inline std::string GroupedDigits(long long count)
{
    const std::string digits = std::to_string(count < 0 ? -count : count);
    std::string grouped = count < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

inline std::string WroteCharts(long long charts, long long outputs)
{
    return "Wrote " + Counted(charts, "chart", "charts") + " into " + Counted(outputs, "output", "outputs") + ".";
}

// What an aborted run wrote before it stopped.
inline std::string ConversionAborted(long long charts, long long outputs)
{
    if (outputs == 0)
        return std::string(kConversionAborted) + " Nothing was written.";
    return std::string(kConversionAborted) + " Wrote " + Counted(charts, "chart", "charts") + " into " +
           Counted(outputs, "output", "outputs") + " before the abort.";
}

// An output and its count: "Wrote clients.qck: 3,000 charts", "Replaced
// clients.qck: ..." where it took the place of an earlier run's.
inline std::string WroteOutput(const std::string &path, long long charts, bool replaced = false)
{
    return (replaced ? "Replaced " : "Wrote ") + path + ": " + Counted(charts, "chart", "charts");
}

inline std::string WroteReport(const std::string &path)
{
    return "Wrote the report of the findings " + path;
}

// The report asked of an aborted run, which would tell of charts it never
// wrote.
inline std::string ReportNotWritten(const std::string &path)
{
    return "The report of the findings was not written: " + path + " is as it was.";
}

inline std::string CouldNotWrite(const std::string &path, const std::string &reason)
{
    return "Could not write " + path + ": " + reason;
}

// A run asked to check zones whose time-zone data could not be read.
inline std::string ZonesNotChecked(const std::string &zone, const std::string &reason)
{
    return "Zones not checked: " + zone + ": " + reason;
}

inline std::string PassedOver(const std::string &path, const std::string &reason)
{
    return "Passed over " + path + ": " + reason;
}

inline std::string ChartsLeftOut(long long charts)
{
    return std::to_string(charts) + " charts left out: out of memory";
}

inline std::string LostCharacters(long long charts, int code_page)
{
    return Counted(charts, "chart", "charts") + " held characters that code page " + std::to_string(code_page) +
           " cannot hold; each was written as \"?\".";
}

// How an input's texts are encoded, as the chart listing names it.
inline std::string TextEncodingName(TextEncoding encoding, int code_page)
{
    switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithMark: return "UTF-8 with byte-order mark";
    case TextEncoding::CodePage: break;
    }
    return "code page " + std::to_string(code_page);
}

// The line before the outputs that the window's closing message lists.
inline std::string OutputsInFolder(const std::string &folder)
{
    return "The converted files are in " + folder + ":";
}

// The last line of a list cut short: "and 12 more".
inline std::string AndMore(long long count)
{
    return "and " + std::to_string(count) + " more";
}

// A Morinus output as the window's messages name it, with the other outputs.
inline std::string FolderOutput(const std::string &name)
{
    return name + " (a folder)";
}

// Asked once before a run that would write over outputs of an earlier run,
// followed by their names, one a line.
inline std::string EarlierOutputsQuestion(const std::string &folder)
{
    return folder + " holds outputs of an earlier run under the names this run gives. Replace them, or keep "
                    "both and give the new outputs \"_2\", \"_3\" ...? A folder is replaced as a whole.";
}

constexpr const char kStopRunAndClose[] =
    "A conversion is under way. Stop it and close Kelmora? The outputs written so far stay; the one under way "
    "is not written.";

// Under the findings dialog's table: "4 of 12,000 findings".
inline std::string FindingsShownOf(long long shown, long long all)
{
    const std::string counted = GroupedDigits(all) + (all == 1 ? " finding" : " findings");
    return shown == all ? counted : GroupedDigits(shown) + " of " + counted;
}

inline std::string CannotCreateOutputFolder(const std::string &folder, const std::string &reason)
{
    return "Cannot create the output folder " + folder + ": " + reason;
}
}  // namespace message_text

// The chart listing: its columns, the texts of its inputs and the chart
// viewer's title. Texts are UTF-8.
namespace listing_text {
// The columns' titles, in the order of the engine's ListingColumn.
constexpr const char *kColumnTitles[] = {
    "Input", "Name", "Sex", "Date", "Clock time", "Zone", "Place", "Country", "Latitude", "Longitude", "Checks",
    "Notes",
};
constexpr const char kEncodingColumnTitle[] = "Encoding";

// Morinus chart files hold their texts as Unicode.
constexpr const char kUnicodeEncoding[] = "Unicode";

// "clients.aaf #12": a database's record, counted from 1.
inline std::string RecordOf(const std::string &file_name, unsigned long record)
{
    return file_name + " #" + std::to_string(record);
}

// "5,000 charts".
inline std::string ChartCount(long long charts)
{
    return message_text::GroupedDigits(charts) + (charts == 1 ? " chart" : " charts");
}

// An input's line before its charts, and under the viewer's table: "clients.aaf: code page 1250, 5,000 charts".
inline std::string InputLine(const std::string &path, const std::string &encoding, long long charts)
{
    return path + ": " + encoding + ", " + ChartCount(charts);
}

// The chart viewer's title: "clients.aaf: 5,000 charts", "clients.aaf: reading...".
inline std::string ViewerTitle(const std::string &file_name, long long charts)
{
    return file_name + ": " + ChartCount(charts);
}
inline std::string ViewerTitleWhileReading(const std::string &file_name)
{
    return file_name + ": reading...";
}
}  // namespace listing_text
