#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "encodings.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

// Each page's 128 upper bytes against Python's own codecs, at test time: the
// character's code point, or 0 where the codec finds none.
TEST(CodePage, UpperHalvesMatchPythonsCodecs)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; the code page check needs it";
    const int code_pages[] = {1250, 1251, 1252, 1253, 1254, 1257};
    const std::string script =
        "for page in (1250, 1251, 1252, 1253, 1254, 1257):\n"
        "    for byte in range(0x80, 0x100):\n"
        "        try:\n"
        "            print(ord(bytes([byte]).decode('cp%d' % page)))\n"
        "        except UnicodeDecodeError:\n"
        "            print(0)\n";
    std::istringstream characters(RunPython(script, {}, scratch.path()));
    for (const int code_page : code_pages) {
        const UpperHalf *page = CodePageUpperHalf(code_page);
        ASSERT_NE(page, nullptr) << code_page;
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            long expected = -1;
            characters >> expected;
            EXPECT_EQ(static_cast<long>((*page)[byte - 0x80]), expected)
                << "code page " << code_page << ", byte 0x" << std::hex << byte;
        }
    }
}

TEST(CodePage, OtherPagesAreNotKnown)
{
    for (const int code_page : {0, 437, 850, 1255, 65001})
        EXPECT_EQ(CodePageUpperHalf(code_page), nullptr) << code_page;
}

// Bytes below 0x80 and bytes a page leaves undefined stand for U+00XX.
TEST(CodePage, CharacterOfAByte)
{
    const UpperHalf &central_european = *CodePageUpperHalf(1250);
    EXPECT_EQ(CharacterOf(central_european, 'A'), U'A');
    EXPECT_EQ(CharacterOf(central_european, 0xF5), U'\u0151');
    EXPECT_EQ(CharacterOf(central_european, 0x81), U'\u0081');
}

// Every byte of every page comes back from its character; characters that a
// page has no byte for are refused.
TEST(CodePage, ByteOfACharacterIsTheInverse)
{
    for (const int code_page : {1250, 1251, 1252, 1253, 1254, 1257}) {
        const UpperHalf &page = *CodePageUpperHalf(code_page);
        for (int byte = 0; byte <= 0xFF; ++byte)
            EXPECT_EQ(ByteOf(page, CharacterOf(page, static_cast<unsigned char>(byte))), byte)
                << "code page " << code_page << ", byte 0x" << std::hex << byte;
    }
    const UpperHalf &central_european = *CodePageUpperHalf(1250);
    EXPECT_EQ(ByteOf(central_european, U'\u00F5'), -1);   // õ: 0xF5 is ő here
    EXPECT_EQ(ByteOf(central_european, U'\u0416'), -1);   // Cyrillic Zhe
    EXPECT_EQ(ByteOf(central_european, U'\U0001F600'), -1);
}

}  // namespace
