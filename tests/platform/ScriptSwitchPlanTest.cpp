// The display switch's plan over a project's texts: the form they are taken
// from and into, each text converted only when it comes back byte for byte,
// and the way back kept for the next switch.
#include "platform/ScriptSwitchPlan.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
constexpr TextForm kGbkSimplified{kGbk, ChineseScript::Simplified};
constexpr TextForm kGbkTraditional{kGbk, ChineseScript::Traditional};
constexpr TextForm kBig5Traditional{kBig5, ChineseScript::Traditional};

std::vector<std::string> In(CodePage cp, std::initializer_list<const char*> utf8) {
    std::vector<std::string> texts;
    for (const char* text : utf8)
        texts.push_back(FromUtf8(text, cp));
    return texts;
}

std::vector<std::string> Applied(const ScriptSwitchPlan& plan, std::vector<std::string> texts) {
    for (std::string& text : texts)
        if (auto found = plan.replacements.find(text); found != plan.replacements.end()) text = found->second;
    return texts;
}

TEST(ScriptSwitchPlan, TheFormOfAProjectAndWhereASwitchTakesIt) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts;
        TextForm detected, target;
    };
    const Case cases[] = {
        {"a simplified project in the simplified interface", kGbk,
         In(kGbk, {"输送线启动", "温度", "马达转速", "LD X0"}), kGbkSimplified, kGbkTraditional},
        {"the same after one switch", kGbk, In(kGbk, {"輸送線啟動", "溫度", "馬達轉速"}), kGbkTraditional,
         kGbkSimplified},
        {"a traditional project in the simplified interface", kGbk,
         In(kBig5, {"主控程序", "開始按鈕", "溫度設定上限報警輸出"}), kBig5Traditional, kGbkSimplified},
        {"a simplified project in the traditional interface", kBig5,
         In(kGbk, {"输送线启动", "温度", "热继电器", "主控程序"}), kGbkSimplified, kBig5Traditional},
        {"a traditional project in the traditional interface", kBig5,
         In(kBig5, {"主控程序", "開始按鈕", "熱繼電器"}), kBig5Traditional,
         TextForm{kBig5, ChineseScript::Simplified}},
        {"no Chinese at all", kBig5, {"LD X0", "START"}, kBig5Traditional,
         TextForm{kBig5, ChineseScript::Simplified}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectTextForm(c.texts, c.system), c.detected) << c.what;
        EXPECT_EQ(SwitchTarget(c.detected, c.system), c.target) << c.what;
    }
}

// Two switches in a row give back every text byte for byte, whichever
// interface and whichever code page the project was written in.
TEST(ScriptSwitchPlan, TwoSwitchesGiveBackEveryText) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts;
    };
    const std::initializer_list<const char*> simplified = {
        "输入X0启动", "热继电器", "输送线启动", "温度", "马达转速", "温度设定上限报警输出", "后退", "後退",
        "后退後", "主控程序", "LD X0", ""};
    const std::initializer_list<const char*> traditional = {"主控程序", "開始按鈕", "溫度", "後退", "熱繼電器"};
    const Case cases[] = {
        {"simplified interface, its own project", kGbk, In(kGbk, simplified)},
        {"simplified interface, a traditional project", kGbk, In(kBig5, traditional)},
        {"traditional interface, its own project", kBig5, In(kBig5, traditional)},
        {"traditional interface, a simplified project", kBig5, In(kGbk, simplified)},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan first = PlanScriptSwitch(c.texts, c.system, nullptr);
        const std::vector<std::string> switched = Applied(first, c.texts);
        const ScriptSwitchPlan second = PlanScriptSwitch(switched, c.system, &first.memory);
        EXPECT_EQ(Applied(second, switched), c.texts) << c.what;
        EXPECT_EQ(second.leftTexts, 0u) << c.what;
        // A third switch does what the first did.
        const ScriptSwitchPlan third = PlanScriptSwitch(c.texts, c.system, &second.memory);
        EXPECT_EQ(Applied(third, c.texts), switched) << c.what;
    }
}

TEST(ScriptSwitchPlan, TheSameWordsInTheOtherScript) {
    const std::vector<std::string> texts = In(kGbk, {"输送线", "温度", "马达转速", "温度设定上限报警输出"});
    const ScriptSwitchPlan inTraditional = PlanScriptSwitch(texts, kBig5, nullptr);
    EXPECT_EQ(Applied(inTraditional, texts), In(kBig5, {"輸送線", "溫度", "馬達轉速", "溫度設定上限報警輸出"}));
    const ScriptSwitchPlan inSimplified = PlanScriptSwitch(texts, kGbk, nullptr);
    EXPECT_EQ(Applied(inSimplified, texts), In(kGbk, {"輸送線", "溫度", "馬達轉速", "溫度設定上限報警輸出"}));
    EXPECT_EQ(inTraditional.leftTexts + inSimplified.leftTexts, 0u);
}

// A simplified project opened in the traditional interface may hold texts
// that interface wrote (a print header): they read right already and stay.
TEST(ScriptSwitchPlan, TextsTheInterfaceWroteStay) {
    std::vector<std::string> texts = In(kGbk, {"输送线启动", "温度表", "急停"});
    texts.push_back(FromUtf8("第#頁：頁首", kBig5));
    const ScriptSwitchPlan plan = PlanScriptSwitch(texts, kBig5, nullptr);
    std::vector<std::string> expected = In(kBig5, {"輸送線啟動", "溫度表", "急停"});
    expected.push_back(texts.back());
    EXPECT_EQ(Applied(plan, texts), expected);
    EXPECT_EQ(plan.leftTexts, 0u);
}

// A text that could not come back exactly stays as it is, in every place it
// stands, and is counted.
TEST(ScriptSwitchPlan, ATextThatWouldNotComeBackIsLeftAndCounted) {
    // 936's one-byte euro sign takes two bytes in 950; 后後 comes back as 后后.
    const std::string euro = "\x80" + FromUtf8("温度", kGbk);
    const std::string mixed = FromUtf8("后退後", kGbk);
    const std::string plain = FromUtf8("温度", kGbk);
    const std::vector<std::string> texts = {euro, plain, euro, mixed};
    const ScriptSwitchPlan plan = PlanScriptSwitch(texts, kBig5, nullptr);
    EXPECT_EQ(plan.from, kGbkSimplified);
    EXPECT_EQ(Applied(plan, texts), (std::vector<std::string>{euro, FromUtf8("溫度", kBig5), euro, mixed}));
    EXPECT_EQ(plan.leftTexts, 3u);

    const ScriptSwitchPlan inOwnScript = PlanScriptSwitch({mixed, plain}, kGbk, nullptr);
    EXPECT_FALSE(inOwnScript.replacements.contains(mixed));
    EXPECT_EQ(inOwnScript.leftTexts, 1u);
}

// 后退 would become 後退, which the project already holds: neither could be
// told apart on the way back, so 后退 stays.
TEST(ScriptSwitchPlan, NoTwoTextsGetTheSameNewForm) {
    const std::vector<std::string> texts = In(kGbk, {"后退", "後退", "温度"});
    const ScriptSwitchPlan plan = PlanScriptSwitch(texts, kGbk, nullptr);
    EXPECT_EQ(Applied(plan, texts), In(kGbk, {"后退", "後退", "溫度"}));
    EXPECT_EQ(plan.leftTexts, 1u);
}

TEST(ScriptSwitchPlan, AConvertedTextKeepsItsByteLength) {
    const std::string slot = std::string(97, 'a') + FromUtf8("温", kGbk);
    const std::optional<std::string> converted = ConvertTextForm(slot, kGbkSimplified, kBig5Traditional);
    ASSERT_TRUE(converted);
    EXPECT_EQ(*converted, std::string(97, 'a') + FromUtf8("溫", kBig5));
    EXPECT_FALSE(ConvertTextForm(std::string("A\xFF", 2), kBig5Traditional, kGbkSimplified))
        << "no text of 950";
}

} // namespace
} // namespace qv
