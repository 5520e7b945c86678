#include <array>
#include <cstdint>
#include <string>

#include "clean_file_name.h"
#include "encodings.h"

namespace {

constexpr size_t kMaximumStemLength = 110;
constexpr char kDropped = '\0';

// What each byte from 0x41 upward becomes in a file name: plain lower-case
// letters for the letters of the Central European code page 1250, a space for
// a few separators, kDropped for punctuation, symbols and letters with no
// plain form (ß, ×, ÷).
constexpr std::array<char, 256> MakeTransliteration()
{
    std::array<char, 256> table{};
    for (int byte = 0; byte < 0x41; ++byte)
        table[byte] = static_cast<char>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[byte] = LowerAscii(static_cast<char>(byte));
    for (int byte = 0x5B; byte <= 0x7F; ++byte)
        table[byte] = static_cast<char>(byte);
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        table[byte] = kDropped;

    struct Letter {
        char plain;
        std::array<uint8_t, 12> bytes;  // ends at the first 0
    };
    constexpr Letter kLetters[] = {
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
    for (const Letter &letter : kLetters)
        for (uint8_t byte : letter.bytes)
            if (byte != 0)
                table[byte] = letter.plain;
    return table;
}

constexpr std::array<char, 256> kTransliteration = MakeTransliteration();

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool KeptInFileName(char c)
{
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

// The names Windows keeps for its devices, which it refuses as file names
// in any letter case, with blanks after them and with any extension.
bool IsWindowsDeviceName(const std::string &stem)
{
    size_t length = stem.size();
    while (length > 0 && stem[length - 1] == ' ')
        --length;
    const std::string name = LowerAscii(stem.substr(0, length));
    for (const char *device : {"con", "prn", "aux", "nul"}) {
        if (name == device)
            return true;
    }
    return name.size() == 4 && (name.compare(0, 3, "com") == 0 || name.compare(0, 3, "lpt") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

}  // namespace

char PlainFormOf(unsigned char byte)
{
    return kTransliteration[byte];
}

std::string CleanFileName(const std::string &name)
{
    size_t length = name.size();
    while (length > 0 && static_cast<unsigned char>(name[length - 1]) <= 0x20)
        --length;

    std::string stem;
    bool word_start = true;
    for (size_t i = 0; i < length && stem.size() < kMaximumStemLength; ++i) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        char c;
        if (byte == '\r')
            c = ' ';
        else if (byte < 0x20 || byte == '~')
            continue;
        else
            c = kTransliteration[byte];
        if (!KeptInFileName(c))
            continue;
        stem += word_start ? UpperAscii(c) : LowerAscii(c);
        word_start = c == ' ';
    }
    // On every platform, so that a folder is written alike everywhere and
    // copied to Windows loses no chart.
    if (IsWindowsDeviceName(stem))
        stem += '_';
    return stem;
}
