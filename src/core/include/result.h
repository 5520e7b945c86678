#pragma once
// The one status of the program: a Result is either done or holds what
// failed, the reason in the system's words where it gives any (the words of
// user_texts.h otherwise), and the path of the file or folder concerned
// where one is. The stores turn it into their bool and `last_error`.

#include <string>
#include <utility>

#include "user_texts.h"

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

    // The same failure, naming the file or folder it concerns.
    Result About(std::string path) const
    {
        Result result = *this;
        result.path_ = std::move(path);
        return result;
    }

    explicit operator bool() const { return !failed_; }
    const std::string &reason() const { return reason_; }
    const std::string &path() const { return path_; }

private:
    bool failed_ = false;
    std::string reason_;
    std::string path_;
};
