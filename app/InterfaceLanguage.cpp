/*
 * Picks the interface language from the saved setting or the locale, and the code page that goes
 * with the language in force.
 */
#include "app/InterfaceLanguage.h"

#include "glossia/Glossia.h"
#include "platform/ResourceModule.h"

#include <cstdlib>

namespace qv {

int32_t LanguageOfLocale(const std::string& locale) {
    if (locale.rfind("zh", 0) != 0) return GlossiaEnglish;
    // Prefixes are compared, so "zh_TW.UTF-8" matches and the encoding plays no part.
    if (locale.rfind("zh_TW", 0) == 0 || locale.rfind("zh_HK", 0) == 0) return GlossiaTraditionalChinese;
    return GlossiaSimplifiedChinese;
}

std::string MessageLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}

int32_t ChooseInterfaceLanguage(std::optional<int32_t> setting, const std::string& locale) {
    // The range test needs the three language numbers to be consecutive; a stored 7 falls back to
    // the locale.
    if (setting && *setting >= GlossiaSimplifiedChinese && *setting <= GlossiaTraditionalChinese)
        return *setting;
    return LanguageOfLocale(locale);
}

CodePage InterfaceCodePage() {
    return ResourceLanguage() == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936;
}

} // namespace qv
