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

#include "conversion_run.h"
#include "finding_text.h"
#include "findings_report.h"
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

// "3 Check impossible date", "1 Cut name": a finding by its record, kind
// and field, the checks by their name.
std::string Key(const std::string &record, const Finding &finding)
{
    static const std::map<FindingKind, std::string> kinds = {
        {FindingKind::NotKept, "NotKept"}, {FindingKind::Cut, "Cut"},
        {FindingKind::LetterReplaced, "Letters"}, {FindingKind::Changed, "Changed"},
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

TEST_F(ChartReviewTest, EachTargetFindsWhatItCannotKeep)
{
    const std::vector<std::string> sexes = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const auto each = [&](const std::string &what, std::vector<std::string> records) {
        std::set<std::string> keys;
        for (const std::string &record : records)
            keys.insert(record + " " + what);
        return keys;
    };
    const std::vector<std::string> all = sexes;
    struct Case {
        Target target;
        std::vector<std::set<std::string>> found;
    };
    const std::vector<Case> cases = {
        {Target::Aaf, {}},
        {Target::Qck,
         {{"1 Cut name", "10 Cut name", "9 Cut name", "1 NotKept notes", "4 Changed calendar",
           "3 Changed clock time"},
          each("NotKept sex", all), each("Changed zone", {"1", "9", "10"})}},
        {Target::Csv, {{"1 NotKept notes"}}},
        {Target::Num,
         {each("NotKept clock time", all), each("NotKept zone", all), each("NotKept latitude", all),
          each("NotKept longitude", all), each("NotKept place", {"1", "2", "3", "4", "5", "6", "7", "9", "10"}),
          each("NotKept country", {"1", "2", "3", "4", "5", "6", "7", "9", "10"})}},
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

TEST_F(ChartReviewTest, FindingsAreWordedForAUser)
{
    const RunReport report = Convert(Target::Qck);
    std::vector<std::string> texts;
    for (const ChartFinding &entry : report.findings.details())
        if (report.findings.charts()[entry.chart].record == "1")
            texts.push_back(entry.finding.text);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "name cut to 23 characters: 'Kovács-Horváth,Éva Mária' \u2192 'Kovács-Horváth,Éva Mári'",
                         "sex not kept: QCK has none",
                         "zone UTC+01:00, daylight saving +1 h written as UTC+02:00",
                         "notes not kept: QCK has no notes",
                     }));
    const std::vector<std::string> summary = report.findings.SummaryLines();
    EXPECT_NE(std::find(summary.begin(), summary.end(), "QCK: 10 charts lost their sex"), summary.end());
    EXPECT_NE(std::find(summary.begin(), summary.end(), "QCK: 1 chart lost its notes"), summary.end());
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
    EXPECT_NE(written.find("\r\n" + input + ",1,Éva Mária Kovács-Horváth,sex,F,,"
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
        // The summary too, its kinds in the order first found.
        EXPECT_EQ(streamed_run.findings.SummaryLines(), kept_run.findings.SummaryLines());
        EXPECT_NE(streamed.find(input + ",2,Anna Nagy,sex,F,,sex not kept: QCK has none\r\n"), std::string::npos);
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
                  .find(",1,Eva Kovacs,zone,UTC+01:00,\"UTC+01:00, daylight saving +1 h\",\"zone set from "
                        "Europe/Budapest: UTC+01:00 \u2192 UTC+01:00, daylight saving +1 h\"\r\n"),
              std::string::npos);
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
                                  .find(second + ",1,Éva Kovács2999,name,Éva Kovács2999,,possible duplicate of record " +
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
