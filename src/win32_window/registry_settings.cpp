#include "registry_settings.h"

#include "encodings.h"

std::optional<std::string> RegistrySettings::Read(const char *name) const
{
    const std::wstring value_name = WideFromUtf8(name);
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), value_name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, key_.c_str(), value_name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(),
                     &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the NUL that ends the text.
    text.resize(bytes / sizeof(wchar_t) > 0 ? bytes / sizeof(wchar_t) - 1 : 0);
    return Utf8FromWide(text);
}

// A value that cannot be written is not remembered; the window goes on.
void RegistrySettings::Write(const char *name, const std::string &value)
{
    const std::wstring text = WideFromUtf8(value);
    RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), WideFromUtf8(name).c_str(), REG_SZ, text.c_str(),
                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}
