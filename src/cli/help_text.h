/*
 * Holds the fixed texts that the command line hands to its option parser, as constants with no
 * logic. The defaults named in them are only words: the values in force are the initial ones of
 * Options in convert_main.cpp, so a change there needs one here too. The usage text is also
 * printed by itself after a command line that cannot be parsed.
 */
#pragma once
// The command line's own texts: its usage and the help of each option, in
// one place. What a run says stands in user_texts.h, shared with the
// windows.

namespace help_text {

// Every line ends in a newline because the error path prints this text as it stands and adds none.
inline constexpr char kUsage[] =
    "Usage: kelmora-convert [--to aaf|qck|num|csv|hor] [--all-in-one] [--output-dir DIR]\n"
    "                       [--code-page 1250|1251|1252|1253|1254|1257] [--skip-duplicates]\n"
    "                       [--check-zones] [--fix-zones] [--report FILE] [--keep-existing] [--quiet] FILE...\n"
    "       kelmora-convert --list [--csv] [--code-page 1250|1251|1252|1253|1254|1257] [--check-zones] FILE...\n";

inline constexpr char kAbout[] =
    "Converts astrology chart databases: Talmiron and Morinus chart files (.hor, "
    "or folders of them), AAF (.aaf) and QCK (.qck) into AAF, QCK, NUM, CSV or "
    "Morinus chart files.";
inline constexpr char kTo[] =
    "Target format (default aaf)";
inline constexpr char kAllInOne[] =
    "Write all charts into one database";
inline constexpr char kOutputDir[] =
    "Folder for the converted files, made when missing (default the current folder)";
inline constexpr char kCodePage[] =
    "Windows code page of the texts in the inputs (default 1250, Central European)";
inline constexpr char kSkipDuplicates[] =
    "Leave out a chart that duplicates one written before into the same output";
inline constexpr char kCheckZones[] =
    "Check each chart's zone and daylight saving against the time-zone database";
// Fixing includes checking: Convert looks at this option first, so --check-zones given beside it
// changes nothing.
inline constexpr char kFixZones[] =
    "Write a chart whose offset no zone near its place used with the zone of its place (checks zones)";
inline constexpr char kReport[] =
    "Write every finding (what a target could not keep, doubtful data, duplicates) into FILE as CSV";
inline constexpr char kKeepExisting[] =
    "Keep an output of an earlier run of the same name and give the new one \"_2\", \"_3\" ... "
    "(default: replace it; a Morinus folder as a whole)";
inline constexpr char kQuiet[] =
    "No progress line";
inline constexpr char kList[] =
    "Print the charts of the files, one a line, and write nothing";
// The parser refuses --csv without --list.
inline constexpr char kCsv[] =
    "With --list: print them as CSV";
inline constexpr char kFiles[] =
    "Input files: .hor (Talmiron, Morinus), .aaf, .qck, or folders of them";

}  // namespace help_text
