#pragma once
// Where a save's bytes go: a file replaced whole on Commit (SafeOutputFile in
// file_layer.h), or memory, for tests and fuzz targets that compose outputs
// without a file.

#include <cstddef>
#include <string>

namespace files {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not be taken; error() then says why.
    virtual bool Write(const void *data, size_t count) = 0;
    // Ends the output: the bytes written stand as its whole content.
    virtual bool Commit() = 0;
    virtual const std::string &error() const = 0;
};

// Keeps the bytes of one output; never fails.
class MemorySink final : public ByteSink {
public:
    bool Write(const void *data, size_t count) override
    {
        bytes_.append(static_cast<const char *>(data), count);
        return true;
    }
    bool Commit() override
    {
        committed_ = true;
        return true;
    }
    const std::string &error() const override { return error_; }

    const std::string &bytes() const { return bytes_; }
    bool committed() const { return committed_; }
    // Ready for the next output.
    void Clear()
    {
        bytes_.clear();
        committed_ = false;
    }

private:
    std::string bytes_;
    bool committed_ = false;
    std::string error_;   // stays empty
};

}  // namespace files
