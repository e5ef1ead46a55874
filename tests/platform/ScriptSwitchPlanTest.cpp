// The code page and script of texts read from a file that does not name
// them, the question asked where they do not tell, and the display switch's
// plan: every text into the other script and the project into the other
// code page, and the way back for every text left unchanged in its place.
#include "platform/ScriptSwitchPlan.h"

#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

constexpr CodePage kGbk = CodePage::Gbk936, kBig5 = CodePage::Big5_950;
constexpr TextForm kGbkSimplified{kGbk, ChineseScript::Simplified};
constexpr TextForm kGbkTraditional{kGbk, ChineseScript::Traditional};
constexpr TextForm kBig5Traditional{kBig5, ChineseScript::Traditional};

// The texts as a file of code page cp holds them.
std::vector<std::string> In(CodePage cp, std::initializer_list<const char*> utf8) {
    std::vector<std::string> texts;
    for (const char* text : utf8)
        texts.push_back(FromUtf8(text, cp));
    return texts;
}

// The texts, each in a place of its own, as device comments stand (of one
// kind, each with its own owner, numbered from 1).
PlacedTexts InPlaces(const std::vector<std::string>& texts) {
    PlacedTexts placed{{}, texts};
    for (size_t i = 0; i < texts.size(); ++i)
        placed.places.push_back({1, int64_t(i) + 1});
    return placed;
}

TEST(ScriptSwitchPlan, TheFormOfTextsReadFromAFile) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts;
        std::optional<TextForm> detected;
    };
    const Case cases[] = {
        {"a simplified project in the simplified interface", kGbk,
         In(kGbk, {"输送线启动", "温度", "马达转速", "LD X0"}), kGbkSimplified},
        {"the same in traditional characters", kGbk, In(kGbk, {"輸送線啟動", "溫度", "馬達轉速"}),
         kGbkTraditional},
        {"a traditional project in the simplified interface", kGbk,
         In(kBig5, {"主控程序", "開始按鈕", "溫度設定上限報警輸出"}), kBig5Traditional},
        {"a simplified project in the traditional interface", kBig5,
         In(kGbk, {"输送线启动", "温度", "热继电器", "主控程序"}), kGbkSimplified},
        {"a traditional project in the traditional interface", kBig5,
         In(kBig5, {"主控程序", "開始按鈕", "熱繼電器"}), kBig5Traditional},
        {"no Chinese at all", kBig5, {"LD X0", "START"}, kBig5Traditional},
        // 936's rows of signs and kana are Big5's common characters: the
        // texts read as well in both code pages.
        {"signs and kana in the simplified interface", kGbk,
         In(kGbk, {"ΔT", "μs", "Ω", "100Ω", "R=10kΩ", "10μs", "φ50孔", "モータ", "Жук", "ā"}), std::nullopt},
        {"traditional characters in 936 beside simplified ones", kGbk,
         In(kGbk, {"網路設定", "舊資料", "與", "干部", "面"}), kGbkTraditional},
        {"one character that reads better in Big5", kGbk, {std::string("\xB6\x7D", 2)}, std::nullopt},
        // Big5 lacks the simplified forms of most of its words: they are
        // traditional all the same, and one word written alike in both
        // scripts does not outweigh them.
        {"台北 among traditional words in the simplified interface", kGbk,
         In(kBig5, {"準備", "電腦", "顯示", "停止", "手動", "台北", "輸送帶馬達"}), kBig5Traditional},
        // A text cut off in the middle of a character is no text of either
        // code page: it weighs nothing, however well its other characters
        // read in the other one.
        {"simplified texts beside a text cut off, whose other bytes read as Big5", kBig5,
         [] {
             std::vector<std::string> texts = In(kGbk, {"输送线启动", "温度", "热继电器", "主控程序"});
             texts.push_back(FromUtf8("開始按鈕輸送帶馬達溫度設定上限報警輸出", kBig5) + "\xE0");
             return texts;
         }(),
         kGbkSimplified},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DetectTextForm(c.texts, c.system), c.detected) << c.what;
}

// Projects of one, two and a few texts of either code page, alone, beside
// ASCII texts or of signs only, in both interfaces: the texts decide their
// code page only by a clear weight, never the wrong one; where they do not,
// the question names a few of them that read otherwise in the two.
TEST(ScriptSwitchPlan, TheCodePageIsDecidedByTheTextsOrAsked) {
    struct Case {
        const char* what;
        CodePage system, written;
        std::initializer_list<const char*> texts;
        bool asks;
    };
    const Case cases[] = {
        {"one traditional text", kGbk, kBig5, {"馬達轉速"}, true},
        {"one traditional text beside ASCII", kGbk, kBig5, {"LD X0", "馬達轉速", "START"}, true},
        {"two characters and ASCII", kGbk, kBig5, {"電機", "LD X0"}, true},
        {"a few traditional texts", kGbk, kBig5, {"主控程序", "開始按鈕", "溫度設定上限報警輸出"}, false},
        {"one short text of its own", kGbk, kGbk, {"基本设定"}, true},
        {"one longer text of its own", kGbk, kGbk, {"输送线启动"}, false},
        {"two short texts of its own", kGbk, kGbk, {"温度", "急停"}, true},
        {"signs of its own", kGbk, kGbk, {"Ω", "μs", "Φ", "γ"}, true},
        {"one simplified text", kBig5, kGbk, {"基本设定"}, true},
        {"one simplified text beside ASCII", kBig5, kGbk, {"输送线启动", "LD X0"}, false},
        {"two short simplified texts", kBig5, kGbk, {"温度", "准备"}, true},
        {"signs of the simplified interface", kBig5, kGbk, {"Ω", "μs", "Φ", "γ"}, true},
        {"one character of its own", kBig5, kBig5, {"後"}, true},
        {"one text of its own", kBig5, kBig5, {"臺北"}, false},
        {"one longer text of its own", kBig5, kBig5, {"主控程序", "X0"}, false},
        {"two texts of its own", kBig5, kBig5, {"臺北", "後面"}, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> texts = In(c.written, c.texts);
        const std::optional<TextForm> detected = DetectTextForm(texts, c.system);
        EXPECT_EQ(!detected, c.asks) << c.what;
        if (detected) {
            EXPECT_EQ(detected->codePage, c.written) << c.what;
            continue;
        }
        // A few texts of the file, each once and reading otherwise in the
        // other code page.
        const CodePageQuestion question = CodePageQuestionOf(texts, 7);
        EXPECT_EQ(question.source, 7) << c.what;
        EXPECT_FALSE(question.texts.empty()) << c.what;
        EXPECT_LE(question.texts.size(), 3u) << c.what;
        for (const std::string& text : question.texts) {
            EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << c.what;
            EXPECT_NE(DecodeText(text, kGbk), DecodeText(text, kBig5)) << c.what;
        }
    }
}

// Every text goes into the other script with Taiwan's words, and the
// project into the other code page: from GBK into Big5, from Big5 into GBK.
// ASCII and a text that no conversion changes stay as they are.
TEST(ScriptSwitchPlan, EveryTextGoesIntoTheOtherScriptAndCodePage) {
    struct Case {
        const char* what;
        CodePage from, to;
        std::vector<std::string> texts, switched;
    };
    const Case cases[] = {
        {"a GBK project",
         kGbk,
         kBig5,
         {"输送线", "温度", "马达转速", "温度设定上限报警输出", "LD X0", "", "100Ω"},
         {"輸送線", "溫度", "馬達轉速", "溫度設定上限報警輸出", "LD X0", "", "100Ω"}},
        {"a Big5 project",
         kBig5,
         kGbk,
         {"主控程序", "開始按鈕", "熱繼電器", "臺北", "後退", "X0"},
         {"主控程序", "开始按钮", "热继电器", "台北", "后退", "X0"}},
        // Texts typed in traditional characters into a GBK project go on into
        // Big5 as they are.
        {"traditional characters of a GBK project", kGbk, kBig5, {"網路設定", "與"}, {"網路設定", "與"}},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan plan = PlanScriptSwitch(InPlaces(c.texts), c.from, nullptr);
        EXPECT_EQ(plan.to, c.to) << c.what;
        EXPECT_EQ(plan.results, c.switched) << c.what;
        EXPECT_EQ(plan.memory.from, c.from) << c.what;
        EXPECT_EQ(plan.memory.to, c.to) << c.what;
    }
}

// Two switches in a row give back every text as it was, also texts that
// take one form in the other script (臺北 and 台北, 後退 and 后退), texts
// whose other script's form comes back otherwise (乾, 錶, 頭髮, 干部) and
// texts that stand alike in several places; a third switch does what the
// first did.
TEST(ScriptSwitchPlan, TwoSwitchesGiveBackEveryText) {
    struct Case {
        const char* what;
        CodePage from;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"a GBK project",
         kGbk,
         {"输入X0启动", "热继电器", "温度", "后退", "後退", "后退後", "台北", "臺北", "干部", "幹部", "温度",
          "LD X0", ""}},
        {"a Big5 project",
         kBig5,
         {"主控程序", "乾", "開始按鈕", "錶", "溫度設定上限報警輸出", "台北頭髮", "乾", "臺北", "後退",
          "后"}},
    };
    for (const Case& c : cases) {
        const PlacedTexts placed = InPlaces(c.texts);
        const ScriptSwitchPlan first = PlanScriptSwitch(placed, c.from, nullptr);
        const ScriptSwitchPlan second = PlanScriptSwitch(InPlaces(first.results), first.to, &first.memory);
        EXPECT_EQ(second.to, c.from) << c.what;
        EXPECT_EQ(second.results, c.texts) << c.what;
        const ScriptSwitchPlan third = PlanScriptSwitch(InPlaces(second.results), second.to, &second.memory);
        EXPECT_EQ(third.results, first.results) << c.what;
    }
}

// The way back is by place: a text changed in its place since the switch
// is converted like any other, a text put into another place takes that
// place's, a place added before the others moves no text onto another's
// memory, and the memory of a switch into another code page than the
// project's now is not used.
TEST(ScriptSwitchPlan, TheWayBackIsByPlace) {
    const std::vector<std::string> texts = {"臺北", "台北", "後退"};
    const ScriptSwitchPlan first = PlanScriptSwitch(InPlaces(texts), kBig5, nullptr);
    ASSERT_EQ(first.results, (std::vector<std::string>{"台北", "台北", "后退"}));

    PlacedTexts edited = InPlaces(first.results);
    edited.texts[2] = "后退温度";
    EXPECT_EQ(PlanScriptSwitch(edited, kGbk, &first.memory).results,
              (std::vector<std::string>{"臺北", "台北", "後退溫度"}));

    // The same device comments after a new one before them.
    PlacedTexts added = InPlaces(first.results);
    added.places.insert(added.places.begin(), TextPlace{1, 100});
    added.texts.insert(added.texts.begin(), "温度");
    EXPECT_EQ(PlanScriptSwitch(added, kGbk, &first.memory).results,
              (std::vector<std::string>{"溫度", "臺北", "台北", "後退"}));

    // A text typed since the switch before in the script a switch gives is
    // the user's there: the switch after leaves it, and the one after that
    // converts it like any other.
    PlacedTexts typed = InPlaces(first.results);
    typed.texts[2] = "後退";
    const ScriptSwitchPlan second = PlanScriptSwitch(typed, kGbk, &first.memory);
    ASSERT_EQ(second.results, (std::vector<std::string>{"臺北", "台北", "後退"}));
    EXPECT_EQ(PlanScriptSwitch(InPlaces(second.results), kBig5, &second.memory).results,
              (std::vector<std::string>{"台北", "台北", "后退"}));

    // The project went into GBK by another way (the save's question) and
    // back: the memory of the switch into GBK does not fit it.
    EXPECT_EQ(PlanScriptSwitch(InPlaces(first.results), kBig5, &first.memory).results,
              (std::vector<std::string>{"台北", "台北", "后退"}));
}

// A text whose place holds at most some bytes is cut to fit there once
// written in the new code page, never in the middle of a character.
TEST(ScriptSwitchPlan, ATextIsCutToFitItsPlaceInTheNewCodePage) {
    PlacedTexts slot = InPlaces({std::string(97, 'a') + "温度", "马达运转"});
    slot.places[0].maxBytes = 99;
    slot.places[1].maxBytes = 5;
    const ScriptSwitchPlan plan = PlanScriptSwitch(slot, kGbk, nullptr);
    EXPECT_EQ(plan.results, (std::vector<std::string>{std::string(97, 'a') + "溫", "馬達"}));
    for (size_t i = 0; i < plan.results.size(); ++i)
        EXPECT_LE(EncodedLength(plan.results[i], kBig5), slot.places[i].maxBytes);
}

} // namespace
} // namespace qv
