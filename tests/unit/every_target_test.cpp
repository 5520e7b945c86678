// AAF charts whose fields other programs write in their own ways, converted
// to every target and read back by each target's own reader (Morinus files
// by Python's pickle): sexes in lower case, comment lines, a UTF-8 sex field,
// dates of a calendar QCK cannot name, and zones of local mean time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "aaf.h"
#include "chart.h"
#include "line_formats.h"
#include "qck.h"
#include "quiet_run.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const std::vector<Target> kEveryTarget = {Target::Aaf, Target::Qck, Target::Csv, Target::Num, Target::Hor};

// The charts of `input` converted to every target, each into a folder of
// its own named after the target; also keeps the QCK run's findings.
class EveryTarget : public testing::Test {
protected:
    fs::path Convert(const fs::path &input, Target target)
    {
        const fs::path out = scratch.path() / FormatOf(target).name;
        fs::create_directories(out);
        RunSettings settings;
        settings.target = target;
        settings.output_folder = out.string();
        settings.keep_findings = true;
        const RunReport report = RunQuietly({input.string()}, settings);
        EXPECT_TRUE(report.Succeeded()) << FormatOf(target).name;
        if (target == Target::Qck)
            qck_findings = report.findings.details();
        return out / (input.stem().string() + FormatOf(target).extension);
    }

    // Each line of a CSV or NUM output.
    static std::vector<std::string> Lines(const fs::path &path)
    {
        std::vector<std::string> lines = Split(ReadWholeFile(path), "\r\n");
        if (!lines.empty() && lines.back().empty())
            lines.pop_back();
        return lines;
    }

    std::vector<std::string> MorinusItems(const fs::path &folder, const std::string &indexes)
    {
        return MorinusItemsByPython(folder, indexes, scratch.path());
    }

    // Reads each record of an AAF or QCK output in turn.
    template <typename Store, typename Check>
    static void ForEachRecord(const fs::path &path, size_t expected_records, Check check)
    {
        auto store = std::make_unique<Store>();
        ASSERT_TRUE(store->Load(path.string().c_str())) << path;
        size_t record = 0;
        do {
            ASSERT_LT(record, expected_records);
            store->ParseRecord();
            check(record++, *store);
        } while (store->NextRecord());
        EXPECT_EQ(record, expected_records);
    }

    ScratchFolder scratch;
    std::vector<ChartFinding> qck_findings;
};

std::string Record(const std::string &a_line, const std::string &b_line, const std::string &notes = "")
{
    return "#A93:" + a_line + "\r\n#B93:" + b_line + "\r\n" + notes + "\r\n";
}

// What each chart of the sexes' table must give: names and sex as AAF, CSV
// and QCK read them (code page 1250), the NUM line's name and sex code as
// its reader takes them, the notes of AAF and NUM; and, from the Morinus
// file, its name, male flag, chart type and notes as JSON.
struct SexCase {
    const char *a_line;   // UTF-8 for the UTF-8 database
    const char *notes;
    const char *surname, *forename;
    char sex, num_sex;
    const char *morinus;
};

const SexCase kCodePageSexes[] = {
    {"Smith,Anna,f,05.03.1971g,14:30,Szeged,Hungary", "#COM:from a letter", "Smith", "Anna", 'F', 'F',
     R"("Anna Smith" false 0 "from a letter")"},
    {"Smith,John,m,06.03.1971g,14:30,Szeged,Hungary", "#COM:first\r\n#ZNAM:second\r\n#COM:", "Smith", "John", 'M',
     'M', R"("John Smith" true 0 "first\n#ZNAM:second\n")"},
    {"Flood,*,e,07.03.1971g,14:30,Szeged,Hungary", "", "Flood", "", 'E', 'E', R"("Flood" true 4 "")"},
};

// "Î" is one letter, so one sex field, as in the file put into the code
// page; its second comma then ends the sex, the date field is the empty one
// after it.
const SexCase kUtf8Sexes[] = {
    {"Smith,John,Doe,\u00ce,,31.07.0352g,12:00,P\u00e9cs,HU", "", "Smith", "John Doe", '\xCE', '*',
     R"("John Doe Smith" true 0 "")"},
    {"T\u00f3th,Ildik\u00f3,f,07.03.1985g,14:30,Szeged,Magyarorsz\u00e1g", "#COM:anyja szerint", "T\xF3th",
     "Ildik\xF3", 'F', 'F', R"("Ildik\u00f3 T\u00f3th" false 0 "anyja szerint")"},
};

TEST_F(EveryTarget, SexesInLowerCaseAndCommentLinesReachEveryTarget)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle judges the Morinus files";
    struct Database {
        const char *file;
        std::vector<SexCase> charts;
    };
    const Database databases[] = {{"sexes.aaf", {std::begin(kCodePageSexes), std::end(kCodePageSexes)}},
                                  {"utf8.aaf", {std::begin(kUtf8Sexes), std::end(kUtf8Sexes)}}};
    for (const Database &database : databases) {
        SCOPED_TRACE(database.file);
        std::string text;
        for (const SexCase &chart : database.charts)
            text += Record(chart.a_line, "*,46N15,20E07,1he00,0", *chart.notes ? std::string(chart.notes) + "\r\n" : "");
        const fs::path input = scratch.path() / database.file;
        WriteWholeFile(input, text);
        const std::vector<SexCase> &charts = database.charts;

        ForEachRecord<AAF>(Convert(input, Target::Aaf), charts.size(), [&](size_t i, const AAF &aaf) {
            EXPECT_EQ(FieldText(aaf.surname), charts[i].surname);
            EXPECT_EQ(FieldText(aaf.forename), charts[i].forename);
            EXPECT_EQ(aaf.sex, charts[i].sex);
            EXPECT_STREQ(aaf.notes, charts[i].notes);
        });
        ForEachRecord<QCK>(Convert(input, Target::Qck), charts.size(), [&](size_t i, const QCK &qck) {
            EXPECT_EQ(FieldText(qck.surname), charts[i].surname);
            EXPECT_EQ(FieldText(qck.forename), charts[i].forename);
        });
        const std::vector<std::string> csv = Lines(Convert(input, Target::Csv));
        const std::vector<std::string> num = Lines(Convert(input, Target::Num));
        ASSERT_EQ(csv.size(), charts.size());
        ASSERT_EQ(num.size(), charts.size());
        std::vector<std::string> morinus;
        for (size_t i = 0; i < charts.size(); ++i) {
            SCOPED_TRACE(charts[i].a_line);
            Chart chart{};
            ReadCsvLine(csv[i], chart);
            EXPECT_EQ(FieldText(chart.surname), charts[i].surname);
            EXPECT_EQ(FieldText(chart.forename), charts[i].forename);
            EXPECT_EQ(chart.sex, charts[i].sex);
            char notes[kNotesSize] = {};
            ReadNumLine(num[i], chart, notes);
            const std::string forename = charts[i].forename;
            EXPECT_EQ(FieldText(chart.surname), (forename.empty() ? "" : forename + " ") + charts[i].surname);
            EXPECT_EQ(chart.sex, charts[i].num_sex);
            std::string num_notes = charts[i].notes;
            for (size_t at; (at = num_notes.find("\r\n")) != std::string::npos;)
                num_notes.replace(at, 2, "\v");
            EXPECT_EQ(std::string(notes), num_notes);
            morinus.push_back(charts[i].morinus);
        }
        std::sort(morinus.begin(), morinus.end());
        EXPECT_EQ(MorinusItems(Convert(input, Target::Hor), "0, 1, 2, 26"), morinus);
    }
}

// Julian days of Meeus's worked examples (Astronomical Algorithms, chapter
// 7), their Julian dates, and the charts of their Gregorian dates, which
// Python's calendar gives: QCK, which takes a year up to 1582 as Julian,
// must write the Julian date. Then dates known on both calendars.
struct CalendarCase {
    int64_t julian_day;   // -1: the date is given
    int year, month, day;
    bool gregorian;
    // As QCK's reader takes it back.
    int qck_year, qck_month, qck_day;
};

const CalendarCase kCalendarCases[] = {
    {2026872, 0, 0, 0, true, 837, 4, 10},
    {1842713, 0, 0, 0, true, 333, 1, 27},
    {1356001, 0, 0, 0, true, -1000, 7, 12},
    {0, 0, 0, 0, true, -4712, 1, 1},
    // The day after Julian 4 October 1582 was Gregorian 15 October; 1500
    // lies nine days apart.
    {-1, 1582, 10, 15, true, 1582, 10, 5},
    {-1, 1500, 1, 10, true, 1500, 1, 1},
    {-1, 1582, 10, 4, false, 1582, 10, 4},
    // Newton was born on Julian 25 December 1642, Gregorian 4 January 1643;
    // the October Revolution was on Julian 25 October 1917, Gregorian 7
    // November; Julian 29 February 1700 is a day Gregorian 1700 lacks.
    {-1, 1642, 12, 25, false, 1643, 1, 4},
    {-1, 1917, 10, 25, false, 1917, 11, 7},
    {-1, 1700, 2, 29, false, 1700, 3, 11},
    {-1, 1985, 3, 7, true, 1985, 3, 7},
};

TEST_F(EveryTarget, QckWritesEachDateInTheCalendarItsReadersTake)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's calendar gives the Gregorian dates";
    std::string days;
    for (const CalendarCase &c : kCalendarCases)
        days += c.julian_day >= 0 ? std::to_string(c.julian_day) + " " : "";
    // Python's proleptic calendar begins in year 1; it repeats every 400
    // years, which is how earlier days are reached.
    const std::string script =
        "import datetime, sys\n"
        "for day in sys.argv[1].split():\n"
        "    ordinal, shift = int(day) - 1721425, 0\n"
        "    while ordinal + shift * 146097 < 1:\n"
        "        shift += 1\n"
        "    date = datetime.date.fromordinal(ordinal + shift * 146097)\n"
        "    print(date.year - 400 * shift, date.month, date.day)\n";
    std::istringstream gregorian(RunPython(script, {days}, scratch.path()));
    std::vector<CalendarCase> cases(std::begin(kCalendarCases), std::end(kCalendarCases));
    std::string text;
    for (CalendarCase &c : cases) {
        if (c.julian_day >= 0)
            gregorian >> c.year >> c.month >> c.day;
        char date[32];
        std::snprintf(date, sizeof date, "%02d.%02d.%s%04d%c", c.day, c.month, c.year < 0 ? "-" : "",
                      c.year < 0 ? -c.year : c.year, c.gregorian ? 'g' : 'j');
        text += Record(std::string("Day,Of ") + date + ",M," + date + ",12:00,Rome,Italy", "*,41N54,12E30,1he00,0");
    }
    ASSERT_EQ(cases[3].year, -4713) << "Julian day 0 is Gregorian 24 November -4713";
    const fs::path input = scratch.path() / "days.aaf";
    WriteWholeFile(input, text);

    ForEachRecord<QCK>(Convert(input, Target::Qck), cases.size(), [&](size_t i, const QCK &qck) {
        SCOPED_TRACE(qck.forename);
        EXPECT_EQ(qck.year, cases[i].qck_year);
        EXPECT_EQ(qck.month, cases[i].qck_month);
        EXPECT_EQ(qck.day, cases[i].qck_day);
    });
    // The other targets keep the chart's own calendar and date.
    ForEachRecord<AAF>(Convert(input, Target::Aaf), cases.size(), [&](size_t i, const AAF &aaf) {
        EXPECT_EQ(std::make_tuple(aaf.year, aaf.month, aaf.day, aaf.gregorian != 0),
                  std::make_tuple(cases[i].year, cases[i].month, cases[i].day, cases[i].gregorian));
    });
    const std::vector<std::string> csv = Lines(Convert(input, Target::Csv));
    const std::vector<std::string> num = Lines(Convert(input, Target::Num));
    ASSERT_EQ(csv.size(), cases.size());
    ASSERT_EQ(num.size(), cases.size());
    std::vector<std::string> morinus;
    for (size_t i = 0; i < cases.size(); ++i) {
        const CalendarCase &c = cases[i];
        Chart chart{};
        ReadCsvLine(csv[i], chart);
        EXPECT_EQ(std::make_tuple(chart.year, chart.month, chart.day, chart.gregorian != 0),
                  std::make_tuple(c.year, c.month, c.day, c.gregorian));
        char notes[kNotesSize] = {};
        ReadNumLine(num[i], chart, notes);
        EXPECT_EQ(std::make_tuple(chart.year, chart.month, chart.day), std::make_tuple(c.year, c.month, c.day));
        // Morinus: the before-era flag, the year, month and day, the calendar (1 Julian).
        morinus.push_back(std::string(c.year < 0 ? "true " : "false ") + std::to_string(c.year < 0 ? -c.year : c.year) +
                          " " + std::to_string(c.month) + " " + std::to_string(c.day) + " " +
                          (c.gregorian ? "0" : "1"));
    }
    std::sort(morinus.begin(), morinus.end());
    EXPECT_EQ(MorinusItems(Convert(input, Target::Hor), "3, 4, 5, 6, 10"), morinus);

    // The QCK run says what it wrote: the same day, in the other calendar.
    std::vector<std::string> calendar_findings;
    for (const ChartFinding &entry : qck_findings)
        if (entry.finding.kind == FindingKind::Changed && entry.finding.field == ChartField::Calendar)
            calendar_findings.push_back(entry.finding.text);
    ASSERT_EQ(calendar_findings.size(), 9u);
    EXPECT_EQ(calendar_findings[5], "date 10.01.1500 Gregorian written as 01.01.1500 Julian, the same day");
    EXPECT_EQ(calendar_findings[6], "date 25.12.1642 Julian written as 04.01.1643 Gregorian, the same day");
}

// Charts in local mean time, whose zone AAF, QCK, CSV and Morinus write
// from the longitude, to the nearest minute: a longitude's 4 minutes of time
// per degree, so 85°44' W, Lincoln's birthplace, is 5 h 42 min 56 s west.
struct MeanTimeCase {
    const char *longitude;   // as AAF writes it
    const char *aaf_zone, *qck_zone;
    double zone;             // hours, west positive
    const char *morinus;     // east flag, hours, minutes
};

const MeanTimeCase kMeanTimeCases[] = {
    {"85W44", "5hw43", "+05:43", 5 + 43 / 60.0, "false 5 43"},
    {"02E20", "0he09", "-00:09", -9 / 60.0, "true 0 9"},
    {"19E08", "1he17", "-01:17", -(1 + 17 / 60.0), "true 1 17"},
    {"12E30", "0he50", "-00:50", -50 / 60.0, "true 0 50"},
    {"179W59", "12hw00", "+12:00", 12.0, "false 12 0"},
};

TEST_F(EveryTarget, ZonesOfLocalMeanTimeAreRoundedToTheMinute)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle judges the Morinus files";
    std::string text;
    for (const MeanTimeCase &c : kMeanTimeCases)
        text += Record(std::string("Mean,At ") + c.longitude + ",M,12.02.1809g,07:00,Hodgenville,USA",
                       std::string("*,37N34,") + c.longitude + ",0hw00,L");
    const fs::path input = scratch.path() / "mean.aaf";
    WriteWholeFile(input, text);
    const std::string aaf = ReadWholeFile(Convert(input, Target::Aaf));
    const std::string qck = ReadWholeFile(Convert(input, Target::Qck));
    const std::vector<std::string> csv = Lines(Convert(input, Target::Csv));
    ASSERT_EQ(csv.size(), std::size(kMeanTimeCases));
    std::vector<std::string> morinus;
    for (size_t i = 0; i < std::size(kMeanTimeCases); ++i) {
        const MeanTimeCase &c = kMeanTimeCases[i];
        SCOPED_TRACE(c.longitude);
        EXPECT_NE(aaf.find(std::string(",") + c.longitude + "," + c.aaf_zone + ",L\r\n"), std::string::npos);
        EXPECT_EQ(qck.substr(i * 103 + 50, 6), c.qck_zone);
        Chart chart{};
        ReadCsvLine(csv[i], chart);
        EXPECT_NEAR(chart.zone, c.zone, 1e-7);
        EXPECT_EQ(chart.dst_code, -1);
        // Morinus takes the zone from the longitude (kind 2); its zone items
        // carry it all the same.
        morinus.push_back(std::string("2 ") + c.morinus);
    }
    std::sort(morinus.begin(), morinus.end());
    EXPECT_EQ(MorinusItems(Convert(input, Target::Hor), "11, 12, 13, 14"), morinus);
}

}  // namespace
