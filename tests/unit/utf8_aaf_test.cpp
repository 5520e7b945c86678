// AAF databases in UTF-8: how a file is told to be UTF-8, and how its texts
// come into the code page, "?" and a note for each letter the page lacks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aaf.h"
#include "files.h"
#include "line_formats.h"
#include "run_program.h"
#include "scratch_folder.h"
#include "user_texts.h"
#include "encodings.h"

namespace {

// One row of the detection table. The bytes sit in a std::string so that the test can pass their
// exact count; a row built from a plain literal would end at its first zero byte, and no row holds
// one.
struct DetectionCase {
    const char *what;
    std::string bytes;
    TextEncoding expected;
};

// Must stay above kDetectionCases, which concatenates it: objects at namespace scope in one source
// file are initialised in the order of their definitions.
const std::string kAsciiRun(40, 'a');   // longer than a stride of words

// A hex escape swallows the hex digits after it, so a literal is split where a letter such as c
// follows: "\xE1" "cs", not "\xE1cs". The rows refused as UTF-8 sit at its limits: C0 AF and E0 80
// AF both spell the slash, 2F, in too many bytes, F0 8F BF BF spells U+FFFF in four where three
// do, ED A0 80 is U+D800, and F4 90 80 80 is U+110000, one past the last code point.
const DetectionCase kDetectionCases[] = {
    {"mark, then ASCII", "\xEF\xBB\xBF#A93:Nagy", TextEncoding::Utf8WithMark},
    {"mark, then bytes that are not UTF-8", "\xEF\xBB\xBF" "Kov\xE1" "cs", TextEncoding::Utf8WithMark},
    {"two-byte letters", "Kov\xC3\xA1" "cs \xC5\x91", TextEncoding::Utf8},
    {"Cyrillic", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD", TextEncoding::Utf8},
    {"three and four bytes", "\xE4\xB8\xAD \xF0\x9F\x98\x80", TextEncoding::Utf8},
    {"a letter after a long ASCII run", kAsciiRun + "\xC3\xA9", TextEncoding::Utf8},
    {"pure ASCII", kAsciiRun + "#A93:Nagy", TextEncoding::CodePage},
    {"nothing", "", TextEncoding::CodePage},
    {"code page 1250", "Kov\xE1" "cs", TextEncoding::CodePage},
    {"code page after a long ASCII run", kAsciiRun + "\xE9", TextEncoding::CodePage},
    {"a bad byte after a good letter", "\xC3\xA9 \xFF", TextEncoding::CodePage},
    {"overlong two bytes", "\xC0\xAF", TextEncoding::CodePage},
    {"overlong three bytes", "\xE0\x80\xAF", TextEncoding::CodePage},
    {"overlong four bytes", "\xF0\x8F\xBF\xBF", TextEncoding::CodePage},
    {"surrogate", "\xED\xA0\x80", TextEncoding::CodePage},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::CodePage},
    {"a lone continuation byte", "\xC3\xA9\x80", TextEncoding::CodePage},
    {"a sequence cut by the end", "\xC3\xA9 \xE4\xB8", TextEncoding::CodePage},
};

// The mark decides by itself, even before bytes that are not UTF-8. Without it a text needs at
// least one letter beyond ASCII and no malformed sequence; pure ASCII reads the same either way
// and is reported as code page.
TEST(Utf8Detection, TellsUtf8FromCodePageBytes)
{
    for (const DetectionCase &test : kDetectionCases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(DetectTextEncoding(test.bytes.data(), test.bytes.size()), test.expected);
    }
}

// The page number shows up in the name for CodePage alone; the two UTF-8 names leave it out,
// whichever page is passed.
TEST(Utf8Detection, NamesTheEncodingForTheChartListing)
{
    EXPECT_EQ(message_text::TextEncodingName(TextEncoding::CodePage, 1250), "code page 1250");
    EXPECT_EQ(message_text::TextEncodingName(TextEncoding::Utf8, 1250), "UTF-8");
    EXPECT_EQ(message_text::TextEncodingName(TextEncoding::Utf8WithMark, 1251), "UTF-8 with byte-order mark");
}

// Builds one record around the fields of its #A93 line, with a constant #B93 line. With notes the
// last line break ends the notes line; without them it makes a blank line after #B93.
std::string Record(const std::string &a_line_fields, const std::string &notes = "")
{
    return "#A93:" + a_line_fields + "\r\n#B93:*,47N30,19E02,1he00,0\r\n" + notes + "\r\n";
}

// One loss as the store should note it: original is the whole field in UTF-8, letters just those
// the page lacks, in order and with repeats. The forename with U+0141 and twice U+4E2D lists three
// letters under 1251.
struct ExpectedLoss {
    ChartField field;
    std::string original;
    std::u32string letters;
};

// The expected texts are bytes of the row's code page, while the losses are given in UTF-8 and in
// code points. The sex is a single char, so a letter the page lacks becomes a question mark there
// too.
struct TextCase {
    const char *what;
    int code_page;
    std::string file;
    TextEncoding encoding;
    const char *surname, *forename, *place, *country, *notes;
    char sex;
    std::vector<ExpectedLoss> losses;
};

// The same letter has different bytes on the two sides: C5 91 in the file is U+0151, which code
// page 1250 holds at F5, and D0 98 is U+0418, at C8 in 1251. U+00F3 exists in 1250 but not in
// 1251, so the place in the third row keeps just its d. After the mark a stray FF is read as
// U+FFFD, and the original holds that character's three bytes.
const TextCase kTextCases[] = {
    {"Central European letters under 1250, with the mark", 1250,
     "\xEF\xBB\xBF" + Record("Kov\xC3\xA1" "cs,\xC3\x89va,F,01.05.1975g,12:00,Gy\xC5\x91r,Magyarorsz\xC3\xA1g",
                             "#ZNA:Sz\xC3\xBCnap \xE4\xB8\xAD"),
     TextEncoding::Utf8WithMark, "Kov\xE1" "cs", "\xC9va", "Gy\xF5r", "Magyarorsz\xE1g", "#ZNA:Sz\xFCnap ?", 'F',
     {{ChartField::Notes, "#ZNA:Sz\xC3\xBCnap \xE4\xB8\xAD", U"\u4E2D"}}},
    {"Cyrillic under 1251, without the mark", 1251,
     Record("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD,\xD0\x9F\xD1\x91\xD1\x82\xD1\x80,M,01.05.1975g,12:00,"
            "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0,RU"),
     TextEncoding::Utf8, "\xC8\xE2\xE0\xED", "\xCF\xB8\xF2\xF0", "\xCC\xEE\xF1\xEA\xE2\xE0", "RU", "", 'M', {}},
    // The comma kept in the forename stands as a space there and in the
    // original alike (two letters after it are no sex field); the place's
    // letters are all lost under 1251.
    {"letters code page 1251 lacks, in every field", 1251,
     Record("Wi\xC5\x9Bniewska,\xC5\x81ucja,\xE4\xB8\xAD\xE4\xB8\xAD,F,01.05.1975g,12:00,\xC5\x81\xC3\xB3"
            "d\xC5\xBA,PL"),
     TextEncoding::Utf8, "Wi?niewska", "?ucja ??", "??d?", "PL", "", 'F',
     {{ChartField::Name, "Wi\xC5\x9Bniewska", U"\u015B"},
      {ChartField::Name, "\xC5\x81ucja \xE4\xB8\xAD\xE4\xB8\xAD", U"\u0141\u4E2D\u4E2D"},
      {ChartField::Place, "\xC5\x81\xC3\xB3" "d\xC5\xBA", U"\u0141\u00F3\u017A"}}},
    // One letter of three bytes is a sex field, which the page cannot hold.
    {"a sex the code page lacks", 1250, Record("Nagy,Eva,\xE4\xB8\xAD,01.05.1975g,12:00,Pecs,HU"),
     TextEncoding::Utf8, "Nagy", "Eva", "Pecs", "HU", "", '?', {{ChartField::Sex, "\xE4\xB8\xAD", U"\u4E2D"}}},
    {"a byte that is not UTF-8 after the mark", 1250,
     "\xEF\xBB\xBF" + Record("Ab\xFF" "c,Eva,F,01.05.1975g,12:00,Pecs,HU"), TextEncoding::Utf8WithMark, "Ab?c", "Eva",
     "Pecs", "HU", "", 'F', {{ChartField::Name, "Ab\xEF\xBF\xBD" "c", U"\uFFFD"}}},
    {"code-page bytes are taken as they are", 1250,
     Record("Kov\xE1" "cs,\xC9va,F,01.05.1975g,12:00,Gy\xF5r,HU"), TextEncoding::CodePage, "Kov\xE1" "cs",
     "\xC9va", "Gy\xF5r", "HU", "", 'F', {}},
};

TEST(Utf8Aaf, TextsComeIntoTheCodePageAndTheirLossesAreNoted)
{
    for (const TextCase &test : kTextCases) {
        SCOPED_TRACE(test.what);
        auto store = std::make_unique<AAF>();
        store->SetTextCodePage(test.code_page);
        ASSERT_TRUE(store->LoadFromBytes(test.file.data(), test.file.size()));
        EXPECT_EQ(store->text_encoding(), test.encoding);
        store->ParseRecord();
        EXPECT_STREQ(store->surname, test.surname);
        EXPECT_STREQ(store->forename, test.forename);
        EXPECT_STREQ(store->place, test.place);
        EXPECT_STREQ(store->country, test.country);
        EXPECT_STREQ(store->notes, test.notes);
        EXPECT_EQ(store->sex, test.sex);
        const std::vector<TextLoss> &losses = store->read_notes.text_losses;
        // Stops the test on a differing count, since the loop below uses one index for both
        // vectors. Comparing by position also pins the order of the losses: surname, forename,
        // then place.
        ASSERT_EQ(losses.size(), test.losses.size());
        for (size_t i = 0; i < losses.size(); ++i) {
            EXPECT_EQ(losses[i].field, test.losses[i].field);
            EXPECT_EQ(losses[i].original, test.losses[i].original);
            EXPECT_EQ(losses[i].letters, test.losses[i].letters);
        }
    }
}

// A UTF-8 file reads as its text put into the code page: record for record
// the chart of the same text in code page 1250, which Python's codecs write.
// The forename rule counts letters, so a two-byte letter after a comma is a
// sex field; a sex in lower case is read in upper case.
TEST(Utf8Aaf, ReadsAsItsTextInTheCodePage)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; Python's codecs write the code-page twin";
    const std::string script =
        "import sys\n"
        "lines = ['Smith,John,Doe,\u00ce,,31.07.0352g,12:00,P\u00e9cs,HU',\n"
        "         'T\u00f3th,Ildik\u00f3,f,07.03.1985g,14:30,Szeged,Magyarorsz\u00e1g',\n"
        "         'Nagy,P\u00e9ter,m,23.11.1970g,06:15,Gy\u0151r,HU', 'Flood,,e,10.07.1997g,06:00,\u0141\u00f3d\u017a,PL',\n"
        "         'Horv\u00e1th,Anna,\u00c9\u00e9,F,01.05.1975g,12:00,Pecs,HU',\n"
        "         'Kov\u00e1cs,\u00c9va,\u0150,M\u00e1ria,f,01.05.1975g,12:00,Pecs,HU']\n"
        "text = ''.join('#A93:' + line + '\\r\\n#B93:*,47N30,19E02,1he00,0\\r\\n\\r\\n' for line in lines)\n"
        "open(sys.argv[1], 'wb').write(text.encode('utf-8'))\n"
        "open(sys.argv[2], 'wb').write(text.encode('cp1250'))\n";
    const std::string utf8_path = (scratch.path() / "utf8.aaf").string();
    const std::string code_page_path = (scratch.path() / "cp1250.aaf").string();
    ASSERT_EQ(RunPython(script, {utf8_path, code_page_path}, scratch.path()), "");

    auto utf8 = std::make_unique<AAF>();
    auto code_page = std::make_unique<AAF>();
    utf8->SetTextCodePage(1250);
    ASSERT_TRUE(utf8->Load(utf8_path.c_str()));
    ASSERT_EQ(utf8->text_encoding(), TextEncoding::Utf8);
    ASSERT_TRUE(code_page->Load(code_page_path.c_str()));
    ASSERT_EQ(code_page->text_encoding(), TextEncoding::CodePage);
    int records = 0;
    // ParseRecord reads the record the store stands on and NextRecord moves on, so the first
    // record is parsed before any move. Both stores must report the end together; the assertion at
    // the bottom stops the loop before they could be compared out of step.
    for (bool more = true; more;) {
        SCOPED_TRACE("record " + std::to_string(++records));
        utf8->ParseRecord();
        code_page->ParseRecord();
        EXPECT_STREQ(utf8->surname, code_page->surname);
        EXPECT_STREQ(utf8->forename, code_page->forename);
        EXPECT_EQ(utf8->sex, code_page->sex);
        EXPECT_EQ(utf8->day, code_page->day);
        EXPECT_EQ(utf8->month, code_page->month);
        EXPECT_EQ(utf8->year, code_page->year);
        EXPECT_EQ(utf8->gregorian, code_page->gregorian);
        EXPECT_EQ(utf8->clock_time, code_page->clock_time);
        EXPECT_STREQ(utf8->place, code_page->place);
        EXPECT_STREQ(utf8->country, code_page->country);
        EXPECT_TRUE(utf8->read_notes.text_losses.empty());
        // The comparisons above would also hold if both stores erred alike, so some values are
        // pinned as literals. In the first record Doe has three letters and joins the forename,
        // then the lone U+00CE becomes the sex, CE in 1250.
        if (records == 1) {
            EXPECT_STREQ(utf8->forename, "John Doe");
            EXPECT_EQ(utf8->sex, '\xCE');
        }
        if (records == 2) {
            EXPECT_EQ(utf8->sex, 'F');
        }
        if (records == 5) {
            EXPECT_STREQ(utf8->forename, "Anna \xC9\xE9");
        }
        more = code_page->NextRecord();
        ASSERT_EQ(utf8->NextRecord(), more);
    }
    // Matches the six lines of the script; without it a loop that ended early in both stores would
    // pass.
    EXPECT_EQ(records, 6);
}

// The mark belongs to no record: the first starts right after it, and a
// store loaded after a UTF-8 file reads bytes again.
TEST(Utf8Aaf, TheMarkIsNoPartOfTheFirstRecord)
{
    auto store = std::make_unique<AAF>();
    const std::string marked = "\xEF\xBB\xBF" + Record("Nagy,Eva,F,01.05.1975g,12:00,Pecs,HU");
    ASSERT_TRUE(store->LoadFromBytes(marked.data(), marked.size()));
    // The text keeps the mark: its three bytes and the five of "#A93:" put the cursor on the N of
    // Nagy.
    EXPECT_EQ(store->cursor(), store->text() + 3 + 5);
    store->ParseRecord();
    EXPECT_STREQ(store->surname, "Nagy");

    // C3 A1 alone would pass for UTF-8, but the FF after it makes the whole file code page, so the
    // surname must keep both bytes unconverted. Loading into the same store shows that the
    // encoding is decided anew at each load.
    const std::string code_page = Record("Kov\xC3\xA1" "cs \xFF,Eva,F,01.05.1975g,12:00,Pecs,HU");
    ASSERT_TRUE(store->LoadFromBytes(code_page.data(), code_page.size()));
    EXPECT_EQ(store->text_encoding(), TextEncoding::CodePage);
    store->ParseRecord();
    EXPECT_STREQ(store->surname, "Kov\xC3\xA1" "cs \xFF");
}

// Fields are cut once their letters are in the code page, never before and
// never past their size.
TEST(Utf8Aaf, FieldsAreCutAfterTheirLettersComeIntoTheCodePage)
{
    // Three hundred letters take 600 bytes as U+0151 and 900 as U+4E2D, yet one byte each in the
    // code page. Were a field cut in UTF-8 first, kChartTextSize - 1 bytes would leave about half
    // as many letters of the surname and a third of the forename. The count of 300 must be at
    // least kChartTextSize - 1 for the fields to fill.
    std::string o_letters, lost_letters;
    for (int i = 0; i < 300; ++i) {
        o_letters += "\xC5\x91";
        lost_letters += "\xE4\xB8\xAD";
    }
    const std::string file = Record(o_letters + "," + lost_letters + ",F,01.05.1975g,12:00,Pecs,HU");
    auto store = std::make_unique<AAF>();
    ASSERT_TRUE(store->LoadFromBytes(file.data(), file.size()));
    store->ParseRecord();
    EXPECT_EQ(std::string(store->surname), std::string(kChartTextSize - 1, '\xF5'));
    EXPECT_EQ(std::string(store->forename), std::string(kChartTextSize - 1, '?'));
    // A field gives one loss however many letters it lost, and the loss keeps the field uncut: all
    // 900 bytes and all 300 letters.
    ASSERT_EQ(store->read_notes.text_losses.size(), 1u);
    EXPECT_EQ(store->read_notes.text_losses[0].original, lost_letters);
    EXPECT_EQ(store->read_notes.text_losses[0].letters, std::u32string(300, U'\u4E2D'));
}

// The lines of a UTF-8 store are composed from its texts in the code page,
// the same whether in chunks on two threads or record by record.
TEST(Utf8Aaf, LinesInChunksReadTheTextsAsTheStoreDoes)
{
    std::string file = "\xEF\xBB\xBF";
    for (int i = 0; i < 40; ++i)
        file += Record("Kov\xC3\xA1" "cs,\xC3\x89va,F,01.05.1975g,12:00,Gy\xC5\x91r,HU");
    auto store = std::make_unique<AAF>();
    ASSERT_TRUE(store->LoadFromBytes(file.data(), file.size()));
    for (const LineFormat *format : {&kCsvLines, &kNumLines}) {
        files::MemorySink in_chunks, one_by_one;
        // The last argument picks the way: 97 composes in chunks, 0 record by record. Fresh sinks
        // for each format keep the bytes of one out of the comparison of the next.
        ASSERT_TRUE(store->SaveLines(in_chunks, *format, 97));
        ASSERT_TRUE(store->SaveLines(one_by_one, *format, 0));
        EXPECT_EQ(in_chunks.bytes(), one_by_one.bytes());
        // Equal outputs could still both be empty or both in UTF-8; the byte E1 shows that the
        // text came through the code page.
        EXPECT_NE(one_by_one.bytes().find("Kov\xE1" "cs"), std::string::npos);
    }
}

}  // namespace
