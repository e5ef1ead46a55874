#pragma once
// The interface language the program starts in: the one chosen in the
// program's settings when there is one, else the one of the system locale.
#include "platform/CodePage.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

// The settings entry that holds the choice (0 simplified Chinese, 1 English,
// 2 traditional Chinese), in the section of the same name.
inline constexpr const char* kLanguageSection = "Settings";
inline constexpr const char* kLanguageEntry = "Language";

// The language of a locale name as LANG and LC_* give it ("zh_TW.UTF-8"):
// zh_TW and zh_HK traditional Chinese, any other zh simplified Chinese,
// anything else (an empty name, C, POSIX included) English.
int32_t LanguageOfLocale(const std::string& locale);

// The locale the user's messages follow: LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty.
std::string MessageLocale();

// The language to start in: the setting when it names one of the three,
// else the locale's.
int32_t ChooseInterfaceLanguage(std::optional<int32_t> setting, const std::string& locale);

// The code page of the interface language in force (the resource library's):
// 950 for traditional Chinese, else 936. A new project's texts are written
// in it, and byte rules measure in it while no project is open.
CodePage InterfaceCodePage();

} // namespace qv
