#pragma once
// The About box as both front ends draw it: its size, the panel with the
// picture, and each label's text, hint, place and face, in pixels of 96 dots
// per inch. Texts are UTF-8.

#include "window_layout.h"

namespace about_layout {

inline constexpr char kTitle[] = "About";
inline constexpr int kClientWidth = 372;
inline constexpr int kClientHeight = 232;

// The sunken panel at the top; the picture and the OK button lie in it.
inline constexpr ControlPlace kPanel = {2, 2, 359, 141};
inline constexpr ControlPlace kPicture = {6, 5, 110, 130};
inline constexpr WindowControl kOkButton = {"OK", nullptr, {202, 115, 65, 21}};

// How a label is set: the program's name and credit lines centred in the
// panel; below it, in maroon, the format names, as wide as their text, with
// the programs that use the format as their hint, and the brace that joins
// the inputs, centred on its height.
enum class AboutFace { ProductName, Credit, ChartFileInput, FileInput, Output, Brace };

struct FontFace {
    const char *family;
    int pixels;
    bool bold;
};

constexpr FontFace FaceFont(AboutFace face)
{
    switch (face) {
    case AboutFace::ProductName: return {"Arial", 15, true};
    case AboutFace::Credit: return {"Arial", 12, false};
    case AboutFace::ChartFileInput: return {"Arial Narrow", 13, true};
    case AboutFace::FileInput: return {"Arial", 13, true};
    case AboutFace::Output: return {"Arial", 12, true};
    case AboutFace::Brace: return {"Arial", 77, false};
    }
    return {"Arial", 12, false};
}

// The version that follows a caption: the program's after its name, the
// time-zone data's after that credit line, cctz's after the licence note.
enum class AboutVersion { None, Program, TimeZoneData, Cctz };

struct AboutLabel {
    const char *name;      // the control's name
    const char *caption;   // followed by the version `version` names
    const char *hint;      // null: none
    ControlPlace place;
    bool in_panel;
    AboutFace face;
    AboutVersion version = AboutVersion::None;
};

inline constexpr AboutLabel kLabels[] = {
    {"product_name", "Kelmora", nullptr, {128, 4, 207, 34}, true, AboutFace::ProductName, AboutVersion::Program},
    {"description", "Chart database converter", nullptr, {128, 39, 207, 15}, true, AboutFace::Credit},
    {"authors", "Written by the Kelmora developers", nullptr, {128, 54, 207, 15}, true, AboutFace::Credit},
    // As wide as the panel beside the picture, for cctz's version.
    {"licence", "Free to use and pass on; cctz", nullptr, {116, 69, 231, 15}, true, AboutFace::Credit,
     AboutVersion::Cctz},
    {"zone_data", "Time-zone data", nullptr, {128, 84, 207, 15}, true, AboutFace::Credit,
     AboutVersion::TimeZoneData},
    // The notice the zone map's OpenStreetMap data asks for (ODbL).
    {"zone_map", "\u00a9 OpenStreetMap contributors", nullptr, {128, 99, 207, 15}, true, AboutFace::Credit},
    {"talmiron_input", "Talmiron", "Talmiron", {10, 145, 45, 16}, false, AboutFace::ChartFileInput},
    {"morinus_input", "Morinus", "Morinus chart files, or folders of them", {10, 165, 45, 16}, false,
     AboutFace::ChartFileInput},
    {"aaf_input", ".AAF", "MegaStar, AstroSys", {18, 186, 30, 16}, false, AboutFace::FileInput},
    {"qck_input", ".QCK", "Solar Fire, Kepler, Janus", {18, 207, 32, 16}, false, AboutFace::FileInput},
    {"input_brace", "}", nullptr, {60, 138, 31, 86}, false, AboutFace::Brace},
    {"aaf_output", ".AAF (MegaStar, AstroSys)", "MegaStar, AstroSys", {95, 146, 149, 15}, false, AboutFace::Output},
    {"qck_output", ".QCK (Solar Fire, Kepler, Janus)", "Solar Fire, Kepler, Janus", {95, 163, 177, 15}, false,
     AboutFace::Output},
    {"num_output", ".NUM (Numerology)", "Numerology", {95, 179, 108, 15}, false, AboutFace::Output},
    {"csv_output", ".CSV (Excel)", "Excel", {95, 196, 69, 15}, false, AboutFace::Output},
    {"hor_output", ".HOR (Morinus, Valens)", "Morinus", {95, 212, 130, 15}, false, AboutFace::Output},
};

}  // namespace about_layout
