#pragma once
// Small databases of numbered charts, otherwise alike: for the window tests
// of both front ends and the fault tests of both systems.

#include <string>

#include "chart.h"
#include "qck.h"

// The text of an AAF database of `charts` charts named after `surname` and
// their number (Novak1, Novak2 ...).
inline std::string NumberedAafCharts(int charts, const std::string &surname)
{
    std::string text;
    for (int chart = 1; chart <= charts; ++chart)
        text += "#A93:" + surname + std::to_string(chart) +
                ",Anna,F,15.03.1980g,12:30,Praha,CZ\r\n"
                "#B93:*,50N05,14E25,1he00,0\r\n\r\n";
    return text;
}

// Saves a QCK database of `charts` charts named as above; false when it
// cannot.
inline bool SaveNumberedQckCharts(const std::string &path, int charts, const std::string &surname)
{
    QCK store;
    for (int chart = 1; chart <= charts; ++chart) {
        store.ResetChart();
        CopyTextField(store.surname, kChartTextSize, (surname + std::to_string(chart)).c_str());
        CopyTextField(store.forename, kChartTextSize, "Petr");
        CopyTextField(store.place, kChartTextSize, "Brno");
        CopyTextField(store.country, kChartTextSize, "CZ");
        store.year = 1975;
        store.month = 6;
        store.day = 2;
        store.clock_time = 8.25;
        store.latitude = 49.2;
        store.longitude = 16.6;
        store.zone = -1.0;
        store.sex = 'M';
        store.AppendRecord();
    }
    return store.SaveQck(path.c_str());
}

// The text of an AAF database of Anna Sample0, Sample1 ... born in Szeged.
inline std::string SampleAafCharts(int charts)
{
    std::string text;
    for (int i = 0; i < charts; ++i)
        text += "#A93:Sample" + std::to_string(i) +
                ",Anna,F,05.03.1971g,14:30,Szeged,Hungary\r\n#B93:*,46N15,20E07,1he00,0\r\n\r\n";
    return text;
}
