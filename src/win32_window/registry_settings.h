#pragma once
// What the Win32 window remembers between sessions, in the registry under
// HKEY_CURRENT_USER, where the uninstaller finds the output folder too.

#include <windows.h>

#include <string>

#include "window_session.h"

// The program's own key; tests give one of their own.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Kelmora";

class RegistrySettings : public SettingsStore {
public:
    explicit RegistrySettings(const wchar_t *key) : key_(key) {}

    // Texts as REG_SZ values, UTF-16 in the registry.
    std::optional<std::string> Read(const char *name) const override;
    void Write(const char *name, const std::string &value) override;

private:
    std::wstring key_;
};
