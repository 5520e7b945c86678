#include "aaf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "encodings.h"
#include "chart.h"
#include "record_parse.h"

namespace {

// Digit runs saturate here, so no run of digits can overflow.
constexpr int kNumberCeiling = 2147483647;
constexpr int kJulianDayScratchSize = 64;
constexpr int kNotesLimit = 4092;
constexpr int kZoneHoursLimit = 14;
// A B line this close to the end of the A line belongs to the record even
// when it lies past the next "#A93".
constexpr std::ptrdiff_t kBLineReach = 8;
constexpr std::string_view kATag = "#A93";
constexpr std::string_view kBTag = "#B93";

// A forward reader over the record text. Every look and step stops at the
// end of the text, so no malformed record can make it read past the block.
class RecordReader {
public:
    // `utf8_texts` null: the texts are bytes of the code page, copied as they
    // are; otherwise they are UTF-8 and put into its page, and their losses
    // noted in `read_notes` when that is not null.
    RecordReader(const char *start, const char *end, const CodePageEncoder *utf8_texts, ChartReadNotes *read_notes)
        : position_(start), end_(end), utf8_texts_(utf8_texts), read_notes_(read_notes)
    {
    }

    const char *position() const { return position_; }
    bool AtEnd() const { return position_ >= end_; }
    // The byte `ahead` places on, or NUL past the end.
    char Peek(std::ptrdiff_t ahead = 0) const
    {
        return ahead < end_ - position_ ? position_[ahead] : '\0';
    }
    void Skip(std::ptrdiff_t count = 1)
    {
        position_ = count < end_ - position_ ? position_ + count : end_;
    }

    // Stores up to the next comma (which is consumed), keeping the first
    // size - 1 bytes. A field that is just "*" is empty.
    void ReadTextToComma(char *field, int size, ChartField about)
    {
        const char *const comma = FindByte(',');
        StoreText(field, size, comma ? comma : end_, about);
        position_ = comma ? comma + 1 : end_;
    }

    // The same for the text of a number, copied as bytes whatever the
    // encoding of the texts.
    void ReadNumberTextToComma(char *field, int size)
    {
        const char *const comma = FindByte(',');
        const char *const stop = comma ? comma : end_;
        const std::string_view text(position_, static_cast<size_t>(stop - position_));
        const size_t length = CopyTextField(field, static_cast<size_t>(size), text);
        EndText(field, length);
        position_ = comma ? comma + 1 : end_;
    }

    // The same up to a comma or a control byte, which ends the A line.
    void ReadTextToCommaOrLineEnd(char *field, int size, ChartField about)
    {
        const char *stop = position_;
        while (stop < end_ && *stop != ',' && static_cast<unsigned char>(*stop) >= 32)
            ++stop;
        StoreText(field, size, stop, about);
        position_ = stop < end_ ? stop + 1 : end_;
    }

    // A comma ends the forename only before an empty or one-character sex
    // field; any other comma belongs to the name and is kept as a space.
    // Characters, not bytes: a UTF-8 file reads as its text put into the
    // code page, where the two bytes of "Î" are one character, a sex field.
    void ReadForename(char *field, int size)
    {
        const char *stop = end_;
        bool kept_commas = false;
        for (const char *comma = FindByte(','); comma; comma = FindByteFrom(comma + 1, ',')) {
            if (PeekAt(comma, 1) == ',' || PeekAt(comma, 1 + CharacterLength(comma + 1)) == ',') {
                stop = comma;
                break;
            }
            kept_commas = true;
        }
        const size_t losses_before = read_notes_ ? read_notes_->text_losses.size() : 0;
        const size_t stored = StoreText(field, size, stop, ChartField::Name);
        if (kept_commas) {
            std::replace(field, field + stored, ',', ' ');
            if (read_notes_ && read_notes_->text_losses.size() > losses_before) {
                std::string &original = read_notes_->text_losses.back().original;
                std::replace(original.begin(), original.end(), ',', ' ');
            }
        }
        Pass(stop);
    }

    // Stores the text from the position up to `stop` in the notes field,
    // keeping the first `limit` bytes and dropping the trailing control
    // bytes after the first. They are dropped from the text before it is
    // stored too, so that they are not copied.
    void ReadNotesText(char (&notes)[kNotesSize], size_t limit, const char *stop)
    {
        while (stop - position_ > 1 && static_cast<unsigned char>(stop[-1]) < 32)
            --stop;
        size_t length = Store(notes, limit, stop, ChartField::Notes);
        while (length > 1 && static_cast<unsigned char>(notes[length - 1]) < 32)
            --length;
        notes[length] = '\0';
    }

    // The first `byte` from the position on, or null.
    const char *FindByte(char byte) const { return FindByteFrom(position_, byte); }

    // The character at the position as one byte of the code page, passed
    // over; it must not be at the end.
    char ReadCharacter(ChartField about)
    {
        const std::ptrdiff_t length = CharacterLength(position_);
        char byte = *position_;
        if (utf8_texts_)
            utf8_texts_->Put(std::string_view(position_, static_cast<size_t>(length)), &byte, 1, about, read_notes_);
        Skip(length);
        return byte;
    }

    // A run of digits (none gives 0); the stop byte after it is consumed and
    // returned, NUL at the end of the text.
    int ReadNumber(char &stop_byte)
    {
        long long value = 0;
        while (!AtEnd() && IsDigit(*position_)) {
            value = value * 10 + (*position_ - '0');
            if (value > kNumberCeiling)
                value = kNumberCeiling;
            ++position_;
        }
        stop_byte = Peek();
        Skip();
        return static_cast<int>(value);
    }

    int ReadNumberAfterSkipping(char &stop_byte)
    {
        while (!AtEnd() && !IsDigit(*position_))
            ++position_;
        return ReadNumber(stop_byte);
    }

    // A numeric field that is "*" or empty; passes over it when it is.
    bool SkipAbsentField()
    {
        if (AtEnd())
            return true;
        if (Peek() == '*') {
            Skip(2);
            return true;
        }
        if (Peek() == ',') {
            Skip();
            return true;
        }
        return false;
    }

    ChartReadNotes *read_notes() const { return read_notes_; }

    static bool IsDigit(char byte) { return byte >= '0' && byte <= '9'; }

private:
    const char *FindByteFrom(const char *from, char byte) const
    {
        return static_cast<const char *>(std::memchr(from, byte, static_cast<size_t>(end_ - from)));
    }

    char PeekAt(const char *from, std::ptrdiff_t ahead) const
    {
        return ahead < end_ - from ? from[ahead] : '\0';
    }

    // The bytes of the character at `at`: one in a code-page text, and at
    // the end of the text.
    std::ptrdiff_t CharacterLength(const char *at) const
    {
        if (!utf8_texts_ || at >= end_)
            return 1;
        return static_cast<std::ptrdiff_t>(
            CodePageEncoder::CharacterLength(std::string_view(at, static_cast<size_t>(end_ - at))));
    }

    // The text from the position to `stop` in at most `room` bytes of
    // `field`, which has a byte more for the NUL that the caller puts where
    // it ends the text; returns how many.
    size_t Store(char *field, size_t room, const char *stop, ChartField about) const
    {
        const std::string_view text(position_, static_cast<size_t>(stop - position_));
        if (utf8_texts_)
            return utf8_texts_->Put(text, field, room, about, read_notes_);
        return CopyTextField(field, room + 1, text);
    }

    size_t StoreText(char *field, int size, const char *stop, ChartField about) const
    {
        const size_t length = Store(field, static_cast<size_t>(size - 1), stop, about);
        EndText(field, length);
        return length;
    }

    // Puts the NUL after `length` bytes; a field that is just "*" is empty.
    static void EndText(char *field, size_t length)
    {
        field[length] = '\0';
        if (length == 1 && field[0] == '*')
            field[0] = '\0';
    }

    // Moves past `stop`, the comma that ended a field, or to the end.
    void Pass(const char *stop) { position_ = stop < end_ ? stop + 1 : end_; }

    const char *position_;
    const char *end_;
    const CodePageEncoder *utf8_texts_;
    ChartReadNotes *read_notes_;
};

int ClampAbove(int value, int limit, int replacement)
{
    return value > limit ? replacement : value;
}

// Adds a product in extended precision and rounds the sum to double, as an
// angle held in its double member between the terms.
double AddTerm(double sum, int count, double factor)
{
    return static_cast<double>(sum + static_cast<long double>(count) * factor);
}

// Minutes read at once and added, then seconds unless a comma ended the
// minutes; `stop` is left on the last stop byte.
double AddMinutesAndSeconds(RecordReader &reader, double value, char &stop)
{
    value = AddTerm(value, ClampAbove(reader.ReadNumber(stop), 59, 59), kMinute);
    if (stop != ',')
        value = AddTerm(value, ClampAbove(reader.ReadNumber(stop), 59, 59), kSecond);
    return value;
}

// Degrees, then the hemisphere letter right after them, then optional
// minutes and seconds read at once.
// Degrees beyond the limit are noted in the notes' `out_of_range` and
// `input_degrees` before they are brought into range.
double ReadAngle(RecordReader &reader, int degree_limit, char negative_letter, bool ChartReadNotes::*out_of_range,
                 int32_t ChartReadNotes::*input_degrees)
{
    if (reader.SkipAbsentField())
        return 0.0;
    char stop = 0;
    const int degrees = reader.ReadNumberAfterSkipping(stop);
    if (degrees > degree_limit) {
        if (ChartReadNotes *const notes = reader.read_notes()) {
            notes->*out_of_range = true;
            notes->*input_degrees = degrees;
        }
    }
    double angle = ClampAbove(degrees, degree_limit, degree_limit - 1);
    const char lower_letter = static_cast<char>(negative_letter | 0x20);
    const bool negative = stop == negative_letter || stop == lower_letter;
    if (stop != ',')
        angle = AddMinutesAndSeconds(reader, angle, stop);
    return negative ? -angle : angle;
}

bool IsDirectionLetter(char byte)
{
    return byte == 'e' || byte == 'E' || byte == 'w' || byte == 'W';
}

bool IsEast(char byte)
{
    return byte == 'e' || byte == 'E';
}

// This system writes "1he00": hours, "h", the direction, minutes. Other
// programs write the direction last ("1E", "5:30E", "0e21:48"); both read
// with their right sign. `input_hours` is the hours as the field held them.
double ReadZoneField(RecordReader &reader, int &input_hours)
{
    if (reader.SkipAbsentField())
        return 0.0;
    char stop = 0;
    input_hours = reader.ReadNumberAfterSkipping(stop);
    // Zones reach 14 hours east (Kiribati).
    double zone = ClampAbove(input_hours, kZoneHoursLimit, kZoneHoursLimit);
    // Hours alone ("0,2"): western, and the byte after the comma is the
    // daylight-saving code, not a direction.
    if (stop == ',')
        return zone;
    bool eastern = false;
    if (stop == ':') {
        zone = AddTerm(zone, ClampAbove(reader.ReadNumber(stop), 59, 59), kMinute);
        if (stop == ':')
            zone = AddTerm(zone, ClampAbove(reader.ReadNumber(stop), 59, 59), kSecond);
        if (IsDirectionLetter(stop)) {
            eastern = IsEast(stop);
            if (reader.Peek() == ',')
                reader.Skip();
        }
        return eastern ? -zone : zone;
    }
    char direction = stop;
    if (!IsDirectionLetter(stop)) {
        direction = reader.Peek();
        reader.Skip();
    }
    eastern = IsEast(direction);
    if (direction != ',')
        zone = AddMinutesAndSeconds(reader, zone, stop);
    return eastern ? -zone : zone;
}

// The zone, its hours cut to 14; the zone as the field held it is noted.
double ReadZone(RecordReader &reader)
{
    int input_hours = 0;
    const double zone = ReadZoneField(reader, input_hours);
    if (ChartReadNotes *const notes = reader.read_notes(); notes && input_hours > kZoneHoursLimit) {
        notes->zone_out_of_range = true;
        notes->input_zone = zone + std::copysign(static_cast<double>(input_hours - kZoneHoursLimit), zone);
    }
    return zone;
}

int DaylightSavingMinutes(char code)
{
    switch (code) {
    case 'h': case 'H': return 30;
    case '1': case 'w': case 'W': return 60;
    case '2': return 120;
    case 'l': case 'L': return -1;
    default: return 0;
    }
}

const char *Find(const char *from, const char *end, std::string_view tag)
{
    const std::string_view rest(from, static_cast<size_t>(end - from));
    const size_t found = rest.find(tag);
    return found == std::string_view::npos ? nullptr : from + found;
}

bool IsTagAt(const char *hash, std::string_view tag)
{
    return hash[1] == tag[1] && hash[2] == tag[2] && hash[3] == tag[3];
}

struct RecordTags {
    const char *next_record;   // the first "#A93" from the start, or null
    const char *b_line;        // the first "#B93" before it, or null
};

// Both tags in one walk over the "#"s, which records are sparse in.
RecordTags FindRecordTags(const char *from, const char *end)
{
    RecordTags tags{nullptr, nullptr};
    const char *hash = from;
    while ((hash = static_cast<const char *>(std::memchr(hash, '#', static_cast<size_t>(end - hash))))) {
        if (end - hash < static_cast<std::ptrdiff_t>(kATag.size()))
            break;
        if (IsTagAt(hash, kATag)) {
            tags.next_record = hash;
            break;
        }
        if (!tags.b_line && IsTagAt(hash, kBTag))
            tags.b_line = hash;
        ++hash;
    }
    return tags;
}

// Sex: the one character of its field, "*" when the field is empty; the
// byte after it is passed over as its comma. Exports of online chart
// services write "m" and "f".
void ReadSex(RecordReader &reader, Chart &chart)
{
    if (reader.AtEnd() || reader.Peek() == ',') {
        chart.sex = '*';
        reader.Skip();
        return;
    }
    const char sex = reader.ReadCharacter(ChartField::Sex);
    reader.Skip();
    chart.sex = sex == 'm' ? 'M' : sex == 'f' ? 'F' : sex == 'e' ? 'E' : sex;
}

// The first number is the day, the second the month, whatever separates
// them; the day is clamped to the already clamped month. False for an absent
// date, which leaves the calendar as it was.
bool ReadDate(RecordReader &reader, const int32_t (&month_length)[12], Chart &chart)
{
    chart.month = 0;
    chart.day = 0;
    chart.year = 1900;
    if (reader.SkipAbsentField())
        return false;
    char stop = 0;
    chart.year = 0;
    chart.day = reader.ReadNumberAfterSkipping(stop);
    chart.month = reader.ReadNumberAfterSkipping(stop);
    if (ChartReadNotes *const notes = reader.read_notes())
        notes->NoteDate(chart.day, chart.month, month_length);
    if (chart.month > 12)
        chart.month = 12;
    if (chart.month < 1)
        chart.month = 1;
    if (chart.day < 1)
        chart.day = 1;
    if (chart.day > month_length[chart.month - 1])
        chart.day = month_length[chart.month - 1];
    const bool negative = reader.Peek() == '-';
    if (negative)
        reader.Skip();
    chart.year = reader.ReadNumber(stop);
    if (negative)
        chart.year = -chart.year;
    if (stop == ',') {
        chart.gregorian = chart.year > 1582 ? 1 : 0;
    } else {
        chart.gregorian = stop == 'j' || stop == 'J' ? 0 : 1;
        reader.Skip();
    }
    return true;
}

// Hours, minutes and seconds summed in extended precision and rounded once.
double ReadClockTime(RecordReader &reader)
{
    if (reader.SkipAbsentField())
        return 0.0;
    char stop = 0;
    const int input_hours = reader.ReadNumberAfterSkipping(stop);
    if (ChartReadNotes *const notes = reader.read_notes(); notes && input_hours >= 24) {
        notes->clock_time_past_day = true;
        notes->input_hours = input_hours;
    }
    // 24 itself is kept: the clock time then reaches into the next day.
    const int hours = ClampAbove(input_hours, 24, 23);
    int minutes = 0;
    int seconds = 0;
    if (stop == 'h' && reader.Peek() == ',') {
        reader.Skip();
    } else if (stop != ',') {
        minutes = ClampAbove(reader.ReadNumberAfterSkipping(stop), 59, 59);
        if (stop != ',')
            seconds = ClampAbove(reader.ReadNumberAfterSkipping(stop), 59, 59);
    }
    return static_cast<double>(static_cast<long double>(hours) + static_cast<long double>(minutes) * kMinute +
                               static_cast<long double>(seconds) * kSecond);
}

// The first B line from the cursor belongs to this record when it comes
// before the next record, or right at the end of this A line; null when no
// B line does. The search for it stops where neither could hold.
const char *FindBLine(const RecordTags &tags, const char *a_line_stop, const char *end)
{
    const char *const next_record = tags.next_record;
    const char *b_line = tags.b_line;
    if (next_record && !b_line) {
        const char *const reach_end = end - a_line_stop > kBLineReach ? a_line_stop + kBLineReach : end;
        const char *const last_start = next_record > reach_end ? next_record : reach_end;
        const char *const b_search_end = end - last_start > 3 ? last_start + 3 : end;
        b_line = Find(next_record, b_search_end, kBTag);
    }
    const bool belongs = b_line && (!next_record || b_line < next_record ||
                                    (b_line - a_line_stop < kBLineReach && a_line_stop - b_line < kBLineReach));
    return belongs ? b_line : nullptr;
}

// Julian day, latitude, longitude, zone and daylight-saving code; returns
// where the notes may start.
const char *ReadBLine(const char *b_line, const char *end, Chart &chart, ChartReadNotes *read_notes)
{
    RecordReader reader(b_line, end, nullptr, read_notes);
    // The byte after the tag, normally ":", is passed over whatever it is.
    reader.Skip(kBTag.size() + 1);
    char scratch[kJulianDayScratchSize];
    reader.ReadNumberTextToComma(scratch, sizeof scratch);
    chart.julian_day = ReadDecimalNumber(scratch);
    chart.latitude =
        ReadAngle(reader, 90, 'S', &ChartReadNotes::latitude_out_of_range, &ChartReadNotes::input_latitude_degrees);
    chart.longitude =
        ReadAngle(reader, 180, 'W', &ChartReadNotes::longitude_out_of_range, &ChartReadNotes::input_longitude_degrees);
    chart.zone = ReadZone(reader);
    chart.dst_code = DaylightSavingMinutes(reader.Peek());
    return reader.position();
}

// Further "#" lines up to the next record are the notes; text before the
// first "#" and the trailing line ends are dropped.
void ReadNotes(RecordReader reader, const char *next_record, const char *end, char (&notes)[kNotesSize])
{
    notes[0] = '\0';
    const char *const hash = reader.FindByte('#');
    if (!hash || std::string_view(hash, static_cast<size_t>(end - hash)).starts_with(kATag))
        return;
    const char *notes_end = next_record && next_record > hash ? next_record : Find(hash, end, kATag);
    if (!notes_end)
        notes_end = end;
    reader.Skip(hash - reader.position());
    reader.ReadNotesText(notes, kNotesLimit, notes_end);
}

}  // namespace

bool ParseAafRecord(const char *cursor, const char *end, const int32_t (&month_length)[12], Chart &chart,
                    char (&notes)[kNotesSize], ChartReadNotes *read_notes, const CodePageEncoder *utf8_texts)
{
    if (read_notes)
        read_notes->Clear();
    RecordReader reader(cursor, end, utf8_texts, read_notes);
    reader.ReadTextToComma(chart.surname, sizeof chart.surname, ChartField::Name);
    reader.ReadForename(chart.forename, sizeof chart.forename);
    ReadSex(reader, chart);
    const bool dated = ReadDate(reader, month_length, chart);
    chart.clock_time = ReadClockTime(reader);
    reader.ReadTextToComma(chart.place, sizeof chart.place, ChartField::Place);
    reader.ReadTextToCommaOrLineEnd(chart.country, sizeof chart.country, ChartField::Country);
    const char *const a_line_stop = reader.position();

    chart.dst_code = 0;
    chart.latitude = 0.0;
    chart.longitude = 0.0;
    chart.zone = 0.0;
    chart.julian_day = 0.0;
    const RecordTags tags = FindRecordTags(cursor, end);
    const char *notes_start = a_line_stop;
    if (const char *const b_line = FindBLine(tags, a_line_stop, end))
        notes_start = ReadBLine(b_line, end, chart, read_notes);
    ReadNotes(RecordReader(notes_start, end, utf8_texts, read_notes), tags.next_record, end, notes);
    return dated;
}

void AAF::ParseRecord()
{
    if (const long long left = BytesLeftFrom(cursor()); left >= 0)
        ParseAafRecord(cursor(), cursor() + left, month_length, *this, notes, &read_notes, utf8_texts_.get());
}

std::string_view AAF::RecordBytesReadAs(const int32_t (&month_length)[12]) const
{
    const long long left = BytesLeftFrom(cursor());
    if (left < 0 || utf8_texts_ || std::memcmp(month_length, this->month_length, sizeof month_length) != 0)
        return {};
    const char *const text_end = cursor() + left;
    const char *const next = NextAafRecord(cursor(), text_end);
    const char *const end = next ? next - kAafRecordTag.size() : text_end;
    return std::string_view(cursor(), static_cast<size_t>(end - cursor()));
}
