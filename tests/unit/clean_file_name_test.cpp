#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "clean_file_name.h"
#include "run_program.h"
#include "scratch_folder.h"

namespace {

struct StemCase {
    std::string name;
    std::string stem;
};

TEST(CleanFileName, MakesCapitalisedAsciiStems)
{
    const StemCase cases[] = {
        // Kovács Éva Mária in code page 1250.
        {"Kov\xE1" "cs \xC9va M\xE1ria", "Kovacs Eva Maria"},
        {"o'brien-SMITH jr.", "Obriensmith Jr"},
        {" Anna", " Anna"},
        {"Doe ", "Doe"},
        {"Doe \t\r\n ", "Doe"},
        {"  ", ""},
        {"", ""},
        // Only trailing bytes are removed: spaces between dropped letters stay.
        {"\"...\" !!", " "},
        {"!!! ???", " "},
        {" - ", " "},
        {"- -", " "},
        {"a  b", "A  B"},
        {"ab_cd ef", "Ab_cd Ef"},
        {"a\rb", "A B"},
        {"a\tb~c", "Abc"},
        {"~x", "X"},
        {"12 main st", "12 Main St"},
        {"\xDF" "x", "X"},     // ß has no plain form and is dropped
        {"a\x99" "b", "A B"},  // ™ separates words
    };
    for (const StemCase &c : cases)
        EXPECT_EQ(CleanFileName(c.name), c.stem) << '"' << c.name << '"';
}

// Windows refuses its device names as file names, in any case, with blanks
// after them and with any extension; such stems are made other names.
TEST(CleanFileName, DeviceNamesOfWindowsGetAnUnderscore)
{
    const StemCase cases[] = {
        {"con", "Con_"},
        {"CON", "Con_"},
        {"Prn", "Prn_"},
        {"aux.", "Aux_"},
        {"nul !", "Nul _"},
        {"nul  !!", "Nul  _"},
        {"com1", "Com1_"},
        {"COM9", "Com9_"},
        {"lpt1", "Lpt1_"},
        {"Lpt9", "Lpt9_"},
        // Not device names.
        {"com0", "Com0"},
        {"com10", "Com10"},
        {"lpt", "Lpt"},
        {"console", "Console"},
        {"con nul", "Con Nul"},
        {" con", " Con"},
        {"nu-l", "Nul_"},
    };
    for (const StemCase &c : cases)
        EXPECT_EQ(CleanFileName(c.name), c.stem) << '"' << c.name << '"';
}

TEST(CleanFileName, KeepsAtMost110Characters)
{
    const std::string long_name(120, 'x');
    EXPECT_EQ(CleanFileName(long_name), "X" + std::string(109, 'x'));
    // Dropped bytes do not count.
    EXPECT_EQ(CleanFileName(std::string(50, '-') + long_name).size(), 110u);
}

// Every byte from 0x80 up, between two letters. Python's cp1250 codec and
// Unicode names decide: a byte whose character is named "LATIN ... LETTER X
// WITH ..." becomes the plain letter x; the four separators of the format
// (two bytes the code page leaves undefined, ™ and °) become a space; every
// other byte vanishes.
TEST(CleanFileName, TransliteratesCodePage1250)
{
    ScratchFolder scratch;
    if (!PythonAvailable(scratch.path()))
        GTEST_SKIP() << "python3 is not installed; the code page check needs it";
    const std::string script =
        "import re, unicodedata\n"
        "for byte in range(0x80, 0x100):\n"
        "    try:\n"
        "        name = unicodedata.name(bytes([byte]).decode('cp1250'), '')\n"
        "    except UnicodeDecodeError:\n"
        "        name = ''\n"
        "    letter = re.match(r'LATIN (CAPITAL|SMALL) LETTER ([A-Z]) WITH ', name)\n"
        "    print(letter.group(2).lower() if letter else '-', end='')\n";
    const std::string plain = RunPython(script, {}, scratch.path());
    ASSERT_EQ(plain.size(), 128u) << plain;
    const int separators[] = {0x83, 0x88, 0x99, 0xB0};

    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        std::string expected = "Qq";
        if (std::find(std::begin(separators), std::end(separators), byte) != std::end(separators))
            expected = "Q Q";
        else if (plain[static_cast<size_t>(byte - 0x80)] != '-')
            expected = std::string("Q") + plain[static_cast<size_t>(byte - 0x80)] + "q";
        const std::string name = std::string("q") + static_cast<char>(byte) + "q";
        EXPECT_EQ(CleanFileName(name), expected) << "byte 0x" << std::hex << byte;
    }
}

TEST(CleanFileName, LowersCapitalsInsideWords)
{
    EXPECT_EQ(CleanFileName("MCDONALD ANNE-MARIE"), "Mcdonald Annemarie");
    EXPECT_EQ(CleanFileName("\xC9VA"), "Eva");
}

}  // namespace
