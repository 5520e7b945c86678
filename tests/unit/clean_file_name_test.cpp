#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "aaf.h"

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

TEST(CleanFileName, KeepsAtMost110Characters)
{
    const std::string long_name(120, 'x');
    EXPECT_EQ(CleanFileName(long_name), "X" + std::string(109, 'x'));
    // Dropped bytes do not count.
    EXPECT_EQ(CleanFileName(std::string(50, '-') + long_name).size(), 110u);
}

// Every byte from 0x80 up, between two letters: a letter of code page 1250
// becomes its plain letter, four bytes a space, every other byte vanishes.
TEST(CleanFileName, TransliteratesCodePage1250)
{
    const std::map<char, std::vector<int>> letters = {
        {'a', {0xA5, 0xB9, 0xC1, 0xC2, 0xC3, 0xC4, 0xE1, 0xE2, 0xE3, 0xE4}},
        {'c', {0xC6, 0xC7, 0xC8, 0xE6, 0xE7, 0xE8}},
        {'d', {0xCF, 0xD0, 0xEF, 0xF0}},
        {'e', {0xC9, 0xCA, 0xCB, 0xCC, 0xE9, 0xEA, 0xEB, 0xEC}},
        {'i', {0xCD, 0xCE, 0xED, 0xEE}},
        {'l', {0xA3, 0xB3, 0xBC, 0xBE, 0xC5, 0xE5}},
        {'n', {0xD1, 0xD2, 0xF1, 0xF2}},
        {'o', {0xD3, 0xD4, 0xD5, 0xD6, 0xF3, 0xF4, 0xF5, 0xF6}},
        {'r', {0xC0, 0xD8, 0xE0, 0xF8}},
        {'s', {0x8A, 0x8C, 0x9A, 0x9C, 0xAA, 0xBA}},
        {'t', {0x8D, 0x9D, 0xDE, 0xFE}},
        {'u', {0xD9, 0xDA, 0xDB, 0xDC, 0xF9, 0xFA, 0xFB, 0xFC}},
        {'y', {0xDD, 0xFD}},
        {'z', {0x8E, 0x8F, 0x9E, 0x9F, 0xAF, 0xBF}},
        {' ', {0x83, 0x88, 0x99, 0xB0}},
    };
    std::map<int, std::string> expected;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        expected[byte] = "Qq";
    for (const auto &[plain, bytes] : letters)
        for (int byte : bytes)
            expected[byte] = plain == ' ' ? std::string("Q Q") : std::string("Q") + plain + "q";

    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string name = std::string("q") + static_cast<char>(byte) + "q";
        EXPECT_EQ(CleanFileName(name), expected[byte]) << "byte 0x" << std::hex << byte;
    }
}

TEST(CleanFileName, LowersCapitalsInsideWords)
{
    EXPECT_EQ(CleanFileName("MCDONALD ANNE-MARIE"), "Mcdonald Annemarie");
    EXPECT_EQ(CleanFileName("\xC9VA"), "Eva");
}

}  // namespace
