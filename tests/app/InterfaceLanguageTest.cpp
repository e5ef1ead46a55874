/*
 * Checks how the interface language is chosen. A number from the settings decides if it names a
 * language; otherwise the locale name does, through the same mapping as LanguageOfLocale.
 * MessageLocale takes that name from the environment, so the last test changes variables of the
 * whole process and puts them back.
 */
#include "app/InterfaceLanguage.h"

#include "glossia/Glossia.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qv {
namespace {

TEST(InterfaceLanguage, TheLocaleChoosesWhenTheSettingsDoNot) {
    // Plain "zh" counts as simplified, the regions TW and HK as traditional, and names outside
    // Chinese, even an empty one, give English. The encoding after the dot has no influence.
    const struct {
        const char* locale;
        int32_t language;
    } cases[] = {
        {"zh_CN.UTF-8", GlossiaSimplifiedChinese}, {"zh_SG", GlossiaSimplifiedChinese},
        {"zh", GlossiaSimplifiedChinese},          {"zh_TW.UTF-8", GlossiaTraditionalChinese},
        {"zh_HK.Big5", GlossiaTraditionalChinese}, {"en_US.UTF-8", GlossiaEnglish},
        {"de_DE", GlossiaEnglish},                 {"C", GlossiaEnglish},
        {"POSIX", GlossiaEnglish},                 {"", GlossiaEnglish},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(ChooseInterfaceLanguage(std::nullopt, c.locale), c.language) << c.locale;
    }
}

TEST(InterfaceLanguage, TheSettingWinsWhenItNamesALanguage) {
    EXPECT_EQ(ChooseInterfaceLanguage(GlossiaEnglish, "zh_CN.UTF-8"), GlossiaEnglish);
    EXPECT_EQ(ChooseInterfaceLanguage(GlossiaTraditionalChinese, "en_US"), GlossiaTraditionalChinese);
    EXPECT_EQ(ChooseInterfaceLanguage(GlossiaSimplifiedChinese, "en_US"), GlossiaSimplifiedChinese);
    // A number that names no language falls back to the locale.
    EXPECT_EQ(ChooseInterfaceLanguage(7, "zh_TW"), GlossiaTraditionalChinese);
    EXPECT_EQ(ChooseInterfaceLanguage(-3, "en_GB"), GlossiaEnglish);
}

TEST(InterfaceLanguage, MessagesFollowLcAllThenLcMessagesThenLang) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // The values are copied because a later setenv may invalidate the pointer from getenv. The
    // flags tell an unset variable from one set to an empty string.
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        if (v) saved[i] = v;
    }
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_MESSAGES", "zh_TW.UTF-8", 1);
    // An empty LC_ALL counts as unset, so LC_MESSAGES decides here.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(MessageLocale(), "zh_TW.UTF-8");
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(MessageLocale(), "zh_CN.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(MessageLocale(), "en_US.UTF-8");
    // Reached even after a mismatch above, since EXPECT_EQ does not leave the test; an ASSERT
    // there would skip the restoring.
    for (int i = 0; i < 3; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

} // namespace
} // namespace qv
