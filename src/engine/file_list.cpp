#include "file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <locale>
#endif

namespace {

bool IsFolderSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

unsigned char FoldedLetter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'A' && byte <= 'Z') ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Alphabetical without regard to letter case; entries that differ only in
// case keep a fixed order, so equal entries always end up side by side.
bool ListedBefore(const std::string &left, const std::string &right)
{
    const size_t common = std::min(left.size(), right.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char a = FoldedLetter(left[i]);
        const unsigned char b = FoldedLetter(right[i]);
        if (a != b)
            return a < b;
    }
    if (left.size() != right.size())
        return left.size() < right.size();
    return left < right;
}

}  // namespace

std::string ListEntryForm(const std::string &path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    std::string entry = error ? path : absolute.lexically_normal().string();
#ifdef _WIN32
    // Windows file names ignore case; the list holds them as the system
    // lower-cases text in the user's character set, accented capitals included.
    const auto &letters = std::use_facet<std::ctype<char>>(std::locale(""));
    letters.tolower(entry.data(), entry.data() + entry.size());
#endif
    return entry;
}

void AddToFileList(std::vector<std::string> &list, const std::vector<std::string> &paths)
{
    for (const std::string &path : paths)
        list.push_back(ListEntryForm(path));
    std::sort(list.begin(), list.end(), ListedBefore);
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

std::string EntryFileName(const std::string &entry)
{
    size_t name_start = entry.size();
    while (name_start > 0 && !IsFolderSeparator(entry[name_start - 1]))
        --name_start;
    return entry.substr(name_start);
}

std::string EntryExtension(const std::string &entry)
{
    const size_t last_dot = entry.rfind('.');
    if (last_dot == std::string::npos)
        return std::string();
    for (size_t i = last_dot + 1; i < entry.size(); ++i) {
        if (IsFolderSeparator(entry[i]))
            return std::string();
    }
    return entry.substr(last_dot);
}
