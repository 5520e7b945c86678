// Seconds of arc survive every conversion: charts from each input format,
// with and without seconds in their latitude and longitude, go through the
// real run to each target that carries coordinates and are read back as that
// target's readers read them.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "aaf.h"
#include "engine.h"
#include "qck.h"
#include "quiet_run.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct Angle {
    int degrees, minutes, seconds;
    double Value() const { return degrees + minutes / 60.0 + seconds / 3600.0; }
};

struct InputCase {
    std::string description;
    std::string path;
    Angle latitude;    // north
    Angle longitude;   // east
};

std::string TwoDigit(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The AAF text of an angle: "46N15" or "46N15:40".
std::string AafAngle(const Angle &angle, char letter)
{
    std::string text = TwoDigit(angle.degrees) + letter + TwoDigit(angle.minutes);
    if (angle.seconds != 0)
        text += ":" + TwoDigit(angle.seconds);
    return text;
}

constexpr double kHalfSecond = 0.5 / 3600.0;

class CoordinateSeconds : public testing::Test {
protected:
    void SetUp() override
    {
        const fs::path folder = scratch.path();
        const std::string aaf_with = (folder / "with_seconds.aaf").string();
        WriteWholeFile(aaf_with, "#A93:Sec,Anna,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
                                 "#B93:*,46N15:40,20E09:25,1he00,0\r\n");
        const std::string aaf_without = (folder / "without_seconds.aaf").string();
        WriteWholeFile(aaf_without, "#A93:Min,Anna,F,05.03.1971g,14:30,Szeged,Hungary\r\n"
                                    "#B93:*,46N15,20E07,1he00,0\r\n");
        std::string qck_line = "Sec,Anna               MAR 05, 197102:30:00 PM    -01:00020E09'25 46N15'40 Szeged,Hungary";
        qck_line.resize(101, ' ');
        const std::string qck_with = (folder / "with_seconds.qck").string();
        WriteWholeFile(qck_with, qck_line + "\r\n");
        inputs = {
            {"AAF with seconds", aaf_with, {46, 15, 40}, {20, 9, 25}},
            {"AAF without seconds", aaf_without, {46, 15, 0}, {20, 7, 0}},
            {"QCK with seconds", qck_with, {46, 15, 40}, {20, 9, 25}},
            {"Talmiron, whole minutes", std::string(KELMORA_TEST_DATA) + "/run_talmiron_a.hor", {47, 41, 0}, {17, 38, 0}},
        };
        // Python's pickle writes the Morinus chart; where there is no Python
        // (under Wine) that input is left out.
        if (PythonAvailable(folder)) {
            const std::string morinus = (folder / "with_seconds.hor").string();
            const std::string script =
                "import pickle, sys\n"
                "with open(sys.argv[1], 'wb') as f:\n"
                "    for v in ['Anna Sec', False, 0, False, 1971, 3, 5, 14, 30, 0, 0, 0, True, 1, 0, False,\n"
                "              'Szeged (Hungary)', 20, 9, 25, True, 46, 15, 40, True, 80, '']:\n"
                "        pickle.dump(v, f, protocol=2)\n";
            EXPECT_EQ(RunPython(script, {morinus}, folder), "");
            inputs.push_back({"Morinus with seconds", morinus, {46, 15, 40}, {20, 9, 25}});
        }
    }

    // The one output of converting `input` to `target`.
    fs::path Convert(const InputCase &input, Target target, const std::string &name)
    {
        RunSettings settings;
        settings.target = target;
        settings.output_folder = (scratch.path() / name).string();
        fs::create_directories(settings.output_folder);
        const RunReport report = RunQuietly({input.path}, settings);
        EXPECT_TRUE(report.Succeeded()) << FinalMessage(report);
        return report.written.size() == 1 ? fs::path(report.written[0].path) : fs::path();
    }

    ScratchFolder scratch;
    std::vector<InputCase> inputs;
};

TEST_F(CoordinateSeconds, EveryTargetKeepsThem)
{
    int run = 0;
    for (const InputCase &input : inputs) {
        SCOPED_TRACE(input.description);
        const double latitude = input.latitude.Value();
        const double longitude = input.longitude.Value();

        // AAF writes the seconds after the minutes only where there are any.
        const std::string aaf = ReadWholeFile(Convert(input, Target::Aaf, "aaf" + std::to_string(++run)));
        const std::string coordinates = "," + AafAngle(input.latitude, 'N') + "," + AafAngle(input.longitude, 'E') + ",";
        EXPECT_NE(aaf.find("#B93:*" + coordinates), std::string::npos) << aaf;

        QCK qck;
        ASSERT_TRUE(qck.Load(Convert(input, Target::Qck, "qck" + std::to_string(++run)).string().c_str()));
        qck.ParseRecord();
        EXPECT_NEAR(qck.latitude, latitude, kHalfSecond);
        EXPECT_NEAR(qck.longitude, longitude, kHalfSecond);

        // Fields 9 and 10: decimal degrees.
        const std::string csv = ReadWholeFile(Convert(input, Target::Csv, "csv" + std::to_string(++run)));
        const std::vector<std::string> fields = Split(csv.substr(0, csv.find("\r\n")), ",");
        ASSERT_GE(fields.size(), 10u) << csv;
        EXPECT_NEAR(std::stod(fields[8]), latitude, 1e-6) << csv;
        EXPECT_NEAR(std::stod(fields[9]), longitude, 1e-6) << csv;

        // Morinus items 17 to 19 and 21 to 23: degrees, minutes, seconds.
        const fs::path folder = Convert(input, Target::Hor, "hor" + std::to_string(++run));
        const fs::directory_iterator chart_file(folder);
        ASSERT_NE(chart_file, fs::directory_iterator()) << folder;
        // Each pickled item ends in "\n.", an integer item is "I" and its digits.
        const std::vector<std::string> items = Split(ReadWholeFile(chart_file->path()), "\n.");
        const auto angle_items = [&](size_t first) {
            return items.at(first) + " " + items.at(first + 1) + " " + items.at(first + 2);
        };
        const auto expected_items = [](const Angle &angle) {
            return "I" + std::to_string(angle.degrees) + " I" + std::to_string(angle.minutes) + " I" +
                   std::to_string(angle.seconds);
        };
        EXPECT_EQ(angle_items(17), expected_items(input.longitude));
        EXPECT_EQ(angle_items(21), expected_items(input.latitude));
    }
}

}  // namespace
