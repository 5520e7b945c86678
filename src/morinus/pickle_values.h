#pragma once
// Python pickles of plain values, read one after another from a block of
// bytes, as Python's pickle.load does on one open file. Every protocol from 0
// to 5 is read, but only the opcodes of texts, byte strings, integers,
// booleans, floats and None, with the memo; anything else (lists, globals,
// objects) makes the pickle unreadable.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct PickleValue {
    enum class Kind { None, Boolean, Integer, Float, Unicode, Bytes };
    Kind kind = Kind::None;
    long long integer = 0;   // Boolean (0 or 1) and Integer
    double number = 0.0;     // Float
    // Unicode: its characters; Bytes: one element per byte, 0 to 255. Shared,
    // so that the memo and the stack copy no text.
    std::shared_ptr<const std::u32string> text;
};

class PickleReader {
public:
    PickleReader(const unsigned char *bytes, size_t size) : next_(bytes), end_(bytes + size) {}

    // Reads the next pickle up to its STOP. False when the bytes end before
    // it, or hold an opcode or argument that is not read here; integers
    // beyond 64 bits are among those.
    bool ReadValue(PickleValue &value);

private:
    bool ReadOpcode(unsigned char opcode);
    // One step per opcode family: each takes its argument and pushes its value.
    bool ReadProtocol();
    bool ReadFrame();
    bool ReadIntLine();
    bool ReadLongLine();
    bool ReadUnsignedInteger(size_t byte_count);
    bool ReadBinInt();
    bool ReadLong1();
    bool ReadFloatLine();
    bool ReadBinFloat();
    bool ReadRawUnicodeLine();
    bool ReadQuotedString();
    bool ReadUtf8(size_t length_size);
    bool ReadBytes(size_t length_size, unsigned long long longest = ~0ULL);
    bool TakeMemoIndexLine(unsigned long long &index);
    bool Take(size_t count, const unsigned char *&start);
    bool TakeLine(const unsigned char *&start, size_t &length);
    bool TakeLittleEndian(size_t count, unsigned long long &value);
    bool Push(PickleValue value);
    bool PushText(PickleValue::Kind kind, std::u32string text);
    bool Remember(unsigned long long index);
    bool Recall(unsigned long long index);

    const unsigned char *next_;
    const unsigned char *end_;
    std::vector<PickleValue> stack_;
    std::unordered_map<unsigned long long, PickleValue> memo_;
};
