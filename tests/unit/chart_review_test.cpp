// The review of a run: for a table of charts, each holding one kind of
// finding or doubtful value, the findings every target gives, read from the
// run's report; and the duplicates a run leaves out on request.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chart_examples.h"
#include "engine.h"
#include "finding_text.h"
#include "review.h"
#include "qck.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

// Code page 1250 bytes: "Kovács-Horváth", "Éva Mária".
const std::string kLongName = "Kov\xE1" "cs-Horv\xE1th,\xC9va M\xE1ria";

// One chart a line: the record, then what it holds.
const std::string kCharts =
    // 1: a long name, a sex, summer time and notes.
    "#A93:" + kLongName + ",F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n#ZNA:twin\r\n\r\n"
    // 2: 30 February.
    "#A93:Nagy,Anna,F,30.02.1985g,10:00,Szeged,Hungary\r\n#B93:*,46N15,20E09,1he00,0\r\n\r\n"
    // 3: a clock time past the day.
    "#A93:Kiss,Bela,M,01.03.1985g,24:30,Szeged,Hungary\r\n#B93:*,46N15,20E09,1he00,0\r\n\r\n"
    // 4: a Gregorian date before the reform.
    "#A93:Toth,Imre,M,10.05.1500g,12:00,Buda,Hungary\r\n#B93:*,47N30,19E05,1he00,0\r\n\r\n"
    // 5: a zone far from the longitude.
    "#A93:Szabo,Eva,F,01.03.1985g,12:00,Hanoi,Vietnam\r\n#B93:*,21N02,105E51,5hw00,0\r\n\r\n"
    // 6: a latitude beyond 90.
    "#A93:Varga,Ede,M,01.03.1985g,12:00,Nowhere,None\r\n#B93:*,95N00,19E05,1he00,0\r\n\r\n"
    // 7: no name.
    "#A93:*,*,M,01.03.1985g,12:00,Szeged,Hungary\r\n#B93:*,46N15,20E09,1he00,0\r\n\r\n"
    // 8: the coordinates 0, 0.
    "#A93:Farkas,Ida,F,01.03.1985g,12:00,,\r\n#B93:*,0N00,0E00,0he00,0\r\n\r\n"
    // 9: chart 1 again, the names swapped and in other letters.
    "#A93:\xC9va Maria,KOVACS-horvath,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n\r\n"
    // 10: chart 1's name and date at another time.
    "#A93:" + kLongName + ",F,10.07.1985g,16:30,Budapest,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n\r\n";

// Charts whose texts and values the targets hold in forms of their own, for
// the tables of what each target finds.
const std::string kMoreCharts =
    // 11: a forename ending in a blank, a place with brackets and no country
    // (Morinus joins them as "Emil  Berliner" and "Berndorf (Thurnau)"), a
    // lower-case sex, which the reader takes as upper case, and a 13th month.
    "#A93:Berliner,Emil ,m,15.13.1970g,10:00,Berndorf (Thurnau),*\r\n#B93:*,49N59,11E26,1he00,0\r\n\r\n"
    // 12: local mean time, with its longitude's offset to the second.
    "#A93:Sen,Ravi,M,15.03.1870g,10:00,Delhi,India\r\n#B93:*,28N39,77E13,5he08:52,L\r\n\r\n";

// "3 Check impossible date", "1 Cut name": a finding by its record, kind
// and field, the checks by their name.
std::string Key(const std::string &record, const Finding &finding)
{
    static const std::map<FindingKind, std::string> kinds = {
        {FindingKind::NotKept, "NotKept"}, {FindingKind::Cut, "Cut"},
        {FindingKind::LetterReplaced, "Letters"}, {FindingKind::Changed, "Changed"},
        {FindingKind::OtherForm, "Form"},
        {FindingKind::Check, "Check"}, {FindingKind::Duplicate, "Duplicate"},
        {FindingKind::PossibleDuplicate, "Possible"}, {FindingKind::ZoneFixed, "Fixed"}};
    const std::string about = finding.kind == FindingKind::Check
                                  ? finding_text::CheckName(static_cast<CheckKind>(finding.detail))
                                  : finding_text::FieldName(finding.field);
    return record + " " + kinds.at(finding.kind) + " " + about;
}

std::set<std::string> Keys(const RunFindings &findings)
{
    std::set<std::string> keys;
    for (const ChartFinding &entry : findings.details())
        keys.insert(Key(findings.charts()[entry.chart].record, entry.finding));
    return keys;
}

// What every target finds alike: the checks and the possible duplicates.
const std::set<std::string> kEveryTarget = {
    "2 Check impossible date",
    "3 Check clock time past 24:00",
    "4 Check Gregorian date before 15 October 1582",
    "5 Check zone far from the longitude",
    "6 Check latitude beyond 90",
    "7 Check empty name",
    "8 Check coordinates 0, 0",
    "9 Duplicate name",
    "10 Possible name",
    "11 Check impossible date",
};

class ChartReviewTest : public testing::Test {
protected:
    ScratchFolder folder;
    std::string input = (folder.path() / "clients.aaf").string();

    void SetUp() override { WriteWholeFile(input, kCharts); }

    RunReport Convert(Target target, bool skip_duplicates = false, const std::string &report_path = "",
                      ZoneChecking zone_checking = ZoneChecking::Off)
    {
        RunSettings settings;
        settings.target = target;
        settings.output_folder = folder.path().string();
        settings.keep_findings = true;
        settings.skip_duplicates = skip_duplicates;
        settings.report_path = report_path;
        settings.zone_checking = zone_checking;
        return RunQuietly({input}, settings);
    }
};

// Each target's findings: a sex, lower case too, is lost where the target
// has none for it; a zone is held in another form where its moment is kept
// (QCK folds the summer time in), else written with another offset (local
// mean time to the minute); Morinus holds the name and the place with its
// country as one text each, as the input has them.
TEST_F(ChartReviewTest, EachTargetFindsWhatItCannotKeep)
{
    WriteWholeFile(input, kCharts + kMoreCharts);
    const auto each = [&](const std::string &what, std::vector<std::string> records) {
        std::set<std::string> keys;
        for (const std::string &record : records)
            keys.insert(record + " " + what);
        return keys;
    };
    const std::vector<std::string> all = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    const std::vector<std::string> placed = {"1", "2", "3", "4", "5", "6", "7", "9", "10", "11", "12"};
    struct Case {
        Target target;
        std::vector<std::set<std::string>> found;
    };
    const std::vector<Case> cases = {
        {Target::Aaf, {{"12 Changed zone"}}},
        {Target::Qck,
         {{"1 Cut name", "10 Cut name", "9 Cut name", "11 Cut name", "1 NotKept notes", "4 Changed calendar",
           "3 Changed clock time", "12 Changed zone"},
          each("NotKept sex", all), each("Form zone", {"1", "9", "10"})}},
        {Target::Csv, {{"1 NotKept notes", "12 Changed zone"}}},
        {Target::Num,
         {each("NotKept clock time", all), each("NotKept zone", all),
          each("NotKept latitude", all), each("NotKept longitude", all), each("NotKept place", placed),
          each("NotKept country", {"1", "2", "3", "4", "5", "6", "7", "9", "10", "12"})}},
        {Target::Hor, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(FormatOf(c.target).name);
        const RunReport report = Convert(c.target);
        EXPECT_TRUE(report.Succeeded());
        std::set<std::string> expected = kEveryTarget;
        for (const std::set<std::string> &keys : c.found)
            expected.insert(keys.begin(), keys.end());
        EXPECT_EQ(Keys(report.findings), expected);
    }
}

// A chart's findings as the report words them, for the target named: a
// date its reader brought into range is named as written, local mean time
// with its offset.
TEST_F(ChartReviewTest, FindingsAreWordedForAUser)
{
    WriteWholeFile(input, kCharts + kMoreCharts);
    const struct {
        Target target;
        std::string record;
        std::vector<std::string> texts;
    } cases[] = {
        {Target::Qck, "1",
         {"name cut to 23 characters: 'Kovács-Horváth,Éva Mária' \u2192 'Kovács-Horváth,Éva Mári'",
          "sex not kept: QCK has none", "zone UTC+01:00, daylight saving +1 h written as UTC+02:00",
          "notes not kept: QCK has no notes"}},
        {Target::Qck, "2", {"impossible date 30.02.1985, written as 29.02.1985", "sex not kept: QCK has none"}},
        {Target::Qck, "11",
         {"impossible date 15.13.1970, written as 15.12.1970",
          "name cut to 13 characters: 'Berliner,Emil ' \u2192 'Berliner,Emil'", "sex not kept: QCK has none"}},
        {Target::Qck, "12",
         {"sex not kept: QCK has none", "zone local mean time (UTC+05:08:52) written as UTC+05:09"}},
        {Target::Aaf, "12", {"zone local mean time (UTC+05:08:52) written as local mean time (UTC+05:09)"}},
        {Target::Num, "11",
         {"impossible date 15.13.1970, written as 15.12.1970", "clock time not kept: NUM has none", "zone not kept: NUM has none", "latitude not kept: NUM has none",
          "longitude not kept: NUM has none", "place not kept: NUM has none"}},
        {Target::Hor, "11", {"impossible date 15.13.1970, written as 15.12.1970"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(FormatOf(c.target).name) + " record " + c.record);
        const RunReport report = Convert(c.target);
        std::vector<std::string> texts;
        for (const ChartFinding &entry : report.findings.details())
            if (report.findings.charts()[entry.chart].record == c.record)
                texts.push_back(entry.finding.text);
        EXPECT_EQ(texts, c.texts);
    }
}

// The summary: what the target could not keep, what it holds in another
// form, the checks, the zones, the duplicates; in this order whatever the
// order the findings came in.
TEST_F(ChartReviewTest, TheSummaryIsOneBlockInAFixedOrder)
{
    WriteWholeFile(input, kCharts + kMoreCharts);
    const RunReport report = Convert(Target::Qck);
    const std::vector<std::string> summary = {
        "QCK: 12 charts lost their sex",
        "QCK: 1 chart lost its notes",
        "QCK: 1 chart had its name cut to 13 characters",
        "QCK: 3 charts had their name cut to 23 characters",
        "QCK: 1 chart had its calendar changed",
        "QCK: 1 chart had its clock time changed",
        "QCK: 1 chart had its zone written with another offset",
        "QCK: 3 charts have daylight saving folded into the zone; the moment is kept",
        "Check: 2 charts have an impossible date or month",
        "Check: 1 chart has a clock time of 24:00 or later",
        "Check: 1 chart has a Gregorian date before 15 October 1582 (perhaps a Julian one)",
        "Check: 1 chart has a zone more than 3 h 30 min from the mean time of the longitude",
        "Check: 1 chart has a latitude beyond 90 degrees",
        "Check: 1 chart has an empty name",
        "Check: 1 chart has the coordinates 0, 0 (perhaps no place)",
        "Duplicates: 1 chart written before into the same output, written again",
        "Duplicates: 1 chart has the name and date of an earlier chart, with another moment or place",
    };
    EXPECT_EQ(report.findings.SummaryLines(), summary);

    RunFindings backwards;
    backwards.SetTargetName("QCK");
    for (auto group = report.findings.groups().rbegin(); group != report.findings.groups().rend(); ++group)
        backwards.Count(group->kind, group->field, group->detail, group->count);
    EXPECT_EQ(backwards.SummaryLines(), summary);

    // A zone not checked is told among the zones, after those found right.
    RunFindings zones;
    zones.Count(FindingKind::Check, ChartField::Zone, static_cast<int>(CheckKind::ZoneNotChecked));
    zones.Count(FindingKind::ZoneAgrees, ChartField::Zone, 0, 7);
    zones.Count(FindingKind::Check, ChartField::Date, static_cast<int>(CheckKind::ImpossibleDate));
    EXPECT_EQ(zones.SummaryLines(),
              (std::vector<std::string>{
                  "Check: 1 chart has an impossible date or month",
                  "Zones: 7 charts state the offsets that the time-zone database gives their places",
                  "Zones: 1 chart was not checked against the time-zone database",
              }));
}

// A QCK file keeps a day beyond its month as written, and so does an AAF
// file; the other targets are written from the AAF record as read, which
// brings the day into the month.
TEST_F(ChartReviewTest, ADayBeyondItsMonthIsFoundWhereTheTargetChangesIt)
{
    QCK store;
    store.ResetChart();
    SetText(store.surname, "Nagy");
    store.day = 30;
    store.month = 2;
    store.year = 1985;
    store.latitude = 46.25;
    store.longitude = 20.15;
    input = (folder.path() / "clients.qck").string();
    ASSERT_TRUE(store.AppendRecord());
    ASSERT_TRUE(store.SaveQck(input.c_str()));
    for (const auto &[target, found] : {std::pair{Target::Aaf, std::set<std::string>{"1 Check impossible date"}},
                                        std::pair{Target::Csv, std::set<std::string>{"1 Check impossible date",
                                                                                     "1 Changed date"}}}) {
        SCOPED_TRACE(FormatOf(target).name);
        EXPECT_EQ(Keys(Convert(target).findings), found);
    }
}

TEST_F(ChartReviewTest, DuplicatesAreLeftOutOnlyOnRequest)
{
    const RunReport kept = Convert(Target::Aaf);
    ASSERT_EQ(kept.written.size(), 1u);
    EXPECT_EQ(kept.written[0].charts, 10);

    const RunReport left_out = Convert(Target::Aaf, true);
    ASSERT_EQ(left_out.written.size(), 1u);
    EXPECT_EQ(left_out.written[0].charts, 9);
    EXPECT_TRUE(left_out.Succeeded());
    std::vector<std::string> duplicates;
    for (const ChartFinding &entry : left_out.findings.details())
        if (entry.finding.kind == FindingKind::Duplicate || entry.finding.kind == FindingKind::PossibleDuplicate)
            duplicates.push_back(left_out.findings.charts()[entry.chart].record + ": " + entry.finding.text);
    EXPECT_EQ(duplicates, (std::vector<std::string>{"9: duplicate of record 1 of clients.aaf",
                                                    "10: possible duplicate of record 1 of clients.aaf"}));
}

// Duplicates are looked for within each output: the same database twice
// gives two whole outputs when each input is written apart, and one when all
// go into one output, the second's charts left out. The table the search
// keeps is emptied between outputs, found charts or not.
TEST_F(ChartReviewTest, DuplicatesAreLookedForWithinEachOutput)
{
    const std::string again = (folder.path() / "again.aaf").string();
    WriteWholeFile(again, kCharts);
    for (const bool skip_duplicates : {false, true}) {
        for (const Mode mode : {Mode::SeparateFiles, Mode::AllInOne}) {
            SCOPED_TRACE(std::string(skip_duplicates ? "left out, " : "kept, ") +
                         (mode == Mode::AllInOne ? "all in one" : "apart"));
            RunSettings settings;
            settings.target = Target::Aaf;
            settings.mode = mode;
            settings.output_folder = (folder.path() / "out").string();
            settings.keep_findings = true;
            settings.skip_duplicates = skip_duplicates;
            std::filesystem::remove_all(settings.output_folder);
            std::filesystem::create_directory(settings.output_folder);
            const RunReport report = RunQuietly({input, again}, settings);
            ASSERT_TRUE(report.Succeeded());
            int duplicates = 0;
            for (const ChartFinding &entry : report.findings.details())
                duplicates += entry.finding.kind == FindingKind::Duplicate;
            std::vector<int> written;
            for (const WrittenOutput &output : report.written)
                written.push_back(output.charts);
            // Chart 9 repeats chart 1 within the database; all in one, each
            // chart of the second but the one without a name repeats one of
            // the first.
            const bool together = mode == Mode::AllInOne;
            EXPECT_EQ(duplicates, together ? 1 + 9 : 2);
            const int apart = skip_duplicates ? 9 : 10;
            const std::vector<int> expected =
                together ? std::vector<int>{skip_duplicates ? 10 : 20} : std::vector<int>{apart, apart};
            EXPECT_EQ(written, expected);
        }
    }
}

// A chart file that repeats an earlier one of its folder is named by that
// file, not by a record number.
TEST_F(ChartReviewTest, ADuplicateChartFileIsNamedByTheFileItRepeats)
{
    const std::filesystem::path charts = folder.path() / "charts";
    std::filesystem::create_directory(charts);
    for (const char *name : {"a_kovacs.hor", "b_kovacs_again.hor"})
        std::filesystem::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", charts / name);
    RunSettings settings;
    settings.target = Target::Aaf;
    settings.output_folder = folder.path().string();
    settings.keep_findings = true;
    const RunReport report = RunQuietly({charts.string()}, settings);
    ASSERT_TRUE(report.Succeeded());
    std::vector<std::string> duplicates;
    for (const ChartFinding &entry : report.findings.details())
        if (entry.finding.kind == FindingKind::Duplicate)
            duplicates.push_back(report.findings.charts()[entry.chart].record + ": " + entry.finding.text);
    EXPECT_EQ(duplicates, (std::vector<std::string>{"b_kovacs_again.hor: duplicate of a_kovacs.hor"}));
}

// The report a run writes as it finds holds what the kept findings give,
// line for line; one that cannot be written is a failure of the run.
TEST_F(ChartReviewTest, TheRunsReportHoldsEveryFinding)
{
    const std::string path = (folder.path() / "findings.csv").string();
    const RunReport report = Convert(Target::Qck, false, path);
    EXPECT_EQ(report.report_path, path);
    const std::string kept_path = (folder.path() / "kept.csv").string();
    ASSERT_TRUE(SaveFindingsReport(report.findings, kept_path));
    const std::string written = ReadWholeFile(path);
    EXPECT_EQ(written, ReadWholeFile(kept_path));
    EXPECT_NE(written.find("\r\n" + input + ",1,\"Kovács-Horváth, Éva Mária\",sex,F,,"
                           "sex not kept: QCK has none\r\n"),
              std::string::npos);
    // As the command line runs, keeping no finding, the report is the same
    // as with the findings kept, leaving duplicates out or not.
    for (const bool in_step : {false, true}) {
        SCOPED_TRACE(in_step ? "duplicates left out" : "duplicates kept");
        RunSettings settings;
        settings.target = Target::Qck;
        settings.output_folder = folder.path().string();
        settings.skip_duplicates = in_step;
        settings.report_path = (folder.path() / "streamed.csv").string();
        const RunReport streamed_run = RunQuietly({input}, settings);
        ASSERT_TRUE(streamed_run.Succeeded());
        const std::string streamed = ReadWholeFile(settings.report_path);
        settings.keep_findings = true;
        const RunReport kept_run = RunQuietly({input}, settings);
        ASSERT_TRUE(kept_run.Succeeded());
        EXPECT_EQ(streamed, ReadWholeFile(settings.report_path));
        // The summary too.
        EXPECT_EQ(streamed_run.findings.SummaryLines(), kept_run.findings.SummaryLines());
        EXPECT_NE(streamed.find(input + ",2,\"Nagy, Anna\",sex,F,,sex not kept: QCK has none\r\n"), std::string::npos);
    }

    const std::string nowhere = (folder.path() / "missing" / "findings.csv").string();
    const RunReport failed = Convert(Target::Qck, false, nowhere);
    EXPECT_FALSE(failed.Succeeded());
    ASSERT_EQ(failed.failed.size(), 1u);
    EXPECT_EQ(failed.failed[0].path(), nowhere);
    EXPECT_TRUE(failed.report_path.empty());
}

// Checked, the zones give findings and nothing changes; fixed, the flagged
// chart alone is written with the zone of its place, and the report says so.
TEST_F(ChartReviewTest, ZonesAreCheckedAndFixedOnRequest)
{
    const std::string charts =
        // 1: Budapest in summer without summer time.
        "#A93:Kovacs,Eva,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n\r\n"
        // 2: the same with it.
        "#A93:Nagy,Anna,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,1\r\n\r\n"
        // 3: Strasbourg in summer 1976 on German time.
        "#A93:Muller,Hans,M,01.07.1976g,12:00,Strasbourg,France\r\n#B93:*,48N34,07E45,1he00,0\r\n";
    WriteWholeFile(input, charts);
    const auto written_name = [&](const RunReport &report) {
        return report.written.empty() ? std::string() : report.written[0].path;
    };

    const RunReport checked = Convert(Target::Aaf, false, "", ZoneChecking::Check);
    EXPECT_TRUE(checked.Succeeded());
    EXPECT_EQ(Keys(checked.findings), (std::set<std::string>{"1 Check zone not used at the place",
                                                             "3 Check zone only of a place within 10 km"}));
    EXPECT_EQ(ReadWholeFile(written_name(checked)), charts);
    const std::vector<std::string> summary = checked.findings.SummaryLines();
    EXPECT_NE(std::find(summary.begin(), summary.end(),
                        "Zones: 1 chart states the offset that the time-zone database gives its place"),
              summary.end());

    const std::string report_path = (folder.path() / "findings.csv").string();
    const RunReport fixed = Convert(Target::Aaf, false, report_path, ZoneChecking::Fix);
    EXPECT_TRUE(fixed.Succeeded());
    EXPECT_EQ(Keys(fixed.findings), (std::set<std::string>{"1 Check zone not used at the place", "1 Fixed zone",
                                                           "3 Check zone only of a place within 10 km"}));
    std::string expected = charts;
    expected.replace(expected.find("1he00,0"), 7, "1he00,1");
    EXPECT_EQ(ReadWholeFile(written_name(fixed)), expected);
    EXPECT_NE(ReadWholeFile(report_path)
                  .find(",1,\"Kovacs, Eva\",zone,UTC+01:00,\"UTC+01:00, daylight saving +1 h\",\"zone set from "
                        "Europe/Budapest: UTC+01:00 \u2192 UTC+01:00, daylight saving +1 h\"\r\n"),
              std::string::npos);
}

// Fixing zones writes only the flag that one explanation fits: a chart that
// differs from its zone's main city, one stated in universal time and a flag
// with no single explanation are written as read, each told and counted.
TEST_F(ChartReviewTest, OnlyAFlagWithOneExplanationIsFixed)
{
    const std::string charts =
        // 1: Albany in summer 1950 on standard time, as much of the state kept.
        "#A93:Miller,Ann,F,01.07.1950g,12:00,Albany,USA\r\n#B93:*,42N39,73W45,5hw00,0\r\n\r\n"
        // 2: an Indian place in UTC+00:00.
        "#A93:Rao,Vijay,M,10.05.1980g,12:00,Nagpur,India\r\n#B93:*,21N09,79E05,0hw00,0\r\n\r\n"
        // 3: Kolkata an hour off, no other season's offset.
        "#A93:Sen,Amal,M,01.07.1990g,12:00,Kolkata,India\r\n#B93:*,22N34,88E22,6he30,0\r\n\r\n"
        // 4: Budapest in summer without summer time.
        "#A93:Kovacs,Eva,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n";
    WriteWholeFile(input, charts);
    const std::string report_path = (folder.path() / "findings.csv").string();
    const RunReport fixed = Convert(Target::Aaf, false, report_path, ZoneChecking::Fix);
    ASSERT_TRUE(fixed.Succeeded());
    EXPECT_EQ(Keys(fixed.findings),
              (std::set<std::string>{"1 Check differs from the zone's main city", "2 Check stated in universal time?",
                                     "2 Check zone far from the longitude",
                                     "3 Check zone not used at the place", "4 Check zone not used at the place",
                                     "4 Fixed zone"}));
    std::string expected = charts;
    expected.replace(expected.find("1he00,0"), 7, "1he00,1");
    ASSERT_FALSE(fixed.written.empty());
    EXPECT_EQ(ReadWholeFile(fixed.written[0].path), expected);
    const std::vector<std::string> summary = fixed.findings.SummaryLines();
    for (const char *line : {"Check: 2 charts have a zone not used at or near the place at that moment",
                             "Check: 1 chart has UTC+00:00, which no zone at or near the place used then (perhaps "
                             "universal time)",
                             "Zones: 1 chart states an offset that part of the zone used then, not the zone's main "
                             "city whose history the time-zone database gives",
                             "Zones: 1 chart was written with the zone and daylight saving of its place"})
        EXPECT_NE(std::find(summary.begin(), summary.end(), line), summary.end()) << line;
    const std::string report = ReadWholeFile(report_path);
    EXPECT_NE(report.find("before 1967 summer time in the US was a local option"), std::string::npos) << report;
    EXPECT_NE(report.find("Asia/Kolkata used UTC+05:30 (IST) at that moment; the chart states UTC+06:30 without "
                          "summer time; no single explanation, so a zone fix leaves it"),
              std::string::npos)
        << report;
}

}  // namespace

// Merging collections: a UTF-8 database of thousands of charts, then a
// database in the code page and a folder's chart file, in both modes and
// to every target, with and without a report. Each input is loaded into the
// store the one before it used; every chart keeps its findings, and each of
// the second database names the record of the first it repeats.
TEST_F(ChartReviewTest, AMergeOfSeveralInputsReviewsEveryChart)
{
    constexpr int kCharts = 3000;
    std::string utf8 = "\xEF\xBB\xBF";
    for (int i = 0; i < kCharts; ++i)
        utf8 += "#A93:Kov\xC3\xA1" "cs" + std::to_string(i) + ",\xC3\x89va,F,05.03.1971g,14:30,Gy\xC5\x91r,Hungary\r\n"
                "#B93:*,47N41,17E38,1he00,0\r\n\r\n";
    WriteWholeFile(input, utf8);
    const std::string second = (folder.path() / "more.aaf").string();
    WriteWholeFile(second, "#A93:Kov\xE1" "cs2999,\xC9va,F,05.03.1971g,16:30,Gy\xF5r,Hungary\r\n"
                           "#B93:*,47N41,17E38,1he00,0\r\n\r\n");
    const std::filesystem::path charts = folder.path() / "charts";
    std::filesystem::create_directory(charts);
    std::filesystem::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", charts / "kovacs.hor");

    for (const Target target : {Target::Aaf, Target::Qck, Target::Csv, Target::Num, Target::Hor}) {
        for (const Mode mode : {Mode::SeparateFiles, Mode::AllInOne}) {
            for (const bool with_report : {false, true}) {
                SCOPED_TRACE(std::string(FormatOf(target).name) + (mode == Mode::AllInOne ? " all in one" : " apart") +
                             (with_report ? " with a report" : ""));
                RunSettings settings;
                settings.target = target;
                settings.mode = mode;
                settings.output_folder = (folder.path() / "out").string();
                settings.report_path = with_report ? (folder.path() / "findings.csv").string() : "";
                std::filesystem::remove_all(settings.output_folder);
                std::filesystem::create_directory(settings.output_folder);
                const RunReport report = RunQuietly({input, second, charts.string()}, settings);
                ASSERT_TRUE(report.Succeeded());
                int written = 0;
                for (const WrittenOutput &output : report.written)
                    written += output.charts;
                EXPECT_EQ(written, kCharts + 2);
                long long possible = 0;
                for (const FindingGroup &group : report.findings.groups())
                    possible += group.kind == FindingKind::PossibleDuplicate ? group.count : 0;
                EXPECT_EQ(possible, mode == Mode::AllInOne ? 1 : 0);
                if (with_report && mode == Mode::AllInOne)
                    EXPECT_NE(ReadWholeFile(settings.report_path)
                                  .find(second + ",1,\"Kovács2999, Éva\",name,\"Kovács2999, Éva\",,possible duplicate of record " +
                                        std::to_string(kCharts) + " of clients.aaf\r\n"),
                              std::string::npos);
            }
        }
    }
}

namespace {

// The findings about duplicates, "record: text".
std::vector<std::string> DuplicateTexts(const RunReport &report)
{
    std::vector<std::string> texts;
    for (const ChartFinding &entry : report.findings.details())
        if (entry.finding.kind == FindingKind::Duplicate || entry.finding.kind == FindingKind::PossibleDuplicate)
            texts.push_back(report.findings.charts()[entry.chart].record + ": " + entry.finding.text);
    return texts;
}

}  // namespace

// A duplicate left out names what it held that the chart it repeats does
// not, where the target could have kept it: here its notes and its place.
TEST_F(ChartReviewTest, ALeftOutDuplicateNamesWhatOnlyItHeld)
{
    WriteWholeFile(input,
                   "#A93:Kovacs,Eva,F,10.07.1985g,14:30,*,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n\r\n"
                   "#A93:Kovacs,Eva,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n"
                   "#ZNA:from a letter\r\n\r\n");
    const std::string plain = "2: duplicate of record 1 of clients.aaf";
    const struct {
        Target target;
        std::string found;
    } cases[] = {
        {Target::Aaf, plain + "; left out with place 'Budapest', notes '#ZNA:from a letter', which record 1 of "
                              "clients.aaf does not hold"},
        {Target::Qck, plain + "; left out with place 'Budapest', which record 1 of clients.aaf does not hold"},
        {Target::Num, plain + "; left out with notes '#ZNA:from a letter', which record 1 of clients.aaf does not hold"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(FormatOf(c.target).name);
        const RunReport report = Convert(c.target, true);
        ASSERT_TRUE(report.Succeeded());
        EXPECT_EQ(report.written[0].charts, 1);
        EXPECT_EQ(DuplicateTexts(report), std::vector<std::string>{c.found});
    }
}

// Fixing zones, duplicates are judged on the charts as they are written:
// one written as the fixed chart before it is its duplicate, and one whose
// moment differs from a fixed chart only possibly.
TEST_F(ChartReviewTest, DuplicatesAreJudgedAfterTheZoneFix)
{
    WriteWholeFile(input,
                   // 1 and 2: the same birth, 2 without Budapest's summer time.
                   "#A93:Kovacs,Eva,F,01.07.1985g,12:00,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,1\r\n\r\n"
                   "#A93:Kovacs,Eva,F,01.07.1985g,12:00,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n\r\n"
                   // 3 without summer time: fixed, it is an hour earlier than 4.
                   "#A93:Nagy,Anna,F,01.07.1985g,12:00,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,0\r\n\r\n"
                   "#A93:Nagy,Anna,F,01.07.1985g,13:00,Budapest,Hungary\r\n#B93:*,47N30,19E03,1he00,1\r\n\r\n");
    const RunReport report = Convert(Target::Aaf, true, "", ZoneChecking::Fix);
    ASSERT_TRUE(report.Succeeded());
    EXPECT_EQ(report.written[0].charts, 3);
    EXPECT_EQ(DuplicateTexts(report), (std::vector<std::string>{"2: duplicate of record 1 of clients.aaf",
                                                                "4: possible duplicate of record 3 of clients.aaf"}));
}

// Chart files of the same name in two folders are told apart by their folder.
TEST_F(ChartReviewTest, ADuplicateChartFileOfAnotherFolderIsNamedWithItsFolder)
{
    std::vector<std::string> list;
    for (const char *name : {"old", "new"}) {
        const std::filesystem::path charts = folder.path() / name;
        std::filesystem::create_directory(charts);
        std::filesystem::copy_file(std::string(KELMORA_TEST_DATA) + "/talmiron_kovacs.hor", charts / "kovacs.hor");
        list.push_back(charts.string());
    }
    RunSettings settings;
    settings.target = Target::Aaf;
    settings.mode = Mode::AllInOne;
    settings.output_folder = folder.path().string();
    settings.keep_findings = true;
    const RunReport report = RunQuietly(list, settings);
    ASSERT_TRUE(report.Succeeded());
    EXPECT_EQ(DuplicateTexts(report), std::vector<std::string>{"kovacs.hor: duplicate of kovacs.hor in " +
                                                               (folder.path() / "old").string()});
}
