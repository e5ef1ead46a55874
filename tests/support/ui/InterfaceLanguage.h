#pragma once
// Windows shown in each interface language, as the program shows them when
// started in it: the resource library's language and the system code page
// switch together, for the life of the scope.
#include "glossia/Glossia.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

#include <cstdint>
#include <utility>

class QWidget;

namespace qv::test {

struct InterfaceLanguage {
    int32_t language;
    const char* name; // for screenshot file names
};
inline constexpr InterfaceLanguage kInterfaceLanguages[] = {
    {GlossiaSimplifiedChinese, "zh_CN"}, {GlossiaEnglish, "en"}, {GlossiaTraditionalChinese, "zh_TW"}};

class InterfaceLanguageScope {
public:
    explicit InterfaceLanguageScope(int32_t language) { Select(language); }
    ~InterfaceLanguageScope() { Select(GlossiaSimplifiedChinese); }
    InterfaceLanguageScope(const InterfaceLanguageScope&) = delete;
    InterfaceLanguageScope& operator=(const InterfaceLanguageScope&) = delete;

private:
    static void Select(int32_t language) {
        using SetLanguageFn = int32_t (*)(int32_t);
        if (auto set = reinterpret_cast<SetLanguageFn>(ResourceSymbol("GlossiaSetLanguage"))) set(language);
        SetSystemCodePage(language == GlossiaTraditionalChinese ? CodePage::Big5_950 : CodePage::Gbk936);
    }
};

// Checks a shown window as a person would look at it: every visible button,
// check box, radio button, group box and label that the dialog numbers has a
// text, is at least as large as its text needs (nothing cut off), and does
// not overlap a visible sibling.
void ExpectTextsFitWithoutOverlap(const QWidget& window);

} // namespace qv::test
