// What the AAF and QCK readers note about a record that its chart cannot
// show, and that noting leaves every parsed value as it was.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "aaf.h"
#include "qck.h"
#include "chart.h"
#include "record_parse.h"

namespace {

// The texts are copied into std::string so that comparing two tuples compares characters and not
// addresses. The numbers are compared exactly, since both sides come from the same parse of the
// same input. The notes are left out, as they are meant to differ.
auto Members(const Chart &chart)
{
    return std::make_tuple(std::string(chart.surname), std::string(chart.forename), std::string(chart.place),
                           std::string(chart.country), chart.clock_time, chart.latitude, chart.longitude, chart.zone,
                           chart.julian_day, chart.dst_code, chart.year, chart.month, chart.day, chart.gregorian,
                           chart.sex);
}

// The notes a case expects: which finding, and the value as the input held it.
struct ExpectedNotes {
    // The defaults mean no finding, so a case written as {} expects a record without notes. A
    // number counts only when the flag above it is set.
    bool impossible_date = false;
    int day = 0, month = 0;
    bool clock_time_past_day = false;
    int hours = 0;
    bool latitude_out_of_range = false;
    int latitude = 0;
    bool longitude_out_of_range = false;
    int longitude = 0;
};

// Every flag is compared both ways, so a finding too many fails as well as a missing one. The
// input values are compared only where a finding is expected, because without one they have no set
// meaning here. No case gives an altitude or loses text, so those two must stay empty throughout.
void ExpectNotes(const ChartReadNotes &notes, const ExpectedNotes &expected)
{
    EXPECT_EQ(notes.impossible_date, expected.impossible_date);
    if (expected.impossible_date) {
        EXPECT_EQ(notes.input_day, expected.day);
        EXPECT_EQ(notes.input_month, expected.month);
    }
    EXPECT_EQ(notes.clock_time_past_day, expected.clock_time_past_day);
    if (expected.clock_time_past_day) {
        EXPECT_EQ(notes.input_hours, expected.hours);
    }
    EXPECT_EQ(notes.latitude_out_of_range, expected.latitude_out_of_range);
    if (expected.latitude_out_of_range) {
        EXPECT_EQ(notes.input_latitude_degrees, expected.latitude);
    }
    EXPECT_EQ(notes.longitude_out_of_range, expected.longitude_out_of_range);
    if (expected.longitude_out_of_range) {
        EXPECT_EQ(notes.input_longitude_degrees, expected.longitude);
    }
    EXPECT_FALSE(notes.has_altitude);
    EXPECT_TRUE(notes.text_losses.empty());
}

// The four texts go unchanged into the #A93 and #B93 lines of one record, and what names the case
// in a failure message.
struct AafCase {
    const char *what;
    const char *date, *clock_time, *latitude, *longitude;
    ExpectedNotes expected;
};

// Read one after another into one store: a record without findings after
// ones with them shows that each record's notes start empty.
const AafCase kAafCases[] = {
    {"a day past its month", "30.02.1975g", "12:00", "47N30", "19E02", {.impossible_date = true, .day = 30, .month = 2}},
    {"month 13", "15.13.1975g", "12:00", "47N30", "19E02", {.impossible_date = true, .day = 15, .month = 13}},
    {"day 0", "00.05.1975g", "12:00", "47N30", "19E02", {.impossible_date = true, .day = 0, .month = 5}},
    {"24:30", "01.05.1975g", "24:30", "47N30", "19E02", {.clock_time_past_day = true, .hours = 24}},
    {"latitude 95", "01.05.1975g", "12:00", "95N30", "19E02", {.latitude_out_of_range = true, .latitude = 95}},
    {"longitude 190", "01.05.1975g", "12:00", "47N30", "190W02",
     {.longitude_out_of_range = true, .longitude = 190}},
    {"29 February and the edges of range", "29.02.1975g", "23:59", "90S00", "180E00", {}},
};

// Each record is parsed twice: once by the store, which fills its read_notes, and once by
// ParseAafRecord without a place for notes. Equal members show that taking notes changes no value.
TEST(ReadNotes, AafRecordsNoteWhatIsBroughtIntoRangeAndKeepTheirValues)
{
    auto store = std::make_unique<AAF>();
    for (const AafCase &test : kAafCases) {
        SCOPED_TRACE(test.what);
        // The first operand is a std::string so that + joins texts. The first case gives
        // "#A93:Nagy,Anna,F,30.02.1975g,12:00,Pecs,Hungary" and "#B93:*,47N30,19E02,1he00,0".
        const std::string text = std::string("#A93:Nagy,Anna,F,") + test.date + "," + test.clock_time +
                                 ",Pecs,Hungary\r\n#B93:*," + test.latitude + "," + test.longitude +
                                 ",1he00,0\r\n";
        ASSERT_TRUE(store->LoadFromBytes(text.data(), text.size()));
        store->ParseRecord();
        ExpectNotes(store->read_notes, test.expected);

        // A fresh store, so that no member left from the case before can hide a difference. It
        // borrows the text and the month lengths of the first store, whose cursor still stands on
        // the record just parsed.
        auto without_notes = std::make_unique<AAF>();
        ParseAafRecord(store->cursor(), store->text() + store->text_length(), store->month_length, *without_notes,
                       without_notes->notes, nullptr, nullptr);
        EXPECT_EQ(Members(*store), Members(*without_notes));
    }
}

// The worked QCK line, with one column changed per case.
const std::string kQckLine = std::string("Doe,Jane               ") + "MAR 07, 1985" + "02:30:00 PM    " +
                             "+05:00" + "074W00'00 " + "40N42'00 " + "Springfield,USA";

// The column counts from 0 in kQckLine, and bytes overwrites the characters from there on.
struct QckCase {
    const char *what;
    int column;
    const char *bytes;
    ExpectedNotes expected;
};

// Month names start at column 23, hours at 35, longitudes at 56 and latitudes at 66. "ABC"
// replaces only "MAR", so the day stays 7 and the unknown month is noted as 0. The last case
// writes "Doe" over itself and leaves the line as it was, so it fails if notes of the case before
// remain.
const QckCase kQckCases[] = {
    {"30 February", 23, "FEB 30", {.impossible_date = true, .day = 30, .month = 2}},
    {"a month of no name, read as January", 23, "ABC", {.impossible_date = true, .day = 7, .month = 0}},
    {"hour 24", 35, "24", {.clock_time_past_day = true, .hours = 24}},
    {"latitude 95", 66, "95", {.latitude_out_of_range = true, .latitude = 95}},
    {"longitude 190", 56, "190", {.longitude_out_of_range = true, .longitude = 190}},
    {"none", 0, "Doe", {}},
};

// Calls the parser directly on a line without a line end, so no load or cursor is involved. As
// above, a second parse with a null notes pointer must give the same members.
TEST(ReadNotes, QckLinesNoteWhatIsBroughtIntoRangeAndKeepTheirValues)
{
    auto store = std::make_unique<QCK>();
    for (const QckCase &test : kQckCases) {
        SCOPED_TRACE(test.what);
        std::string line = kQckLine;
        // Erases as many characters as it inserts, so all later columns stay in place. Putting
        // "190" at 56 turns 074W00'00 into 190W00'00, for instance.
        line.replace(static_cast<size_t>(test.column), std::strlen(test.bytes), test.bytes);
        ParseQckRecord(line.c_str(), line.size(), store->month_names, *store, &store->read_notes);
        ExpectNotes(store->read_notes, test.expected);

        auto without_notes = std::make_unique<QCK>();
        ParseQckRecord(line.c_str(), line.size(), store->month_names, *without_notes, nullptr);
        EXPECT_EQ(Members(*store), Members(*without_notes));
    }
}

}  // namespace
