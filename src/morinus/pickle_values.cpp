/*
 * Turns a block of bytes into pickled plain values, one per call, by running each pickle as a
 * small stack machine. ReadValue fetches opcodes and hands them to ReadOpcode, which picks a step
 * that takes its argument from the input, decodes it with the free functions above the class code,
 * and pushes the result. The steps share one cursor, `next_`, besides the stack and the memo, so
 * an argument must be consumed whole before the next opcode is fetched. Failure travels as false
 * through chains of &&, which stop before anything is pushed; the cursor is not moved back.
 */
#include "pickle_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "encodings.h"

namespace {

// The opcodes read here, by their names in Python's pickletools.
enum Opcode : unsigned char {
    kStop = '.',
    kInt = 'I',
    kLong = 'L',
    kFloat = 'F',
    kUnicode = 'V',
    kString = 'S',
    kNone = 'N',
    kPut = 'p',
    kGet = 'g',
    kBinInt = 'J',
    kBinInt1 = 'K',
    kBinInt2 = 'M',
    kBinFloat = 'G',
    kBinUnicode = 'X',
    kBinString = 'T',
    kShortBinString = 'U',
    kBinBytes = 'B',
    kShortBinBytes = 'C',
    kBinPut = 'q',
    kLongBinPut = 'r',
    kBinGet = 'h',
    kLongBinGet = 'j',
    // Opcodes from here on lie above 0x7F, so the enum and the byte ReadValue fetches are both
    // unsigned; held in a signed char, 0x80 would be -128 and match no case.
    kProto = 0x80,
    kNewTrue = 0x88,
    kNewFalse = 0x89,
    kLong1 = 0x8a,
    kShortBinUnicode = 0x8c,
    kBinUnicode8 = 0x8d,
    kMemoize = 0x94,
    kFrame = 0x95,
};

constexpr int kHighestProtocol = 5;

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Accepts letters past "f" too, as 16 to 35, and gives 99 for any other character. Callers compare
// the result with their base, so one test refuses both a digit too large for the base and
// something that is no digit.
int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

// Adds one digit to a magnitude; false past what a 64-bit integer holds.
bool AddDigit(unsigned long long &magnitude, int base, int digit)
{
    constexpr unsigned long long kLimit = 1ULL << 63;   // the magnitude of INT64_MIN
    // Tested before multiplying, so the product can't wrap. In base 10 a magnitude of
    // 922337203685477580 still takes the digit 8, which gives exactly 2^63, but not 9, for which
    // the quotient drops to 922337203685477579.
    if (magnitude > (kLimit - static_cast<unsigned>(digit)) / static_cast<unsigned>(base))
        return false;
    magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    return true;
}

bool SignedValue(bool negative, unsigned long long magnitude, long long &value)
{
    constexpr unsigned long long kLimit = 1ULL << 63;
    // AddDigit lets 2^63 through whatever the sign, as it doesn't know it; that magnitude fits a
    // negative number only.
    if (!negative && magnitude == kLimit)
        return false;
    // The negation is done unsigned, where wrapping is defined: 5 becomes 2^64 - 5, which converts
    // to -5. Negating a signed value would overflow for 2^63.
    value = negative ? static_cast<long long>(0 - magnitude) : static_cast<long long>(magnitude);
    return true;
}

// C's strtol with base 0 over the whole text: spaces, a sign, then "0x" and
// hexadecimal, "0" and octal, or decimal digits.
bool ParseAsStrtol(std::string_view text, long long &value)
{
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    // The zero is not skipped here: it counts as the first octal digit, so that "0" alone has a
    // digit and reads as 0, while "010" reads as 8.
    if (at < text.size() && text[at] == '0') {
        base = 8;
        // The prefix counts only with a hexadecimal digit behind it. For "0x" or "0xg" the base
        // stays 8, the loop below stops at the "x", and the text is refused as not read to its
        // end.
        if (at + 2 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X') && DigitValue(text[at + 2]) < 16) {
            base = 16;
            at += 2;
        }
    }
    const size_t digits_start = at;
    unsigned long long magnitude = 0;
    for (; at < text.size() && DigitValue(text[at]) < base; ++at) {
        if (!AddDigit(magnitude, base, DigitValue(text[at])))
            return false;
    }
    // Unlike strtol itself, which stops at the first foreign character, this demands the whole
    // text: "12 " and "0o17" fail here and are left to ParseAsPythonInt.
    return at > digits_start && at == text.size() && SignedValue(negative, magnitude, value);
}

// Python's int(text, 0), or int(text, 10) without `base_from_prefix`: spaces
// around, a sign, a "0x", "0o" or "0b" prefix, and digits with single
// underscores between them; a decimal number starts with 0 only if it is 0.
bool ParseAsPythonInt(std::string_view text, bool base_from_prefix, long long &value)
{
    size_t at = 0;
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    size_t end = text.size();
    while (end > at && IsSpace(text[end - 1]))
        --end;
    bool negative = false;
    if (at < end && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    bool only_zeros = false;
    // A lone "0" has no character after it and skips this block, so it is read as an ordinary
    // decimal digit.
    if (base_from_prefix && at + 1 < end && text[at] == '0') {
        const char prefix = text[at + 1];
        base = prefix == 'x' || prefix == 'X' ? 16 : prefix == 'o' || prefix == 'O' ? 8 : prefix == 'b' || prefix == 'B' ? 2 : 10;
        if (base != 10) {
            at += 2;
            // One underscore may stand between prefix and digits, as in "0x_1f". The loop below
            // can't accept it, since no digit has come before.
            if (at < end && text[at] == '_')
                ++at;
        } else {
            // With no letter after the leading zero the number is decimal, and any nonzero digit
            // will refuse it: "00" is 0, "010" fails. Without `base_from_prefix` this stays false
            // and "010" is 10.
            only_zeros = true;
        }
    }
    unsigned long long magnitude = 0;
    bool digit_before = false;
    for (; at < end; ++at) {
        // An underscore that fails this test falls through to DigitValue, whose 99 refuses it. So
        // "1_000" is 1000, while "_1", "1__0" and "1_" fail.
        if (text[at] == '_' && digit_before && at + 1 < end && text[at + 1] != '_') {
            digit_before = false;
            continue;
        }
        const int digit = DigitValue(text[at]);
        if (digit >= base || (only_zeros && digit != 0) || !AddDigit(magnitude, base, digit))
            return false;
        digit_before = true;
    }
    // `digit_before` is false if the loop met no digit, which refuses an empty text, a bare sign
    // and a bare "0x".
    return digit_before && SignedValue(negative, magnitude, value);
}

// Python's float of a FLOAT line: no spaces, an optional sign; infinities and
// NaN are read (and refused later by whoever needs a finite number).
bool ParseFloat(std::string_view text, double &value)
{
    // from_chars takes a minus sign but no plus, so a plus is dropped first. In "+-1" it is kept,
    // since dropping it would let the text pass as -1.
    if (!text.empty() && text[0] == '+' && text.size() > 1 && text[1] != '-')
        text.remove_prefix(1);
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number followed by anything, even a space, is refused; from_chars alone would accept the
    // part before it.
    if (stop != end || text.empty())
        return false;
    // from_chars reports too large and too small with the same error and leaves `value` untouched,
    // so the exponent in the text has to decide: "1e-400" becomes 0.0 and "1e400" is refused.
    if (error == std::errc::result_out_of_range) {
        // Python reads a number too small for a double as 0; a too large one
        // is refused.
        const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
        if (!tiny)
            return false;
        value = 0.0;
        return true;
    }
    return error == std::errc();
}

// Reads exactly `count` digits, which the caller has checked are there. Eight digits just fill a
// char32_t, so `count` must not go beyond 8.
bool ParseHex(const unsigned char *digits, int count, char32_t &value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = DigitValue(static_cast<char>(digits[i]));
        if (digit >= 16)
            return false;
        value = value * 16 + static_cast<char32_t>(digit);
    }
    return true;
}

// Python's raw-unicode-escape decoding: every byte is the character U+00XX,
// except that a backslash which ends an odd run of backslashes and is
// followed by "u" or "U" starts an escape of four or eight hex digits.
bool DecodeRawUnicodeEscape(const unsigned char *bytes, size_t length, std::u32string &text)
{
    text.clear();
    text.reserve(length);
    size_t at = 0;
    while (at < length) {
        if (bytes[at] != '\\') {
            text.push_back(bytes[at++]);
            continue;
        }
        size_t run = 0;
        while (at + run < length && bytes[at + run] == '\\')
            ++run;
        const size_t after = at + run;
        const bool escape = run % 2 == 1 && after < length && (bytes[after] == 'u' || bytes[after] == 'U');
        // Backslashes are copied one for one, never halved; the last of an odd run is dropped
        // because it belongs to the escape. Three of them before "u0041" give two backslashes and
        // "A"; two give two backslashes and the plain text "u0041".
        text.append(escape ? run - 1 : run, U'\\');
        at = after;
        if (!escape)
            continue;
        const int digits = bytes[at] == 'u' ? 4 : 8;
        char32_t character = 0;
        // `at` stands on the "u" or "U", so the subtraction can't go below zero. The count is
        // checked before ParseHex, which has no bound of its own.
        if (length - at - 1 < static_cast<size_t>(digits) || !ParseHex(bytes + at + 1, digits, character) ||
            character > 0x10FFFF)
            return false;
        text.push_back(character);
        at += 1 + static_cast<size_t>(digits);
    }
    return true;
}

// Python's escape decoding of a quoted STRING argument: the escapes of a
// Python byte literal; a backslash before anything else stays.
bool DecodeStringEscapes(const unsigned char *bytes, size_t length, std::u32string &text)
{
    text.clear();
    size_t at = 0;
    while (at < length) {
        const unsigned char c = bytes[at++];
        if (c != '\\') {
            text.push_back(c);
            continue;
        }
        if (at == length)
            return false;   // a trailing backslash
        const unsigned char e = bytes[at++];
        switch (e) {
        case '\\': case '\'': case '"': text.push_back(e); break;
        case 'a': text.push_back(0x07); break;
        case 'b': text.push_back(0x08); break;
        case 'f': text.push_back(0x0C); break;
        case 'n': text.push_back(0x0A); break;
        case 'r': text.push_back(0x0D); break;
        case 't': text.push_back(0x09); break;
        case 'v': text.push_back(0x0B); break;
        case 'x': {
            char32_t value = 0;
            // Exactly two hexadecimal digits are needed: "\x41" gives 0x41, "\x4" at the end of
            // the text is refused.
            if (length - at < 2 || !ParseHex(bytes + at, 2, value))
                return false;
            text.push_back(value);
            at += 2;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = e - '0';
                // Takes up to three octal digits in all, so "\101" is 65 and "\1018" is 65
                // followed by the character "8".
                for (int more = 0; more < 2 && at < length && bytes[at] >= '0' && bytes[at] <= '7'; ++more)
                    value = value * 8 + (bytes[at++] - '0');
                // Three octal digits can reach 511; the mask keeps the element within 0 to 255, as
                // PickleValue promises for Bytes. "\777" becomes 255.
                text.push_back(value & 0xFF);
            } else {
                text.push_back('\\');
                text.push_back(e);
            }
        }
    }
    return true;
}

// UTF-8 as Python's pickle decodes it ("surrogatepass": encoded surrogates
// are characters too); anything else that is not well-formed is refused.
bool DecodeUtf8(const unsigned char *bytes, size_t length, std::u32string &text)
{
    text.clear();
    text.reserve(length);
    for (size_t at = 0; at < length;) {
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes + at, length - at, true);
        // Besides refusing the text, this guarantees progress: a sequence of length 0 would leave
        // `at` where it is and the loop would never end.
        if (sequence.length == 0)
            return false;
        text.push_back(sequence.character);
        at += sequence.length;
    }
    return true;
}

// A little-endian two's complement integer of any length (LONG1).
bool DecodeLong1(const unsigned char *bytes, size_t length, long long &value)
{
    // Zero is written with no bytes at all. The return also protects the sign test below, which
    // reads the last byte.
    if (length == 0) {
        value = 0;
        return true;
    }
    const bool negative = (bytes[length - 1] & 0x80) != 0;
    const unsigned char fill = negative ? 0xFF : 0x00;
    // Bytes past the eighth may only repeat the sign; any other content means the number needs
    // more than 64 bits.
    for (size_t i = 8; i < length; ++i) {
        if (bytes[i] != fill)
            return false;
    }
    const size_t used = length < 8 ? length : 8;
    // Bit 63 must agree with the sign as well. Seven bytes 00, then 80 and 00, is +2^63: the ninth
    // byte is plain fill, yet the low eight bytes alone would read as -2^63.
    if (length > 8 && ((bytes[7] & 0x80) != 0) != negative)
        return false;
    // Starting from all sign bits extends short numbers as the loop replaces the low bytes: the
    // single byte FE gives -2, while FE 00 gives 254.
    uint64_t bits = negative ? ~0ULL : 0;
    for (size_t i = 0; i < used; ++i) {
        bits &= ~(0xFFULL << (8 * i));
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    value = static_cast<long long>(bits);
    return true;
}

PickleValue IntegerValue(long long integer)
{
    PickleValue value;
    value.kind = PickleValue::Kind::Integer;
    value.integer = integer;
    return value;
}

PickleValue BooleanValue(bool truth)
{
    PickleValue value;
    value.kind = PickleValue::Kind::Boolean;
    value.integer = truth ? 1 : 0;
    return value;
}

// The view copies nothing and points into the input block, so it is good only as long as that
// block is.
std::string_view LineText(const unsigned char *start, size_t length)
{
    return std::string_view(reinterpret_cast<const char *>(start), length);
}

}  // namespace

bool PickleReader::ReadValue(PickleValue &value)
{
    // Each pickle starts with an empty stack and memo, so a GET can't reach a value of the pickle
    // before. The cursor is kept, which lets the next call go on right after the last STOP.
    stack_.clear();
    memo_.clear();
    while (next_ < end_) {
        const unsigned char opcode = *next_++;
        if (opcode == kStop) {
            if (stack_.empty())
                return false;
            // The top of the stack is the result, and values left beneath it are ignored. `value`
            // is assigned nowhere else, so a failed call leaves the caller's value as it was.
            value = std::move(stack_.back());
            return true;
        }
        if (!ReadOpcode(opcode))
            return false;
    }
    return false;
}

bool PickleReader::Take(size_t count, const unsigned char *&start)
{
    // Compares the count with what remains instead of adding it to the pointer, since an
    // eight-byte length from the input could carry the sum past the end of the address range.
    // Nothing is consumed on failure.
    if (static_cast<size_t>(end_ - next_) < count)
        return false;
    start = next_;
    next_ += count;
    return true;
}

// A protocol 0 argument: the bytes up to the next LF, which is passed over.
bool PickleReader::TakeLine(const unsigned char *&start, size_t &length)
{
    // An argument whose LF is absent is refused even if the input ends there, so the returned
    // length never includes bytes of an unfinished line.
    const void *line_end = std::memchr(next_, '\n', static_cast<size_t>(end_ - next_));
    if (!line_end)
        return false;
    start = next_;
    length = static_cast<size_t>(static_cast<const unsigned char *>(line_end) - next_);
    next_ += length + 1;
    return true;
}

bool PickleReader::TakeLittleEndian(size_t count, unsigned long long &value)
{
    const unsigned char *bytes = nullptr;
    if (!Take(count, bytes))
        return false;
    value = 0;
    // Goes from the last byte, the most significant, down to the first: 2C 01 gives 1, then 1 *
    // 256 + 44 = 300. `count` may be 8 at most, or the upper bytes would be shifted out.
    for (size_t i = count; i-- > 0;)
        value = (value << 8) | bytes[i];
    return true;
}

// Returns true in every case, so that a step can end its && chain with the push.
bool PickleReader::Push(PickleValue value)
{
    stack_.push_back(std::move(value));
    return true;
}

bool PickleReader::PushText(PickleValue::Kind kind, std::u32string text)
{
    PickleValue value;
    value.kind = kind;
    value.text = std::make_shared<const std::u32string>(std::move(text));
    return Push(std::move(value));
}

bool PickleReader::Remember(unsigned long long index)
{
    if (stack_.empty())
        return false;
    // The value stays on the stack and the memo gets a copy, whose text is shared. An index used
    // again takes the newer value.
    memo_[index] = stack_.back();
    return true;
}

bool PickleReader::Recall(unsigned long long index)
{
    const auto found = memo_.find(index);
    // An index that was never stored makes the pickle unreadable.
    return found != memo_.end() && Push(found->second);
}

bool PickleReader::ReadOpcode(unsigned char opcode)
{
    unsigned long long memo_index = 0;
    switch (opcode) {
    case kProto: return ReadProtocol();
    case kFrame: return ReadFrame();
    case kNone: return Push(PickleValue());
    case kNewTrue: return Push(BooleanValue(true));
    case kNewFalse: return Push(BooleanValue(false));
    case kInt: return ReadIntLine();
    case kLong: return ReadLongLine();
    case kBinInt1: return ReadUnsignedInteger(1);
    case kBinInt2: return ReadUnsignedInteger(2);
    case kBinInt: return ReadBinInt();
    case kLong1: return ReadLong1();
    case kFloat: return ReadFloatLine();
    case kBinFloat: return ReadBinFloat();
    case kUnicode: return ReadRawUnicodeLine();
    case kString: return ReadQuotedString();
    case kShortBinUnicode: return ReadUtf8(1);
    case kBinUnicode: return ReadUtf8(4);
    case kBinUnicode8: return ReadUtf8(8);
    // Old strings and bytes objects both become Kind::Bytes; the caller can't tell which opcode a
    // value came from.
    case kShortBinString:
    case kShortBinBytes: return ReadBytes(1);
    case kBinBytes: return ReadBytes(4);
    // Its four-byte length is signed.
    case kBinString: return ReadBytes(4, INT32_MAX);
    case kPut: return TakeMemoIndexLine(memo_index) && Remember(memo_index);
    case kGet: return TakeMemoIndexLine(memo_index) && Recall(memo_index);
    case kBinPut: return TakeLittleEndian(1, memo_index) && Remember(memo_index);
    case kLongBinPut: return TakeLittleEndian(4, memo_index) && Remember(memo_index);
    case kBinGet: return TakeLittleEndian(1, memo_index) && Recall(memo_index);
    case kLongBinGet: return TakeLittleEndian(4, memo_index) && Recall(memo_index);
    // The index is the number of entries already in the memo, taken before the new one goes in:
    // the first MEMOIZE stores under 0, the next under 1.
    case kMemoize: return Remember(memo_.size());
    // An unknown opcode can't be skipped, as the length of its argument is unknown too.
    default: return false;
    }
}

bool PickleReader::ReadProtocol()
{
    const unsigned char *version = nullptr;
    // The version is checked and then dropped: it pushes nothing, and later opcodes are accepted
    // whatever version was announced.
    return Take(1, version) && *version <= kHighestProtocol;
}

// Only the frame's length is checked: its bytes are read as any others.
bool PickleReader::ReadFrame()
{
    unsigned long long length = 0;
    // The eight length bytes are consumed by the first operand, so the second compares with what
    // follows them. The order of the two matters.
    return TakeLittleEndian(8, length) && length <= static_cast<unsigned long long>(end_ - next_);
}

bool PickleReader::ReadIntLine()
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    long long integer = 0;
    if (!TakeLine(start, length))
        return false;
    // The strtol reading goes first and wins where the two differ: "010" is 8 here, though
    // ParseAsPythonInt would refuse it. The fallback below adds forms such as "0o17", "1_000" and
    // "12 ".
    if (ParseAsStrtol(LineText(start, length), integer)) {
        // Two characters that read as 0 or 1 ("00", "01") are a boolean.
        if (length == 2 && (integer == 0 || integer == 1))
            return Push(BooleanValue(integer == 1));
        return Push(IntegerValue(integer));
    }
    return ParseAsPythonInt(LineText(start, length), true, integer) && Push(IntegerValue(integer));
}

// Protocol 0 writes a long with a trailing "L".
bool PickleReader::ReadLongLine()
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    long long integer = 0;
    if (!TakeLine(start, length))
        return false;
    // The "L" has to go before parsing, because it is no digit in any base used. "12L" and "12"
    // both give 12; a bare "L" leaves an empty text, which is refused.
    if (length > 0 && start[length - 1] == 'L')
        --length;
    return ParseAsPythonInt(LineText(start, length), true, integer) && Push(IntegerValue(integer));
}

bool PickleReader::ReadUnsignedInteger(size_t byte_count)
{
    unsigned long long number = 0;
    return TakeLittleEndian(byte_count, number) && Push(IntegerValue(static_cast<long long>(number)));
}

bool PickleReader::ReadBinInt()
{
    unsigned long long number = 0;
    // Narrowing to 32 bits before widening is what restores the sign: FE FF FF FF is taken as
    // 4294967294 and becomes -2. Converted directly it would stay positive.
    return TakeLittleEndian(4, number) &&
           Push(IntegerValue(static_cast<int32_t>(static_cast<uint32_t>(number))));
}

bool PickleReader::ReadLong1()
{
    unsigned long long length = 0;
    const unsigned char *start = nullptr;
    long long integer = 0;
    return TakeLittleEndian(1, length) && Take(length, start) && DecodeLong1(start, length, integer) &&
           Push(IntegerValue(integer));
}

bool PickleReader::ReadFloatLine()
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    PickleValue value;
    value.kind = PickleValue::Kind::Float;
    return TakeLine(start, length) && ParseFloat(LineText(start, length), value.number) && Push(value);
}

// Eight bytes of an IEEE double, most significant first.
bool PickleReader::ReadBinFloat()
{
    const unsigned char *start = nullptr;
    if (!Take(8, start))
        return false;
    uint64_t bits = 0;
    // Built with shifts, the pattern does not depend on the byte order of the machine; the memcpy
    // below then reinterprets it as a double without converting. 3F F0 and six zero bytes give
    // 1.0.
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | start[i];
    PickleValue value;
    value.kind = PickleValue::Kind::Float;
    std::memcpy(&value.number, &bits, sizeof bits);
    return Push(value);
}

bool PickleReader::ReadRawUnicodeLine()
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    std::u32string text;
    return TakeLine(start, length) && DecodeRawUnicodeEscape(start, length, text) &&
           PushText(PickleValue::Kind::Unicode, std::move(text));
}

// The argument is quoted as Python's repr quotes it, with its escapes.
bool PickleReader::ReadQuotedString()
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    // The length test comes before the quotes are looked at: an empty line has no first byte, and
    // a lone quote would match itself as both opening and closing.
    if (!TakeLine(start, length) || length < 2 || start[0] != start[length - 1] ||
        (start[0] != '\'' && start[0] != '"'))
        return false;
    std::u32string text;
    return DecodeStringEscapes(start + 1, length - 2, text) && PushText(PickleValue::Kind::Bytes, std::move(text));
}

// UTF-8 text after its length of `length_size` bytes.
bool PickleReader::ReadUtf8(size_t length_size)
{
    unsigned long long length = 0;
    const unsigned char *start = nullptr;
    std::u32string text;
    return TakeLittleEndian(length_size, length) && Take(length, start) && DecodeUtf8(start, length, text) &&
           PushText(PickleValue::Kind::Unicode, std::move(text));
}

// Bytes after their length of `length_size` bytes; a length above `longest`
// is refused.
bool PickleReader::ReadBytes(size_t length_size, unsigned long long longest)
{
    unsigned long long length = 0;
    const unsigned char *start = nullptr;
    if (!TakeLittleEndian(length_size, length) || length > longest || !Take(length, start))
        return false;
    // Widens each byte to one char32_t with no decoding, so byte E9 is stored as 0xE9.
    return PushText(PickleValue::Kind::Bytes, std::u32string(start, start + length));
}

// The memo index of PUT and GET: a decimal number on a line of its own.
bool PickleReader::TakeMemoIndexLine(unsigned long long &index)
{
    const unsigned char *start = nullptr;
    size_t length = 0;
    long long value = 0;
    // Read as strict decimal, so "007" is index 7 and "0x7" is refused. The sign is tested before
    // the cast below, which would turn -1 into a huge but valid index.
    if (!TakeLine(start, length) || !ParseAsPythonInt(LineText(start, length), false, value) || value < 0)
        return false;
    index = static_cast<unsigned long long>(value);
    return true;
}
