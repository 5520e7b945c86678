#pragma once
// The one way an operation below the stores tells that it failed: a Result is
// either done or holds the reason, in the system's words where it gives any.
// The stores turn it into their bool and `last_error`.

#include <string>
#include <utility>

class Result {
public:
    // Done.
    Result() = default;
    static Result Failed(std::string reason)
    {
        Result result;
        result.failed_ = true;
        result.reason_ = std::move(reason);
        return result;
    }

    explicit operator bool() const { return !failed_; }
    const std::string &reason() const { return reason_; }

private:
    bool failed_ = false;
    std::string reason_;
};

// The texts of the failures the system has no words for, the same in every
// store, reader, export and front end: each is worded here only.
namespace failure_text {
constexpr const char kNoFileName[] = "No file name";
constexpr const char kNoCharts[] = "No charts to write";
constexpr const char kOutOfMemory[] = "Out of memory";
constexpr const char kFileTooLarge[] = "File too large";
constexpr const char kShortRead[] = "Short read";

// Why an input was passed over.
constexpr const char kNotAnAafDatabase[] = "not an AAF database";
constexpr const char kNotAQckDatabase[] = "not a QCK database";
constexpr const char kNotAMorinusChartFile[] = "not a Morinus chart file";
constexpr const char kNoChartFiles[] = "no chart files";
constexpr const char kUnknownExtension[] = "unknown extension";

// An input that could not be opened or read, with the system's reason.
inline std::string NotReadable(const std::string &system_reason)
{
    return "not readable: " + system_reason;
}
}  // namespace failure_text
