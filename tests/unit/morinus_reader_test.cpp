#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "encodings.h"
#include "morinus_chart.h"
#include "pickle_values.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const UpperHalf &CentralEuropean()
{
    return *CodePageUpperHalf(1250);
}

bool Decode(const std::string &bytes, MorinusChart &chart, const UpperHalf &page = CentralEuropean())
{
    return DecodeMorinusChart(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size(), page, chart);
}

// A chart as Morinus saves it, the 27 values as a Python tuple, and the chart
// that must come of it (texts in code page 1250).
struct ChartCase {
    const char *values;
    const char *surname, *forename, *place, *country, *notes;
    char sex;
    int year, month, day, gregorian, dst_code;
    double clock_time, zone, longitude, latitude;
    bool lost_characters;
    int altitude;   // the altitude item, noted when not 0
};

const ChartCase kCharts[] = {
    {"'Anna van der Berg', False, 0, False, 1975, 6, 1, 14, 30, 15, 0, 0, True, 1, 0, True,"
     " 'Győr (Hungary)', 17, 38, 0, True, 47, 41, 0, True, 110, 'Line one\\nLine two'",
     "Berg", "Anna van der", "Gy\xF5r", "Hungary", "#COM:Line one\r\n#COM:Line two", 'F', 1975, 6, 1, 1, 60,
     14 + 30 / 60.0 + 15 / 3600.0, -1.0, 17 + 38 / 60.0, 47 + 41 / 60.0, false, 110},
    // A comma splits "Surname, Forename"; the era flag negates the year;
    // local mean time takes its zone from the longitude.
    {"'  Kovács ,  Éva  ', True, 0, True, 44, 3, 15, 11, 15, 15, 1, 2, False, 0, 0, False,"
     " 'Roma', 12, 30, 0, True, 41, 54, 0, True, 20, ''",
     "Kov\xE1" "cs", "\xC9va", "Roma", "", "", 'M', -44, 3, 15, 0, -1,
     11 + 15 / 60.0 + 15 / 3600.0, -12.5 / 15, 12.5, 41.9, false, 20},
    // An event chart; Greenwich time keeps its daylight-saving flag; west
    // and south; a place with brackets inside its country.
    {"'Łódź flood', True, 4, False, 1997, 7, 10, 6, 0, 0, 0, 1, False, 5, 0, True,"
     " 'Łódź (Polska (PL))', 19, 28, 0, False, 51, 46, 30, False, 200, 'a\\r\\nb'",
     "flood", "\xA3\xF3" "d\x9F", "\xA3\xF3" "d\x9F", "Polska (PL)", "#COM:a\r\n#COM:b", 'E', 1997, 7, 10, 1, 60,
     6.0, 0.0, -(19 + 28 / 60.0), -(51 + 46 / 60.0 + 30 / 3600.0), false, 200},
    // Flags as integers, a float where an integer stands, apparent time read
    // as mean time, letters code page 1250 has no byte for, and U+0081, whose
    // byte the page leaves undefined.
    {"'Иван \\x81 Petrov', 1, 0, 0, 2000.9, 12, 31, 23, 59, 59.99, 0, 3, 0, 0, 0, 0,"
     " 'Nowhere (', 0, 0, 0, 1, 0, 0, 0, 1, -5, 'x'",
     "Petrov", "???? \x81", "Nowhere (", "", "#COM:x", 'M', 2000, 12, 31, 1, -1,
     23 + 59 / 60.0 + 59 / 3600.0, -0.0, 0.0, 0.0, true, -5},
    // Zone time east of Greenwich with minutes, no daylight saving.
    {"'Solo', False, 0, False, 1, 1, 1, 0, 0, 0, 0, 0, True, 5, 45, False, '', 85, 19, 0, True, 27, 42, 0, True, 0, ''",
     "Solo", "", "", "", "", 'F', 1, 1, 1, 1, 0, 0.0, -5.75, 85 + 19 / 60.0, 27.7, false, 0},
};

// Python's own pickle writes each chart in every protocol, one value after
// another as Morinus does.
TEST(MorinusReader, ReadsChartsPickledInEveryProtocol)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes these fixtures";
    std::string script = "import pickle, sys\nrows = [\n";
    for (const ChartCase &chart : kCharts)
        script += "    (" + std::string(chart.values) + "),\n";
    script +=
        "]\n"
        "for r, row in enumerate(rows):\n"
        "    assert len(row) == 27\n"
        "    for protocol in range(6):\n"
        "        with open('%s/chart%d_p%d.hor' % (sys.argv[1], r, protocol), 'wb') as f:\n"
        "            for value in row:\n"
        "                pickle.dump(value, f, protocol=protocol)\n";
    ASSERT_EQ(RunPython(script, {scratch.path().string()}, scratch.path()), "");

    for (size_t r = 0; r < std::size(kCharts); ++r) {
        const ChartCase &expected = kCharts[r];
        for (int protocol = 0; protocol <= 5; ++protocol) {
            SCOPED_TRACE("chart " + std::to_string(r) + ", protocol " + std::to_string(protocol));
            MorinusChart chart{};
            const std::string bytes = ReadWholeFile(
                scratch.path() / ("chart" + std::to_string(r) + "_p" + std::to_string(protocol) + ".hor"));
            ASSERT_TRUE(Decode(bytes, chart));
            EXPECT_STREQ(chart.chart.surname, expected.surname);
            EXPECT_STREQ(chart.chart.forename, expected.forename);
            EXPECT_STREQ(chart.chart.place, expected.place);
            EXPECT_STREQ(chart.chart.country, expected.country);
            EXPECT_STREQ(chart.notes, expected.notes);
            EXPECT_EQ(chart.chart.sex, expected.sex);
            EXPECT_EQ(chart.chart.year, expected.year);
            EXPECT_EQ(chart.chart.month, expected.month);
            EXPECT_EQ(chart.chart.day, expected.day);
            EXPECT_EQ(chart.chart.gregorian, expected.gregorian);
            EXPECT_EQ(chart.chart.dst_code, expected.dst_code);
            EXPECT_NEAR(chart.chart.clock_time, expected.clock_time, 1e-9);
            EXPECT_NEAR(chart.chart.zone, expected.zone, 1e-9);
            EXPECT_NEAR(chart.chart.longitude, expected.longitude, 1e-9);
            EXPECT_NEAR(chart.chart.latitude, expected.latitude, 1e-9);
            EXPECT_EQ(chart.chart.julian_day, 0.0);
            EXPECT_EQ(!chart.read_notes.text_losses.empty(), expected.lost_characters);
            EXPECT_EQ(chart.read_notes.has_altitude, expected.altitude != 0);
            EXPECT_EQ(chart.read_notes.altitude_metres, expected.altitude);
        }
    }
}

// The altitude, and each text with letters code page 1250 lacks, noted as
// the field it went into: the place's part and the country's apart.
TEST(MorinusReader, NotesTheAltitudeAndEachTextWithLostLetters)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes this fixture";
    const std::string script =
        "import pickle, sys\n"
        "with open(sys.argv[1], 'wb') as f:\n"
        "    for v in ['Иван Kovács', False, 0, False, 1980, 2, 29, 5, 0, 0, 0, 0, True, 1, 0, False,\n"
        "              'Tōkyō (日本)', 139, 41, 0, True, 35, 41, 0, True, 340, 'a→b']:\n"
        "        pickle.dump(v, f, protocol=4)\n";
    const fs::path file = scratch.path() / "chart.hor";
    ASSERT_EQ(RunPython(script, {file.string()}, scratch.path()), "");

    MorinusChart chart{};
    ASSERT_TRUE(Decode(ReadWholeFile(file), chart));
    EXPECT_TRUE(chart.read_notes.has_altitude);
    EXPECT_EQ(chart.read_notes.altitude_metres, 340);
    EXPECT_STREQ(chart.chart.place, "T?ky?");
    EXPECT_STREQ(chart.chart.country, "??");
    struct Loss {
        ChartField field;
        std::string original;
        std::u32string letters;
    };
    const Loss expected[] = {
        {ChartField::Name, "Иван Kovács", U"Иван"},
        {ChartField::Place, "Tōkyō", U"ōō"},
        {ChartField::Country, "日本", U"日本"},
        {ChartField::Notes, "a→b", U"→"},
    };
    const std::vector<TextLoss> &losses = chart.read_notes.text_losses;
    ASSERT_EQ(losses.size(), std::size(expected));
    for (size_t i = 0; i < losses.size(); ++i) {
        EXPECT_EQ(losses[i].field, expected[i].field);
        EXPECT_EQ(losses[i].original, expected[i].original);
        EXPECT_EQ(losses[i].letters, expected[i].letters);
    }
}

// One pickled value as a line that Python prints the same way: its kind and
// value, or "refused" for what the reader does not take (errors, other kinds,
// integers beyond 64 bits).
std::string Described(const std::string &pickle)
{
    PickleReader reader(reinterpret_cast<const unsigned char *>(pickle.data()), pickle.size());
    PickleValue value;
    if (!reader.ReadValue(value))
        return "refused";
    std::ostringstream line;
    switch (value.kind) {
    case PickleValue::Kind::None: line << "none"; break;
    case PickleValue::Kind::Boolean: line << "bool " << value.integer; break;
    case PickleValue::Kind::Integer: line << "int " << value.integer; break;
    case PickleValue::Kind::Float: {
        uint64_t bits = 0;
        std::memcpy(&bits, &value.number, sizeof bits);
        line << "float " << std::hex << bits;
        break;
    }
    case PickleValue::Kind::Unicode:
    case PickleValue::Kind::Bytes:
        line << (value.kind == PickleValue::Kind::Unicode ? "str" : "bytes") << std::hex;
        for (const char32_t character : *value.text)
            line << ' ' << static_cast<uint32_t>(character);
        break;
    }
    return line.str();
}

// Single pickles, each read by Python's pickle and by ours: the argument
// rules of every opcode, their errors, and values of other kinds.
TEST(PickleReader, ReadsEveryValueAsPythonDoes)
{
    using namespace std::string_literals;
    const std::string pickles[] = {
        // Protocol 0 integers: C's strtol rules first, then Python's int().
        "I5\n.", "I-7\n.", "I012\n.", "I0x1f\n.", "I 5\n.", "I+5\n.", "I01\n.", "I00\n.", "I-0\n.", "I001\n.",
        "I1_0\n.", "I5 \n.", "I08\n.", "I\n.", "Iabc\n.", "I2147483648\n.", "I-9223372036854775808\n.",
        "I9223372036854775808\n.", "I99999999999999999999\n.", "I5", "I5\n",
        "L12L\n.", "L012\n.", "L-5L\n.", "L0x10L\n.", "L\n.", "L1_000L\n.",
        // Floats.
        "F1.5\n.", "F+1.5\n.", "F-0.25\n.", "F1e-400\n.", "F 1.5\n.", "Finf\n.", "F-nan\n.", "F1e400\n.",
        "F1.5x\n.", "F.5\n.", "F5.\n.", "F+-1\n.", "F\n.",
        // Unicode lines with the raw-unicode-escape rule.
        "VGy\\u0151r\n.", "V\\\\u0041\n.", "V\\\\\\u0041\n.", "V\\u00\n.", "V\\u004G\n.", "V\\U00110000\n.",
        "V\\U0001F600\n.", "V\xF5\x81\n.", "Va\\qb\\\n.", "V\np0\n.", "Vabc",
        // Quoted byte strings with Python's escapes.
        "S'abc'\n.", "S\"ab\"\n.", "S'ab\n.", "S'\n.", "S'\\x4'\n.", "S'\\x41\\101\\400\\1'\n.", "S'\\q\\N'\n.",
        "S'a'b'\n.", "S'\\xf5\xf5'\n.", "S'abc\\'\n.", "S'\\t\\n\\r\\a\\b\\f\\v\\\\\\'\\\"'\n.",
        // Binary protocols.
        "\x80\x02X\x05\x00\x00\x00Gy\xc5\x91rq\x00."s, "\x80\x04\x8c\x03" "abc\x94."s,
        "\x80\x04\x8d\x02\x00\x00\x00\x00\x00\x00\x00hi."s, "\x80\x04\x8d\xff\xff\xff\xff\xff\xff\xff\xff."s,
        "X\xff\xff\xff\xff."s, "X\x01\x00\x00\x00\xff."s, "X\x03\x00\x00\x00\xed\xa0\x80."s,
        "X\x02\x00\x00\x00\xc0\x80."s, "X\x04\x00\x00\x00\xf4\x90\x80\x80."s,
        "C\x02" "ab."s, "B\x01\x00\x00\x00z."s, "T\x02\x00\x00\x00\xf5!."s, "T\xff\xff\xff\xff."s,
        "U\x03G\xf5r."s, "U\x09short."s,
        "K\xff."s, "M\xff\xff."s, "J\xfe\xff\xff\xff."s, "J\x00\x00\x00\x80."s,
        "\x8a\x00."s, "\x8a\x01\xff."s, "\x8a\x02\x00\x80."s, "\x8a\x08\x00\x00\x00\x00\x00\x00\x00\x80."s,
        "\x8a\x09\x00\x00\x00\x00\x00\x00\x00\x80\xff."s, "\x8a\x09\x01\x00\x00\x00\x00\x00\x00\x00\x00."s,
        "\x8a\x09\x00\x00\x00\x00\x00\x00\x00\x80\x00."s, "\x8a\x05\x01."s,
        "\x88."s, "\x89."s, "G?\xf8\x00\x00\x00\x00\x00\x00."s, "G\x7f\xf0\x00\x00\x00\x00\x00\x00."s, "N."s,
        // The memo, the stack, the protocol and frames.
        "K\x05q\x01h\x01."s, "K\x05r\x00\x01\x00\x00j\x00\x01\x00\x00."s, "h\x07."s, "K\x05p3\ng3\n."s,
        "K\x05p-1\n."s, "K\x05\x94K\x06\x94h\x00."s, "K\x01K\x02."s, "."s, "q\x00."s, "\x80\x05\x88."s,
        "\x80\x06\x88."s, "\x80\x04\x95\x02\x00\x00\x00\x00\x00\x00\x00\x88."s,
        "\x80\x04\x95\x09\x00\x00\x00\x00\x00\x00\x00\x88."s,
        // Values of other kinds.
        "]."s, "(l."s, "\x80\x02}q\x00."s, "c__builtin__\nlist\n."s, "\x80\x04\x8e\x01\x00\x00\x00\x00\x00\x00\x00z."s,
    };

    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle judges these values";
    std::string hex_lines;
    for (const std::string &pickle : pickles) {
        static const char kDigits[] = "0123456789abcdef";
        for (const unsigned char byte : pickle) {
            hex_lines += kDigits[byte >> 4];
            hex_lines += kDigits[byte & 15];
        }
        hex_lines += '\n';
    }
    WriteWholeFile(scratch.path() / "pickles.txt", hex_lines);
    const std::string script =
        "import pickle, struct, sys\n"
        "for line in open(sys.argv[1]):\n"
        "    data = bytes.fromhex(line.strip())\n"
        "    try:\n"
        "        v = pickle.loads(data, encoding='bytes')\n"
        "    except Exception:\n"
        "        print('refused'); continue\n"
        "    if v is None: print('none')\n"
        "    elif isinstance(v, bool): print('bool', int(v))\n"
        "    elif isinstance(v, int):\n"
        "        print('int %d' % v if -2**63 <= v < 2**63 else 'refused')\n"
        "    elif isinstance(v, float): print('float %x' % struct.unpack('<Q', struct.pack('<d', v))[0])\n"
        "    elif isinstance(v, str): print(' '.join(['str'] + ['%x' % ord(c) for c in v]))\n"
        "    elif isinstance(v, bytes) and data[2:3] != b'\\x8e': print(' '.join(['bytes'] + ['%x' % b for b in v]))\n"
        "    else: print('refused')\n";
    std::istringstream judged(RunPython(script, {(scratch.path() / "pickles.txt").string()}, scratch.path()));
    for (const std::string &pickle : pickles) {
        std::string expected;
        std::getline(judged, expected);
        EXPECT_EQ(Described(pickle), expected) << "pickle " << testing::PrintToString(pickle);
    }
}

// Protocol 0 as older Morinus versions wrote it: the name as a byte string
// (S'...'), the place as a SHORT_BINSTRING of protocol 2, both taken as bytes
// already in the code page.
TEST(MorinusReader, TakesByteStringItemsAsCodePageBytes)
{
    std::string file = "S'Kov\\xe1cs \\xc9va'\np0\n.";
    const char *numbers[] = {"I01", "I0", "I00", "I1980", "I2", "I29", "I5", "I0", "I0", "I0", "I0",
                             "I01", "I1", "I0", "I00"};
    for (const char *number : numbers)
        file += std::string(number) + "\n.";
    file += std::string("\x80\x02U\x0dGy\xF5r (Magyar)q\x00.", 20);
    for (const char *number : {"I17", "I38", "I0", "I01", "I47", "I41", "I0", "I01", "I100"})
        file += std::string(number) + "\n.";
    file += "S''\np0\n.";

    MorinusChart chart{};
    ASSERT_TRUE(Decode(file, chart));
    EXPECT_STREQ(chart.chart.surname, "\xC9va");
    EXPECT_STREQ(chart.chart.forename, "Kov\xE1" "cs");
    EXPECT_STREQ(chart.chart.place, "Gy\xF5r");
    EXPECT_STREQ(chart.chart.country, "Magyar");
    EXPECT_TRUE(chart.read_notes.text_losses.empty());
    EXPECT_EQ(chart.chart.year, 1980);
    EXPECT_EQ(chart.chart.month, 2);
    EXPECT_NEAR(chart.chart.clock_time, 5.0, 1e-9);
    EXPECT_NEAR(chart.chart.zone, -1.0, 1e-9);
    EXPECT_EQ(chart.chart.dst_code, 0);
}

// Without a comma the surname is the last word, as the export writes it, or
// the last two where the last is a generational suffix. A name that is
// empty or blank is the file's, read from its path (here "Venus EF1.HOR").
TEST(MorinusReader, NamesSplitAsTheExportJoinsThem)
{
    struct NameCase {
        const char *name, *surname, *forename;
    };
    const NameCase cases[] = {
        {"Anna Sample", "Sample", "Anna"},
        {"  Anna   van der   Berg  ", "Berg", "Anna   van der"},
        {"Berg, Anna, Maria", "Berg", "Anna; Maria"},
        {"Doe, John, Jr.", "Doe", "John; Jr."},
        {"Sample", "Sample", ""},
        {" , ", "", ""},
        {"Alexander Christopher Vanderbilt-Montgomery III", "Vanderbilt-Montgomery III", "Alexander Christopher"},
        {"Martin Luther King Jr.", "King Jr.", "Martin Luther"},
        {"Henry Ford  II", "Ford  II", "Henry"},
        {"John Smith Sr", "Smith Sr", "John"},
        {"Karl IV", "Karl IV", ""},
        {"Louis XIV", "XIV", "Louis"},
        {"Jr.", "Jr.", ""},
        {"", "EF1", "Venus"},
        {" \t ", "EF1", "Venus"},
    };
    for (const NameCase &name : cases) {
        std::string file = "V" + std::string(name.name) + "\n.";
        for (int value = 1; value < 26; ++value)
            file += value == 16 ? "V\n." : "I0\n.";
        file += "V\n.";
        MorinusChart chart{};
        ASSERT_TRUE(DecodeMorinusChart(reinterpret_cast<const unsigned char *>(file.data()), file.size(),
                                       CentralEuropean(), chart, "charts/Venus EF1.HOR"))
            << name.name;
        EXPECT_STREQ(chart.chart.surname, name.surname) << name.name;
        EXPECT_STREQ(chart.chart.forename, name.forename) << name.name;
    }
    // Without a path a chart without a name has none.
    MorinusChart chart{};
    std::string file = "V\n.";
    for (int value = 1; value < 26; ++value)
        file += value == 16 ? "V\n." : "I0\n.";
    file += "V\n.";
    ASSERT_TRUE(Decode(file, chart));
    EXPECT_STREQ(chart.chart.surname, "");
    EXPECT_STREQ(chart.chart.forename, "");
}

// A place splits at its last comma unless its country is in brackets; the
// commas left in a place or country become ";", those of the notes stay.
TEST(MorinusReader, PlacesSplitAtTheirCountry)
{
    struct PlaceCase {
        const char *place, *expected_place, *expected_country;
    };
    const PlaceCase cases[] = {
        {"London, GBR", "London", "GBR"},
        {"Seattle, WA, USA", "Seattle; WA", "USA"},
        {"New York ,  USA ", "New York", "USA"},
        {"Rome (Lazio, Italy)", "Rome", "Lazio; Italy"},
        {"Szeged (Hungary)", "Szeged", "Hungary"},
        {"Paris (Ile), France", "Paris (Ile)", "France"},
        {", GBR", "", "GBR"},
        {"London,", "London", ""},
        {"Nowhere (", "Nowhere (", ""},
    };
    for (const PlaceCase &place : cases) {
        std::string file;
        for (int value = 0; value < 26; ++value)
            file += value == 0 || value == 16 ? "V" + std::string(value == 0 ? "x" : place.place) + "\n." : "I0\n.";
        file += "Vnote, with commas\n.";
        MorinusChart chart{};
        ASSERT_TRUE(Decode(file, chart)) << place.place;
        EXPECT_STREQ(chart.chart.place, place.expected_place) << place.place;
        EXPECT_STREQ(chart.chart.country, place.expected_country) << place.place;
        EXPECT_STREQ(chart.notes, "#COM:note, with commas") << place.place;
    }
}

// Texts are cut to their fields after they go into the code page; a line
// feed that becomes CR LF at the very end of the notes is left out whole, and
// so is a comment tag, while a line that has its tag is cut.
TEST(MorinusReader, LongTextsAreCutToTheirFields)
{
    std::string file = "V" + std::string(300, 'n') + " " + std::string(300, 's') + "\n.";
    for (int value = 1; value < 26; ++value)
        file += value == 16 ? "V" + std::string(400, 'p') + " (" + std::string(400, 'c') + ")\n." : "I0\n.";
    const std::string tagged = "V#" + std::string(kNotesSize - 3, 'x') + "\\u000a\\u000a\n.";
    MorinusChart chart{};
    ASSERT_TRUE(Decode(file + tagged, chart));
    EXPECT_EQ(std::string(chart.chart.surname), std::string(kChartTextSize - 1, 's'));
    EXPECT_EQ(std::string(chart.chart.forename), std::string(kChartTextSize - 1, 'n'));
    EXPECT_EQ(std::string(chart.chart.place), std::string(kChartTextSize - 1, 'p'));
    EXPECT_EQ(std::string(chart.chart.country), std::string(kChartTextSize - 1, 'c'));
    EXPECT_EQ(std::string(chart.notes), "#" + std::string(kNotesSize - 3, 'x'));

    // Six bytes are left: the line end fits, the line end and the tag do not.
    const std::string then_a_plain_line = "V#" + std::string(kNotesSize - 7, 'x') + "\\u000aplain\n.";
    ASSERT_TRUE(Decode(file + then_a_plain_line, chart));
    EXPECT_EQ(std::string(chart.notes), "#" + std::string(kNotesSize - 7, 'x'));
    ASSERT_TRUE(Decode(file + "V" + std::string(kNotesSize, 'x') + "\n.", chart));
    EXPECT_EQ(std::string(chart.notes), "#COM:" + std::string(kNotesSize - 6, 'x'));
}

// Files that are not a complete chart of the right kinds: every prefix of a
// good file, and good files with one value changed. What follows the 27th
// value is not read.
TEST(MorinusReader, RefusesAnythingButACompleteChart)
{
    const std::string kTail("\0garbage after the chart", 24);
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's pickle writes these fixtures";
    const std::string script =
        "import pickle, sys\n"
        "good = ['Anna Sample', False, 0, False, 1971, 3, 5, 14, 30, 0, 0, 0, True, 1, 0, False,\n"
        "        'Szeged (Hungary)', 20, 7, 0, True, 46, 15, 0, True, 80, 'notes']\n"
        "changes = [(0, None), (0, 5), (1, 'yes'), (4, 2**31), (4, -2**31 - 1), (4, float('inf')),\n"
        "           (5, float('nan')), (6, []), (10, 2), (11, 4), (11, -1), (16, 7),\n"
        "           (25, 1.5e300), (26, {}), (3, None)]\n"
        "def write(name, values, protocol, tail=b''):\n"
        "    with open('%s/%s' % (sys.argv[1], name), 'wb') as f:\n"
        "        for v in values: pickle.dump(v, f, protocol=protocol)\n"
        "        f.write(tail)\n"
        "for protocol in (0, 2, 4):\n"
        "    write('good%d.hor' % protocol, good, protocol, tail=b'\\x00' + b'garbage after the chart')\n"
        "    for i, (index, value) in enumerate(changes):\n"
        "        values = list(good); values[index] = value\n"
        "        write('bad%d_%d.hor' % (protocol, i), values, protocol)\n"
        "    write('short%d.hor' % protocol, good[:26], protocol)\n"
        "edge = list(good); edge[4] = 2**31 - 1; edge[3] = True\n"
        "write('edge.hor', edge, 2)\n";
    ASSERT_EQ(RunPython(script, {scratch.path().string()}, scratch.path()), "");

    for (const int protocol : {0, 2, 4}) {
        SCOPED_TRACE("protocol " + std::to_string(protocol));
        const std::string good = ReadWholeFile(scratch.path() / ("good" + std::to_string(protocol) + ".hor"));
        MorinusChart chart{};
        ASSERT_TRUE(Decode(good, chart));
        EXPECT_STREQ(chart.notes, "#COM:notes");
        const size_t chart_end = good.size() - kTail.size();
        for (size_t length = 0; length < chart_end; ++length)
            EXPECT_FALSE(Decode(good.substr(0, length), chart)) << "prefix of " << length << " bytes";
        for (int change = 0; change < 15; ++change) {
            const fs::path bad = scratch.path() / ("bad" + std::to_string(protocol) + "_" + std::to_string(change) + ".hor");
            EXPECT_FALSE(Decode(ReadWholeFile(bad), chart)) << bad;
        }
        EXPECT_FALSE(Decode(ReadWholeFile(scratch.path() / ("short" + std::to_string(protocol) + ".hor")), chart));
    }
    MorinusChart chart{};
    ASSERT_TRUE(Decode(ReadWholeFile(scratch.path() / "edge.hor"), chart));
    EXPECT_EQ(chart.chart.year, -2147483647);
}

}  // namespace
