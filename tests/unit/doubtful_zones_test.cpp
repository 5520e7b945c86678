// The checks of doubtful data about zones, which change no byte of what is
// written: a zone beyond 14 hours, which no place has, read from AAF, QCK
// and Morinus files; and a zone far from its longitude's mean time, which
// real zones across the date line are not, compared by the day's 24 hours.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine.h"
#include "files.h"
#include "finding_text.h"
#include "qck.h"
#include "quiet_run.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct ZoneCase {
    const char *name;
    const char *coordinates_and_zone;   // of the B line
    // The zone checks' names the chart fails, "; " between them.
    const char *checks;
    // Without a change of bytes: the zone as AAF writes it again.
    const char *written_zone;
};

const ZoneCase kAafZones[] = {
    {"Kiritimati", "01N52,157W24,14he00", "", "14he00"},
    {"Chatham", "43S57,176W33,13he45", "", "13he45"},
    {"Apia", "13S50,171W45,13he00", "", "13he00"},
    {"Nukualofa", "21S08,175W12,13he00", "", "13he00"},
    {"Adak", "51N53,176W39,10hw00", "", "10hw00"},
    {"Hanoi west", "21N02,105E51,5hw00", "zone far from the longitude", "5hw00"},
    {"Kiritimati plus 15", "01N52,157W24,15he00", "zone beyond 14 hours", "14he00"},
    {"West 15:30", "10N00,170W00,15hw30", "zone beyond 14 hours", "14hw30"},
    {"East 14:30", "01N52,157W24,14he30", "zone beyond 14 hours", "14he30"},
};

class DoubtfulZones : public testing::Test {
protected:
    fs::path WriteAaf() const
    {
        std::string text;
        for (const ZoneCase &chart : kAafZones)
            text += std::string("#A93:") + chart.name + ",Ann,F,01.07.2000g,12:00,Somewhere,Pacific\r\n#B93:*," +
                    chart.coordinates_and_zone + ",0\r\n\r\n";
        const fs::path path = scratch.path() / "pacific.aaf";
        WriteWholeFile(path, text);
        return path;
    }

    RunReport Convert(const std::vector<std::string> &inputs, ZoneChecking zone_checking = ZoneChecking::Off) const
    {
        RunSettings settings;
        settings.output_folder = scratch.path().string();
        settings.keep_findings = true;
        settings.zone_checking = zone_checking;
        settings.mode = Mode::AllInOne;
        return RunQuietly(inputs, settings);
    }

    // The zone checks each chart failed, by its name, "; " between them.
    static std::vector<std::string> ZoneChecks(const RunReport &report)
    {
        std::vector<std::string> checks(report.findings.charts().size());
        for (const ChartFinding &entry : report.findings.details()) {
            if (entry.finding.kind != FindingKind::Check || entry.finding.field != ChartField::Zone)
                continue;
            std::string &names = checks[entry.chart];
            names += (names.empty() ? "" : "; ") + entry.finding.text;
        }
        return checks;
    }

    ScratchFolder scratch;
};

TEST_F(DoubtfulZones, ZonesBeyondFourteenHoursAndZonesFarFromTheirLongitude)
{
    const fs::path aaf = WriteAaf();
    const RunReport report = Convert({aaf.string()});
    EXPECT_TRUE(report.Succeeded());
    // Charts without a finding are not named by the findings.
    std::set<std::string> found;
    for (const ChartFinding &entry : report.findings.details())
        found.insert(report.findings.charts()[entry.chart].name + ": " + entry.finding.text);
    EXPECT_EQ(found, (std::set<std::string>{
                         "Hanoi west, Ann: zone far from the longitude: UTC-05:00 at 105°51'E",
                         "Kiritimati plus 15, Ann: zone beyond 14 hours: UTC+15:00",
                         "West 15:30, Ann: zone beyond 14 hours: UTC-15:30",
                         "East 14:30, Ann: zone beyond 14 hours: UTC+14:30",
                     }));
    const std::string written = ReadWholeFile(report.written.at(0).path);
    for (const ZoneCase &chart : kAafZones) {
        const std::string coordinates = chart.coordinates_and_zone;
        const std::string zone_field = "," + std::string(chart.written_zone) + ",0\r\n";
        EXPECT_NE(written.find(coordinates.substr(0, coordinates.rfind(',')) + zone_field), std::string::npos)
            << chart.name;
    }

    // The listing shows the same checks.
    const ChartListing listing = ListCharts({aaf.string()}, {1250});
    ASSERT_EQ(listing.row_count(), std::size(kAafZones));
    for (size_t row = 0; row < listing.row_count(); ++row)
        EXPECT_EQ(listing.Cell(row, ListingColumn::Checks), kAafZones[row].checks) << kAafZones[row].name;
}

// A zone cut to 14 hours (11 in QCK) is not judged by the zone check either:
// the zone it states is not the file's.
TEST_F(DoubtfulZones, TheZoneCheckJudgesNoZoneBeyondFourteenHours)
{
    const fs::path aaf = WriteAaf();
    const RunReport report = Convert({aaf.string()}, ZoneChecking::Check);
    ASSERT_TRUE(report.zone_check_failure);
    std::map<std::string, std::string> zone_findings;
    for (const ChartFinding &entry : report.findings.details()) {
        if (entry.finding.field == ChartField::Zone)
            zone_findings[report.findings.charts()[entry.chart].name] += entry.finding.text + ";";
    }
    EXPECT_EQ(zone_findings.count("Kiritimati, Ann"), 0u) << zone_findings["Kiritimati, Ann"];
    EXPECT_EQ(zone_findings["Kiritimati plus 15, Ann"],
              "zone beyond 14 hours: UTC+15:00;zone not checked: the zone lies beyond 14 hours;");
}

// QCK and Morinus files hold such zones too: QCK's "+15:00" (west), which
// its reader takes as 11 hours, and Morinus's zone items of 15 hours east.
TEST_F(DoubtfulZones, QckAndMorinusZonesBeyondFourteenHours)
{
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes the Morinus chart";
    const fs::path qck = scratch.path() / "far.qck";
    WriteWholeFile(qck, "Far,West               JUL 01, 199012:00:00 PM    +15:00150W00'00 10N00'00 Sea,Pacific"
                        "           \r\n");
    const fs::path morinus = scratch.path() / "far.hor";
    const std::string script =
        "import pickle, sys\n"
        "with open(sys.argv[1], 'wb') as f:\n"
        "    for v in ['Ann East', False, 0, False, 1990, 7, 1, 12, 0, 0, 0, 0, True, 15, 0, False,\n"
        "              'Sea (Pacific)', 157, 24, 0, False, 1, 52, 0, True, 0, '']:\n"
        "        pickle.dump(v, f, protocol=2)\n";
    ASSERT_EQ(RunPython(script, {morinus.string()}, scratch.path()), "");
    const RunReport report = Convert({qck.string(), morinus.string()});
    EXPECT_EQ(ZoneChecks(report),
              (std::vector<std::string>{"zone beyond 14 hours: UTC+15:00", "zone beyond 14 hours: UTC-15:00"}));
}

}  // namespace
