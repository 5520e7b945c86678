#pragma once
// The Options dialog as both front ends draw it: its size, each control's
// caption and place in pixels of 96 dots per inch, and the code pages it
// offers. Texts are UTF-8.

#include <iterator>

#include "window_layout.h"

namespace options_layout {

inline constexpr char kTitle[] = "Options";
inline constexpr int kClientWidth = 320;
inline constexpr int kClientHeight = 186;

inline constexpr WindowControl kCodePageLabel = {"Code page of the texts:", nullptr, {12, 15, 130, 15}};
inline constexpr WindowControl kCodePageChoice = {
    "", "The Windows code page the names and places of the inputs are written in", {146, 11, 162, 21}};
inline constexpr WindowControl kSkipDuplicatesCheck = {
    "Leave out duplicate charts", "A chart written before into the same output is not written again",
    {12, 44, 296, 18}};
inline constexpr WindowControl kReportCheck = {
    "Save a report beside the outputs", "kelmora-findings.csv in the folder of the outputs, replaced by a later run",
    {12, 68, 296, 18}};
inline constexpr WindowControl kCheckZonesCheck = {
    "Check zones against the time-zone database",
    "Each chart's zone and daylight saving against the zones used at and near its place on its date",
    {12, 92, 296, 18}};
inline constexpr WindowControl kFixZonesCheck = {
    "Write flagged charts with the zone of their place",
    "A chart whose offset no zone near its place used gets the zone and daylight saving of its place",
    {12, 116, 296, 18}};
inline constexpr WindowControl kOkButton = {"OK", nullptr, {152, 150, 75, 25}};
inline constexpr WindowControl kCancelButton = {"Cancel", nullptr, {233, 150, 75, 25}};

struct CodePageItem {
    int code_page;
    const char *caption;
};

// The items of the code page choice, in their order.
inline constexpr CodePageItem kCodePageItems[] = {
    {1250, "1250 Central European"}, {1251, "1251 Cyrillic"}, {1252, "1252 Western European"},
    {1253, "1253 Greek"},            {1254, "1254 Turkish"},  {1257, "1257 Baltic"},
};

// The item of `code_page`, the first where the page is none of them.
constexpr int CodePageItemOf(int code_page)
{
    for (size_t i = 0; i < std::size(kCodePageItems); ++i) {
        if (kCodePageItems[i].code_page == code_page)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace options_layout
