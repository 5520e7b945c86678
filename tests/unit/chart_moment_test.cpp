// Every chart keeps its moment: summer-time and local-mean-time charts are
// converted to each target that carries a time, read back as that target's
// readers read them, and must give the same universal time of birth.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "aaf.h"
#include "chart_examples.h"
#include "engine.h"
#include "qck.h"
#include "quiet_run.h"
#include "scratch_folder.h"

namespace {

struct MomentCase {
    const char *surname;
    const char *record;      // an AAF record as other programs write it
    double universal_hours;  // the birth's universal time, on the clock's date
};

const MomentCase kCharts[] = {
    {"Kiss",  // Central European summer time
     "#A93:Kiss,Anna,F,10.07.1985g,14:30,Budapest,Hungary\r\n#B93:*,47N30,19E05,1he00,1\r\n", 12.5},
    {"Nagy",  // local mean time, the zone left out as other programs leave it
     "#A93:Nagy,Janos,M,12.03.1850g,08:00,Szeged,Hungary\r\n#B93:*,46N15,20E15,*,L\r\n",
     8.0 - 1.35},
    {"Smith",  // British double summer time, the zone written without a direction
     "#A93:Smith,John,M,06.06.1944g,22:00,London,UK\r\n#B93:*,51N30,00W10,0,2\r\n", 20.0},
    {"Brown",  // half an hour of summer time
     "#A93:Brown,Mary,F,15.01.2000g,10:00,Lord Howe Island,Australia\r\n#B93:*,31S33,159E05,10he30,h\r\n",
     -1.0},
    {"Wilson",  // a New Zealand summer clock runs 13 hours ahead
     "#A93:Wilson,Kate,F,15.01.2000g,14:00,Auckland,New Zealand\r\n#B93:*,36S51,174E46,12he00,1\r\n", 1.0},
    {"Teiti",  // the zone of 14 hours east
     "#A93:Teiti,Tom,M,01.06.2010g,09:00,Kiritimati,Kiribati\r\n#B93:*,01N52,157W24,14he00,0\r\n", -5.0},
};

constexpr double kOneSecond = 1.0 / 3600.0;

// Universal time from the members as this system holds them: the zone west
// positive, daylight saving ahead of it, local mean time from the longitude.
double UniversalHours(double clock_time, double zone, int dst_code, double longitude)
{
    if (dst_code == -1)
        return clock_time - longitude / 15.0;
    const double ahead = dst_code == 30 || dst_code == 60 || dst_code == 120 ? dst_code / 60.0 : 0.0;
    return clock_time + zone - ahead;
}

// Universal times by surname.
using Moments = std::map<std::string, double>;

Moments ReadAafMoments(const std::string &path)
{
    Moments moments;
    AAF store;
    if (!store.Load(path.c_str()))
        return moments;
    do {
        store.ParseRecord();
        moments[store.surname] = UniversalHours(store.clock_time, store.zone, store.dst_code, store.longitude);
        // A reader that does not know the code "L" takes the zone as the
        // clock's; QCK's minutes suffice for these longitudes.
        if (store.dst_code == -1) {
            EXPECT_NEAR(store.clock_time + store.zone, moments[store.surname], kOneSecond) << store.surname;
        }
    } while (store.NextRecord());
    return moments;
}

Moments ReadQckMoments(const std::string &path)
{
    Moments moments;
    QCK store;
    if (!store.Load(path.c_str()))
        return moments;
    do {
        store.ParseRecord();
        EXPECT_EQ(store.dst_code, 0);
        moments[store.surname] = UniversalHours(store.clock_time, store.zone, store.dst_code, store.longitude);
    } while (store.NextRecord());
    return moments;
}

// Fields 6 to 10: clock time, zone, daylight-saving code, latitude, longitude.
Moments ReadCsvMoments(const std::string &path)
{
    Moments moments;
    for (const std::string &line : Split(ReadWholeFile(path), "\r\n")) {
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Split(line, ",");
        moments[fields[0]] = UniversalHours(std::stod(fields[5]), std::stod(fields[6]),
                                            std::stoi(fields[7]), std::stod(fields[9]));
    }
    return moments;
}

// A Morinus chart as Morinus computes its moment: zone kind 2 is local mean
// time from the longitude, otherwise the zone items and one hour for the flag.
Moments ReadMorinusMoments(const std::filesystem::path &folder)
{
    Moments moments;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::vector<std::string> items = Split(ReadWholeFile(entry.path()), "\n.");
        std::vector<double> numbers;
        for (const std::string &item : items)
            numbers.push_back(item.rfind("I", 0) == 0 ? std::stod(item.substr(1)) : 0.0);
        const double clock = numbers[7] + numbers[8] / 60 + numbers[9] / 3600;
        const double longitude =
            (numbers[17] + numbers[18] / 60 + numbers[19] / 3600) * (numbers[20] != 0 ? 1 : -1);
        const double zone_east = (numbers[13] + numbers[14] / 60) * (numbers[12] != 0 ? 1 : -1);
        const double moment = numbers[11] == 2 ? clock - longitude / 15.0 : clock - zone_east - numbers[15];
        const std::string name = items[0].substr(1, items[0].find('\n') - 1);
        moments[name.substr(name.rfind(' ') + 1)] = moment;
    }
    return moments;
}

class ChartMoment : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(scratch.path() / "out");
        input = scratch.Child("moments.aaf");
        std::ofstream file(input, std::ios::binary);
        for (const MomentCase &c : kCharts)
            file << c.record << "\r\n";
    }

    std::filesystem::path Convert(Target target)
    {
        RunSettings settings;
        settings.target = target;
        settings.output_folder = (scratch.path() / "out").string();
        const RunReport report = RunQuietly({input}, settings);
        EXPECT_TRUE(report.Succeeded());
        return report.written.empty() ? std::filesystem::path() : std::filesystem::path(report.written[0].path);
    }

    void ExpectEveryMoment(const Moments &moments, const char *target)
    {
        EXPECT_EQ(moments.size(), std::size(kCharts)) << target;
        for (const MomentCase &c : kCharts) {
            const auto found = moments.find(c.surname);
            ASSERT_NE(found, moments.end()) << target << ": " << c.surname;
            EXPECT_NEAR(found->second, c.universal_hours, kOneSecond) << target << ": " << c.surname;
        }
    }

    ScratchFolder scratch;
    std::string input;
};

TEST_F(ChartMoment, AafKeepsTheMoment)
{
    ExpectEveryMoment(ReadAafMoments(Convert(Target::Aaf).string()), "aaf");
}

TEST_F(ChartMoment, QckKeepsTheMoment)
{
    ExpectEveryMoment(ReadQckMoments(Convert(Target::Qck).string()), "qck");
}

TEST_F(ChartMoment, CsvKeepsTheMoment)
{
    ExpectEveryMoment(ReadCsvMoments(Convert(Target::Csv).string()), "csv");
}

TEST_F(ChartMoment, MorinusKeepsTheMoment)
{
    ExpectEveryMoment(ReadMorinusMoments(Convert(Target::Hor)), "hor");
}

}  // namespace
