#include "encodings.h"

#include <locale>
#include <stdexcept>

namespace {

// The user's locale, or the classic one where the environment names a locale
// the system lacks.
std::locale UserLocale()
{
    try {
        return std::locale("");
    } catch (const std::runtime_error &) {
        return std::locale::classic();
    }
}

}  // namespace

std::string LowerInUserCharacterSet(std::string text)
{
    // The facet lives as long as its locale does.
    const std::locale user_locale = UserLocale();
    const auto &letters = std::use_facet<std::ctype<char>>(user_locale);
    letters.tolower(text.data(), text.data() + text.size());
    return text;
}
