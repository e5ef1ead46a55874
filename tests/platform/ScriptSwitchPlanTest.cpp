// The display switch's plan over a project's texts: the form they are taken
// from and into, each text converted only when it comes back byte for byte,
// and the way back kept for the next switch.
#include "platform/ScriptSwitchPlan.h"
#include "support/CodePageCharacters.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// The texts, each in a place of its own, as device comments stand (of one
// kind, each with its own owner), keeping their lengths.
PlacedTexts InPlaces(const std::vector<std::string>& texts) {
    PlacedTexts placed{{}, texts};
    for (size_t i = 0; i < texts.size(); ++i)
        placed.places.push_back({1, int64_t(i)});
    return placed;
}

// The texts as the plan leaves them.
std::vector<std::string> Applied(const ScriptSwitchPlan& plan, const std::vector<std::string>& texts) {
    return plan.Planned() ? plan.results : texts;
}

// The plan over texts all read from one project file (in code page
// 'codePage' when given: the user's answer); after 'previous', over texts
// all in the form that switch wrote.
ScriptSwitchPlan PlanFromFile(const std::vector<std::string>& texts, CodePage system,
                              const ScriptSwitchMemory* previous,
                              std::optional<CodePage> codePage = std::nullopt) {
    TextOrigins origins;
    const PlacedTexts placed = InPlaces(texts);
    if (previous)
        origins.Reset(placed, previous->to);
    else
        origins.AddSource(placed, {codePage, std::nullopt});
    return PlanScriptSwitch(placed, origins, system, previous);
}

// The plan over the texts where the user, asked when the texts do not tell
// their code page, reads them in code page cp.
ScriptSwitchPlan PlanReadingIn(const std::vector<std::string>& texts, CodePage cp) {
    ScriptSwitchPlan plan = PlanFromFile(texts, cp, nullptr);
    return plan.undecided ? PlanFromFile(texts, cp, nullptr, cp) : plan;
}

TEST(ScriptSwitchPlan, TheFormOfAProjectAndWhereASwitchTakesIt) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts;
        std::optional<TextForm> detected;
        TextForm target;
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
        {"no Chinese at all",
         kBig5,
         {"LD X0", "START"},
         kBig5Traditional,
         TextForm{kBig5, ChineseScript::Simplified}},
        // 936's rows of signs and kana are Big5's common characters: the
        // texts read as well in both code pages.
        {"signs and kana in the simplified interface",
         kGbk,
         In(kGbk, {"ΔT", "μs", "Ω", "100Ω", "R=10kΩ", "10μs", "φ50孔", "モータ", "Жук", "ā"}),
         std::nullopt,
         {}},
        {"traditional characters in 936 beside simplified ones", kGbk,
         In(kGbk, {"網路設定", "舊資料", "與", "干部", "面"}), kGbkTraditional, kGbkSimplified},
        {"one character that reads better in Big5", kGbk, {std::string("\xB6\x7D", 2)}, std::nullopt, {}},
        {"the traditional interface's project after one switch", kBig5,
         In(kBig5, {"后面", "台北", "干燥机", "輸送線"}), TextForm{kBig5, ChineseScript::Simplified},
         kBig5Traditional},
        // Big5 lacks the simplified forms of most of its words: they are
        // traditional all the same, and one word written alike in both
        // scripts does not outweigh them.
        {"台北 among traditional words in the simplified interface", kGbk,
         In(kBig5, {"準備", "電腦", "顯示", "停止", "手動", "台北", "輸送帶馬達"}), kBig5Traditional,
         kGbkSimplified},
        // A text cut off in the middle of a character is no text of either
        // code page: it weighs nothing, however well its other characters
        // read in the other one.
        {"simplified texts beside a text cut off, whose other bytes read as Big5", kBig5,
         [] {
             std::vector<std::string> texts = In(kGbk, {"输送线启动", "温度", "热继电器", "主控程序"});
             texts.push_back(FromUtf8("開始按鈕輸送帶馬達溫度設定上限報警輸出", kBig5) + "\xE0");
             return texts;
         }(),
         kGbkSimplified, kBig5Traditional},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectTextForm(c.texts, c.system), c.detected) << c.what;
        if (c.detected) {
            EXPECT_EQ(SwitchTarget(*c.detected, c.system), c.target) << c.what;
        }
    }
}

// Projects of one, two and a few texts of either code page, alone, beside
// ASCII texts or of signs only, in both interfaces: the texts decide their
// code page only by a clear weight, never the wrong one; where they do not,
// the plan converts nothing and names a few texts to ask about. Read
// in the right code page (the user's answer) each text takes the form it
// should, and a switch back gives it back.
TEST(ScriptSwitchPlan, TheCodePageIsDecidedByTheTextsOrAsked) {
    struct Case {
        const char* what;
        CodePage system, written;
        std::initializer_list<const char*> texts, switched;
        bool asks;
    };
    const Case cases[] = {
        {"one traditional text", kGbk, kBig5, {"馬達轉速"}, {"马达转速"}, true},
        {"one traditional text beside ASCII",
         kGbk,
         kBig5,
         {"LD X0", "馬達轉速", "START"},
         {"LD X0", "马达转速", "START"},
         true},
        {"two characters and ASCII", kGbk, kBig5, {"電機", "LD X0"}, {"电机", "LD X0"}, true},
        {"a few traditional texts",
         kGbk,
         kBig5,
         {"主控程序", "開始按鈕", "溫度設定上限報警輸出"},
         {"主控程序", "开始按钮", "温度设定上限报警输出"},
         false},
        {"one short text of its own", kGbk, kGbk, {"基本设定"}, {"基本設定"}, true},
        {"one longer text of its own", kGbk, kGbk, {"输送线启动"}, {"輸送線啟動"}, false},
        {"two short texts of its own", kGbk, kGbk, {"温度", "急停"}, {"溫度", "急停"}, true},
        {"signs of its own", kGbk, kGbk, {"Ω", "μs", "Φ", "γ"}, {"Ω", "μs", "Φ", "γ"}, true},
        {"one simplified text", kBig5, kGbk, {"基本设定"}, {"基本設定"}, true},
        {"one simplified text beside ASCII",
         kBig5,
         kGbk,
         {"输送线启动", "LD X0"},
         {"輸送線啟動", "LD X0"},
         false},
        {"two short simplified texts", kBig5, kGbk, {"温度", "准备"}, {"溫度", "準備"}, true},
        {"signs of the simplified interface",
         kBig5,
         kGbk,
         {"Ω", "μs", "Φ", "γ"},
         {"Ω", "μs", "Φ", "γ"},
         true},
        {"one character of its own", kBig5, kBig5, {"後"}, {"后"}, true},
        {"one text of its own", kBig5, kBig5, {"臺北"}, {"台北"}, false},
        {"one longer text of its own", kBig5, kBig5, {"主控程序", "X0"}, {"主控程序", "X0"}, false},
        {"two texts of its own", kBig5, kBig5, {"臺北", "後面"}, {"台北", "后面"}, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> texts = In(c.written, c.texts);
        const std::optional<TextForm> detected = DetectTextForm(texts, c.system);
        EXPECT_EQ(!detected, c.asks) << c.what;
        if (detected) {
            EXPECT_EQ(detected->codePage, c.written) << c.what;
        }
        const ScriptSwitchPlan plan = PlanFromFile(texts, c.system, nullptr);
        EXPECT_EQ(plan.undecided.has_value(), c.asks) << c.what;
        if (plan.undecided) {
            EXPECT_TRUE(plan.results.empty()) << c.what;
            // A few texts of the project, each reading otherwise in the
            // other code page.
            EXPECT_FALSE(plan.undecided->texts.empty()) << c.what;
            EXPECT_LE(plan.undecided->texts.size(), 3u) << c.what;
            for (const std::string& text : plan.undecided->texts) {
                EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << c.what;
                EXPECT_NE(ToUtf8(text, kGbk), ToUtf8(text, kBig5)) << c.what;
            }
        }
        const ScriptSwitchPlan answered = PlanFromFile(texts, c.system, nullptr, c.written);
        ASSERT_TRUE(answered.Planned()) << c.what;
        const std::vector<std::string> switched = Applied(answered, texts);
        EXPECT_EQ(switched, In(answered.to.codePage, c.switched)) << c.what;
        EXPECT_EQ(answered.leftTexts, 0u) << c.what;
        EXPECT_EQ(Applied(PlanFromFile(switched, c.system, &answered.memory), switched), texts) << c.what;
    }
}

// The texts of a project file followed by texts typed since, in the
// interface's code page.
struct ReadAndTyped {
    std::vector<std::string> texts;
    TextOrigins origins;
    PlacedTexts placed;

    ReadAndTyped(std::vector<std::string> read, const std::vector<std::string>& typed)
        : texts(std::move(read)) {
        origins.AddSource(InPlaces(texts));
        texts.insert(texts.end(), typed.begin(), typed.end());
        placed = InPlaces(texts);
    }
};

// Texts typed (or pasted) into a project of the other interface before any
// switch are in this interface's code page, whatever they weigh in the
// other: the switch reads them there, never as texts of the project's code
// page, and they keep what the user saw. They are in the form the switch
// gives already: nothing is left, and the count says so. The switch back
// gives the file's texts back byte for byte and the typed ones their own
// characters in the project's code page, or, where that code page lacks
// them and their other script's (kana in Big5), converts nothing and names
// them as the user sees them.
TEST(ScriptSwitchPlan, TextsTypedIntoAProjectOfTheOtherCodePageKeepWhatTheUserSaw) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> read, typed, switched, typedBack, refused;
    };
    const std::vector<std::string> typedGbk =
        In(kGbk, {"准备", "电脑", "显示", "100Ω", "10μs", "输出", "红灯", "归零", "モータ", "α轴"});
    const std::vector<std::string> typedBig5 =
        In(kBig5, {"發", "啟動", "暫停", "警報", "收成", "次數", "乾燥機", "±5", "θ角度", "溫度"});
    const Case cases[] = {
        {"simplified texts typed among traditional ones",
         kGbk,
         In(kBig5, {"主控程序", "開始按鈕", "溫度設定", "熱繼電器"}),
         typedGbk,
         In(kGbk, {"主控程序", "开始按钮", "温度设定", "热继电器"}),
         {},
         In(kGbk, {"モータ"})},
        {"traditional texts typed among simplified ones",
         kBig5,
         In(kGbk, {"输送线启动", "热继电器", "温度"}),
         typedBig5,
         In(kBig5, {"輸送線啟動", "熱繼電器", "溫度"}),
         In(kGbk, {"發", "啟動", "暫停", "警報", "收成", "次數", "乾燥機", "±5", "θ角度", "溫度"}),
         {}},
    };
    for (const Case& c : cases) {
        const ReadAndTyped project(c.read, c.typed);
        const ScriptSwitchPlan plan = PlanScriptSwitch(project.placed, project.origins, c.system, nullptr);
        ASSERT_TRUE(plan.Planned()) << c.what;
        std::vector<std::string> expected = c.switched;
        expected.insert(expected.end(), c.typed.begin(), c.typed.end());
        EXPECT_EQ(Applied(plan, project.texts), expected) << c.what;
        EXPECT_EQ(plan.leftTexts, 0u) << c.what;

        TextOrigins switched;
        switched.Reset(InPlaces(plan.results), plan.to);
        const ScriptSwitchPlan back =
            PlanScriptSwitch(InPlaces(plan.results), switched, c.system, &plan.memory);
        std::vector<std::string> refused;
        for (const PlacedText& text : back.unwritable) {
            refused.push_back(text.text);
            EXPECT_EQ(text.codePage, c.system) << c.what << ": named as the user sees it";
        }
        EXPECT_EQ(refused, c.refused) << c.what;
        if (!back.Planned()) continue;
        expected = c.read;
        expected.insert(expected.end(), c.typedBack.begin(), c.typedBack.end());
        EXPECT_EQ(back.results, expected) << c.what;
    }
}

// A saved file holds its texts in one code page: that of the texts read from
// the project's file. A text typed in the other code page goes there with
// its characters; one whose characters it lacks is named, and stays; where
// the file's texts do not tell their code page and typed texts stand beside
// them, the user is asked. Texts of one origin alone go as they are.
TEST(ScriptSwitchPlan, AFileHoldsItsTextsInOneCodePage) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> read, typed, typedInFile, unwritable;
        std::optional<CodePage> file;
        bool asks;
    };
    const std::vector<std::string> gbkProject = In(kGbk, {"输送线启动", "电机过载报警", "热继电器", "反馈"});
    const std::vector<std::string> big5Project = In(kBig5, {"主控程序", "開始按鈕", "溫度設定上限報警輸出"});
    const Case cases[] = {
        {"a project read, nothing typed", kBig5, gbkProject, {}, {}, {}, std::nullopt, false},
        {"a few texts read, nothing typed", kGbk, In(kBig5, {"電機"}), {}, {}, {}, std::nullopt, false},
        {"a new project",
         kGbk,
         {},
         In(kGbk, {"输出", "モータ"}),
         In(kGbk, {"输出", "モータ"}),
         {},
         kGbk,
         false},
        {"traditional texts typed into a simplified project",
         kBig5,
         gbkProject,
         In(kBig5, {"啟動", "乾燥機", "±5", "θ角度"}),
         In(kGbk, {"啟動", "乾燥機", "±5", "θ角度"}),
         {},
         kGbk,
         false},
        {"simplified texts typed into a traditional project", kGbk, big5Project,
         In(kGbk, {"100Ω", "输出", "α轴", "主控"}), In(kBig5, {"100Ω", "输出", "α轴", "主控"}),
         In(kGbk, {"输出", "α轴"}), kBig5, false},
        // The typed texts' bytes are the file's 市瓜 and 芋: they are named
        // as they were typed.
        {"kana and ā typed into a traditional project holding their bytes",
         kGbk,
         In(kBig5, {"市瓜", "芋", "主控程序", "開始按鈕", "溫度設定上限報警輸出"}),
         In(kGbk, {"カナ", "ā"}),
         {},
         In(kGbk, {"カナ", "ā"}),
         kBig5,
         false},
        {"texts typed beside a few texts read",
         kGbk,
         In(kBig5, {"電機"}),
         In(kGbk, {"温度"}),
         {},
         {},
         std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        const ReadAndTyped project(c.read, c.typed);
        const FileTextsPlan plan = PlanFileTexts(project.placed, project.origins, c.system);
        EXPECT_EQ(plan.undecided.has_value(), c.asks) << c.what;
        if (c.asks) continue;
        if (c.file) {
            EXPECT_EQ(plan.codePage, c.file) << c.what;
        }
        std::vector<std::string> expected = c.read;
        for (size_t i = 0; i < c.typed.size(); ++i) {
            const bool stays =
                std::find(c.unwritable.begin(), c.unwritable.end(), c.typed[i]) != c.unwritable.end();
            expected.push_back(stays ? c.typed[i] : c.typedInFile[i]);
        }
        EXPECT_EQ(plan.results, expected) << c.what;
        std::vector<std::string> named;
        for (const PlacedText& text : plan.unwritable) {
            named.push_back(text.text);
            EXPECT_EQ(text.codePage, c.system) << c.what << ": named as typed";
        }
        EXPECT_EQ(named, c.unwritable) << c.what;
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
        "输入X0启动", "热继电器", "输送线启动", "温度",     "马达转速", "温度设定上限报警输出",
        "后退",       "後退",     "后退後",     "主控程序", "LD X0",    ""};
    const std::initializer_list<const char*> traditional = {"主控程序", "開始按鈕", "溫度", "後退",
                                                            "熱繼電器"};
    const Case cases[] = {
        {"simplified interface, its own project", kGbk, In(kGbk, simplified)},
        {"simplified interface, a traditional project", kGbk, In(kBig5, traditional)},
        {"traditional interface, its own project", kBig5, In(kBig5, traditional)},
        {"traditional interface, a simplified project", kBig5, In(kGbk, simplified)},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan first = PlanFromFile(c.texts, c.system, nullptr);
        const std::vector<std::string> switched = Applied(first, c.texts);
        const ScriptSwitchPlan second = PlanFromFile(switched, c.system, &first.memory);
        EXPECT_EQ(Applied(second, switched), c.texts) << c.what;
        // A third switch does what the first did, and each says what it left.
        const ScriptSwitchPlan third = PlanFromFile(c.texts, c.system, &second.memory);
        EXPECT_EQ(Applied(third, c.texts), switched) << c.what;
        EXPECT_EQ(second.leftTexts, first.leftTexts) << c.what;
        EXPECT_EQ(third.leftTexts, first.leftTexts) << c.what;
    }
}

TEST(ScriptSwitchPlan, TheSameWordsInTheOtherScript) {
    const std::vector<std::string> texts = In(kGbk, {"输送线", "温度", "马达转速", "温度设定上限报警输出"});
    const ScriptSwitchPlan inTraditional = PlanFromFile(texts, kBig5, nullptr);
    EXPECT_EQ(Applied(inTraditional, texts),
              In(kBig5, {"輸送線", "溫度", "馬達轉速", "溫度設定上限報警輸出"}));
    const ScriptSwitchPlan inSimplified = PlanFromFile(texts, kGbk, nullptr);
    EXPECT_EQ(Applied(inSimplified, texts), In(kGbk, {"輸送線", "溫度", "馬達轉速", "溫度設定上限報警輸出"}));
    EXPECT_EQ(inTraditional.leftTexts + inSimplified.leftTexts, 0u);
}

// A project's texts are read in the code page of their origin: the default
// page header the traditional interface gives a project of an older format
// is the interface's and stays, the file's texts are the file's; a text of
// the file whose bytes are no text of its code page is left, and counted.
TEST(ScriptSwitchPlan, EachTextIsReadInTheCodePageOfItsOrigin) {
    std::vector<std::string> read = In(kGbk, {"输送线", "输送线启动", "温度表", "急停", "马达转速"});
    const std::string broken = "\xFF\xFE" + FromUtf8("温度", kGbk);
    read.push_back(broken);
    const ReadAndTyped project(read, {FromUtf8("頁碼#", kBig5)});
    const ScriptSwitchPlan plan = PlanScriptSwitch(project.placed, project.origins, kBig5, nullptr);
    ASSERT_TRUE(plan.Planned());
    EXPECT_EQ(plan.from, kGbkSimplified);
    std::vector<std::string> expected = In(kBig5, {"輸送線", "輸送線啟動", "溫度表", "急停", "馬達轉速"});
    expected.push_back(broken);
    expected.push_back(project.texts.back());
    EXPECT_EQ(Applied(plan, project.texts), expected);
    EXPECT_EQ(plan.leftTexts, 1u);
}

// Within its code page, a text that could not come back exactly stays as it
// is, in every place it stands, and is counted.
TEST(ScriptSwitchPlan, ATextThatWouldNotComeBackIsLeftAndCounted) {
    // 后後 comes back as 后后.
    const std::string mixed = FromUtf8("后退後", kGbk);
    const std::vector<std::string> texts = {mixed, FromUtf8("温度", kGbk), mixed,
                                            FromUtf8("输送线启动", kGbk)};
    const ScriptSwitchPlan plan = PlanFromFile(texts, kGbk, nullptr);
    EXPECT_EQ(Applied(plan, texts),
              (std::vector<std::string>{mixed, FromUtf8("溫度", kGbk), mixed, FromUtf8("輸送線啟動", kGbk)}));
    EXPECT_EQ(plan.leftTexts, 2u);
}

// A switch into the other code page takes every text there or none: a text
// it could not take there and back (kana and Cyrillic, which Big5 lacks;
// 936's one-byte euro sign) keeps every text as it was, and the plan names
// it once, so that the user can change it first. No file is left with texts
// of two code pages.
TEST(ScriptSwitchPlan, ASwitchIntoTheOtherCodePageTakesEveryTextOrNone) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts, unwritable;
    };
    const std::vector<std::string> kanaAndCyrillic = In(kGbk, {"基本ポンプ", "黑色モータ", "共用Насос"});
    std::vector<std::string> simplified =
        In(kGbk, {"输送线启动", "热继电器", "马达转速", "温度设定", "上限报警输出", "急停按钮"});
    simplified.insert(simplified.begin() + 2, kanaAndCyrillic.begin(), kanaAndCyrillic.end());
    simplified.push_back(kanaAndCyrillic[1]);
    const std::string euro = "\x80" + FromUtf8("温度", kGbk);
    const Case cases[] = {
        {"kana and Cyrillic into Big5", kBig5, simplified, kanaAndCyrillic},
        {"the euro sign into Big5", kBig5, {FromUtf8("热继电器输送线", kGbk), euro, euro}, {euro}},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan plan = PlanFromFile(c.texts, c.system, nullptr);
        ASSERT_FALSE(plan.undecided) << c.what;
        EXPECT_NE(plan.from.codePage, plan.to.codePage) << c.what;
        std::vector<std::string> named;
        for (const PlacedText& text : plan.unwritable) {
            named.push_back(text.text);
            EXPECT_EQ(text.codePage, kGbk) << c.what;
        }
        EXPECT_EQ(named, c.unwritable) << c.what;
        EXPECT_FALSE(plan.Planned()) << c.what;
        EXPECT_TRUE(plan.results.empty()) << c.what;
        // Without them the rest goes over, and comes back.
        std::vector<std::string> rest;
        for (const std::string& text : c.texts)
            if (std::find(c.unwritable.begin(), c.unwritable.end(), text) == c.unwritable.end())
                rest.push_back(text);
        const ScriptSwitchPlan over = PlanFromFile(rest, c.system, nullptr);
        ASSERT_TRUE(over.Planned()) << c.what;
        EXPECT_EQ(over.leftTexts, 0u) << c.what;
        const std::vector<std::string> switched = Applied(over, rest);
        EXPECT_EQ(Applied(PlanFromFile(switched, c.system, &over.memory), switched), rest) << c.what;
    }
}

// A text whose simplified form would not come back (乾 and 錶 become 干 and
// 表, 頭髮 comes back as 頭發) still goes into the other code page, in its
// own script, and is counted as left: the switch takes the project there
// whole, and every text comes back, from the switch's memory and after the
// project was saved and read again.
TEST(ScriptSwitchPlan, ATextWhoseScriptWouldNotComeBackGoesIntoTheOtherCodePageAsItIs) {
    const std::vector<std::string> texts =
        In(kBig5, {"主控程序", "乾", "開始按鈕", "錶", "溫度設定上限報警輸出", "台北頭髮", "乾"});
    const ScriptSwitchPlan plan = PlanFromFile(texts, kGbk, nullptr);
    ASSERT_TRUE(plan.Planned());
    EXPECT_EQ(plan.from, kBig5Traditional);
    EXPECT_EQ(plan.to, kGbkSimplified);
    const std::vector<std::string> switched = Applied(plan, texts);
    EXPECT_EQ(switched,
              In(kGbk, {"主控程序", "乾", "开始按钮", "錶", "温度设定上限报警输出", "台北頭髮", "乾"}));
    EXPECT_EQ(plan.leftTexts, 4u);
    const ScriptSwitchPlan back = PlanFromFile(switched, kGbk, &plan.memory);
    EXPECT_EQ(Applied(back, switched), texts);
    EXPECT_EQ(back.leftTexts, 4u);
    // Saved and read again: a project of 936 whose switches keep those texts.
    const ScriptSwitchPlan reopened = PlanFromFile(switched, kGbk, nullptr);
    ASSERT_TRUE(reopened.Planned());
    EXPECT_EQ(reopened.from, kGbkSimplified);
    const std::vector<std::string> again = Applied(reopened, switched);
    for (size_t i : {1u, 3u, 5u, 6u})
        EXPECT_EQ(again[i], switched[i]) << i;
    EXPECT_EQ(Applied(PlanFromFile(again, kGbk, &reopened.memory), again), switched);
}

// 后退 would become 後退, which the project already holds: neither could be
// told apart on the way back, so 后退 stays.
TEST(ScriptSwitchPlan, NoTwoTextsGetTheSameNewForm) {
    const std::vector<std::string> texts = In(kGbk, {"后退", "後退", "温度"});
    const ScriptSwitchPlan plan = PlanFromFile(texts, kGbk, nullptr);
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

// Engineering comments write Greek letters, and 936 keeps them (with kana,
// Cyrillic and pinyin) in rows whose bytes are Big5's common characters:
// read as 936 (by the user, where signs alone do not tell) they stay, and
// the texts around them come back after the project was saved and read
// again (a switch without the memory).
TEST(ScriptSwitchPlan, GreekLettersAndKanaStayAndComeBackAfterAReopen) {
    struct Case {
        const char* what;
        std::vector<std::string> texts, switched, back;
    };
    const std::vector<std::string> signs =
        In(kGbk, {"ΔT", "μs", "Ω", "100Ω", "R=10kΩ", "10μs", "θ角度", "φ50孔", "モータ"});
    const Case cases[] = {
        {"signs alone", signs, signs, signs},
        {"beside Chinese", In(kGbk, {"电机α角", "α轴", "Ω", "输送线"}),
         In(kGbk, {"電機α角", "α軸", "Ω", "輸送線"}), In(kGbk, {"电机α角", "α轴", "Ω", "输送线"})},
        // 干部 among traditional texts was typed in the other script: back
        // in traditional characters it is 幹部.
        {"traditional characters of 936 and simplified ones",
         In(kGbk, {"網路設定", "舊資料", "與", "干部", "面"}),
         In(kGbk, {"网路设定", "旧资料", "与", "干部", "面"}),
         In(kGbk, {"網路設定", "舊資料", "與", "幹部", "面"})},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan first = PlanReadingIn(c.texts, kGbk);
        EXPECT_EQ(first.from.codePage, kGbk) << c.what;
        EXPECT_EQ(Applied(first, c.texts), c.switched) << c.what;
        EXPECT_EQ(first.leftTexts, 0u) << c.what;
        const ScriptSwitchPlan back = PlanReadingIn(c.switched, kGbk);
        EXPECT_EQ(Applied(back, c.switched), c.back) << c.what;
        EXPECT_EQ(back.leftTexts, 0u) << c.what;
    }
}

// The traditional interface's own project reads in simplified characters
// where 950 holds them, and a switch after a save and reopen takes it back;
// the texts 950 has no simplified form for are left and counted.
TEST(ScriptSwitchPlan, ATraditionalProjectSwitchesBackAfterAReopen) {
    const std::vector<std::string> texts =
        In(kBig5, {"後面", "臺北", "乾燥機", "麵包機", "輸送線", "開始按鈕"});
    const ScriptSwitchPlan first = PlanFromFile(texts, kBig5, nullptr);
    const std::vector<std::string> switched =
        In(kBig5, {"后面", "台北", "干燥机", "面包机", "輸送線", "開始按鈕"});
    EXPECT_EQ(Applied(first, texts), switched);
    EXPECT_EQ(first.leftTexts, 2u);
    const ScriptSwitchPlan back = PlanFromFile(switched, kBig5, nullptr);
    EXPECT_EQ(back.from, (TextForm{kBig5, ChineseScript::Simplified}));
    EXPECT_EQ(Applied(back, switched), texts);
    EXPECT_EQ(back.leftTexts, 0u);
}

// X1's comment changed while the project shows traditional characters is
// converted by the next switches like every other text: the memory does
// not keep it as the switch after the change found it.
TEST(ScriptSwitchPlan, ATextTypedAfterASwitchIsConvertedByTheNext) {
    const std::vector<std::string> texts = In(kGbk, {"热继电器", "输送线"});
    const ScriptSwitchPlan first = PlanFromFile(texts, kGbk, nullptr);
    std::vector<std::string> shown = Applied(first, texts);
    shown.push_back(FromUtf8("热继电器2号后", kGbk));
    const ScriptSwitchPlan second = PlanFromFile(shown, kGbk, &first.memory);
    shown = Applied(second, shown);
    EXPECT_EQ(shown, In(kGbk, {"热继电器", "输送线", "热继电器2号后"}));
    const ScriptSwitchPlan third = PlanFromFile(shown, kGbk, &second.memory);
    EXPECT_EQ(Applied(third, shown), In(kGbk, {"熱繼電器", "輸送線", "熱繼電器2號後"}));
}

// A text typed after a switch and the switch back, which the next switch
// finds in the form it gives already (traditional words typed in the
// simplified interface, 后退 in the traditional one), comes back from the
// switch after that as it was typed, not converted.
TEST(ScriptSwitchPlan, ATextTypedAfterTheSwitchBackComesBackAsTypedFromTheNextTwo) {
    struct Case {
        const char* what;
        CodePage system;
        std::vector<std::string> texts;
        std::string typed;
    };
    const Case cases[] = {
        {"simplified interface", kGbk, In(kGbk, {"输送线", "温度"}), FromUtf8("馬達運轉", kGbk)},
        {"traditional interface", kBig5, In(kBig5, {"後退", "溫度"}), FromUtf8("后退", kBig5)},
    };
    for (const Case& c : cases) {
        const ScriptSwitchPlan first = PlanFromFile(c.texts, c.system, nullptr);
        const std::vector<std::string> switched = Applied(first, c.texts);
        const ScriptSwitchPlan second = PlanFromFile(switched, c.system, &first.memory);
        std::vector<std::string> shown = Applied(second, switched);
        ASSERT_EQ(shown, c.texts) << c.what;
        shown.push_back(c.typed);
        const ScriptSwitchPlan third = PlanFromFile(shown, c.system, &second.memory);
        const std::vector<std::string> again = Applied(third, shown);
        EXPECT_EQ(again.back(), c.typed) << c.what;
        const ScriptSwitchPlan fourth = PlanFromFile(again, c.system, &third.memory);
        EXPECT_EQ(Applied(fourth, again), shown) << c.what;
    }
}

// Y003 typed as Y000's text was before the switch, while the project showed
// traditional characters: the switch back gives both the same words, and
// the next switch shows both in traditional characters again.
TEST(ScriptSwitchPlan, ATextTypedAsAnotherWasBeforeTheSwitchTakesItsForm) {
    const std::vector<std::string> texts = In(kGbk, {"热继电器2号后", "输送线启动"});
    const ScriptSwitchPlan first = PlanFromFile(texts, kGbk, nullptr);
    std::vector<std::string> shown = Applied(first, texts);
    shown.push_back(texts[0]);
    const ScriptSwitchPlan second = PlanFromFile(shown, kGbk, &first.memory);
    shown = Applied(second, shown);
    EXPECT_EQ(shown, In(kGbk, {"热继电器2号后", "输送线启动", "热继电器2号后"}));
    EXPECT_EQ(second.leftTexts, 0u);
    const ScriptSwitchPlan third = PlanFromFile(shown, kGbk, &second.memory);
    EXPECT_EQ(Applied(third, shown), In(kGbk, {"熱繼電器2號後", "輸送線啟動", "熱繼電器2號後"}));
    EXPECT_EQ(third.leftTexts, 0u);
}

// A project of the simplified interface in the traditional one: a text
// typed after the switch is in 950 and goes back into 936 with the others.
TEST(ScriptSwitchPlan, AfterASwitchIntoTheOtherCodePageATypedTextGoesBackWithTheOthers) {
    const std::vector<std::string> texts = In(kGbk, {"热继电器", "输送线启动"});
    const ScriptSwitchPlan first = PlanFromFile(texts, kBig5, nullptr);
    std::vector<std::string> shown = Applied(first, texts);
    EXPECT_EQ(shown, In(kBig5, {"熱繼電器", "輸送線啟動"}));
    shown.push_back(FromUtf8("熱繼電器2號後", kBig5));
    const ScriptSwitchPlan back = PlanFromFile(shown, kBig5, &first.memory);
    EXPECT_EQ(Applied(back, shown), In(kGbk, {"热继电器", "输送线启动", "热继电器2号后"}));
    EXPECT_EQ(back.leftTexts, 0u);
}

// Every character of both code pages, as the project's one text, and as a
// text of its own beside common characters in another: a switch and a switch
// back, with the memory and without it (after the project was saved and
// read again), give back every byte of a text the first switch changed,
// and a text it did not change it left (and counted, when it could not
// convert it). The texts are read in the interface's code page, whichever
// character they hold: by the evidence of the texts, or by the user where
// the evidence does not decide.
TEST(ScriptSwitchPlan, EveryCharacterOfBothCodePagesComesBackOrIsLeft) {
    for (const CodePage cp : {kGbk, kBig5}) {
        // The single byte 0x80 (the euro sign in 936) and every double-byte
        // character.
        std::vector<std::string> characters;
        if (FromUtf8Exact(ToUtf8("\x80", cp), cp) == "\x80") characters.push_back("\x80");
        for (std::string& character : test::CodePageCharacters(cp))
            characters.push_back(std::move(character));
        EXPECT_GT(characters.size(), cp == kGbk ? 21000u : 13000u);
        const std::string before = FromUtf8("上限", cp), after = FromUtf8("手柄", cp);
        size_t converted = 0;
        for (const std::string& character : characters)
            for (const std::vector<std::string>& texts :
                 {std::vector<std::string>{character}, {character, before + character + after}}) {
                const ScriptSwitchPlan first = PlanReadingIn(texts, cp);
                ASSERT_EQ(first.from.codePage, cp) << ToUtf8(character, cp);
                const std::vector<std::string> switched = Applied(first, texts);
                if (switched == texts) continue; // the next switch plans the same
                const ScriptSwitchPlan remembered = PlanFromFile(switched, cp, &first.memory);
                const ScriptSwitchPlan reopened = PlanReadingIn(switched, cp);
                const std::vector<std::string> back = Applied(remembered, switched);
                const std::vector<std::string> backAfterReopen = Applied(reopened, switched);
                for (size_t i = 0; i < texts.size(); ++i) {
                    if (switched[i] == texts[i]) continue;
                    ++converted;
                    ASSERT_EQ(back[i], texts[i]) << ToUtf8(texts[i], cp);
                    ASSERT_EQ(backAfterReopen[i], texts[i]) << ToUtf8(texts[i], cp);
                }
            }
        EXPECT_GT(converted, cp == kGbk ? 5000u : 200u);
    }
}

// A project whose only text beyond ASCII is no text of either code page (a
// program named with a byte cut off from its pair) has nothing to ask
// about: the switch leaves the text as it is and counts it.
TEST(ScriptSwitchPlan, ATextOfNeitherCodePageIsLeftAndCountedWithoutAQuestion) {
    for (const CodePage system : {kGbk, kBig5})
        for (const std::string& cut : {std::string("\xE0"), std::string("\xFF"), std::string("AB\xE0")}) {
            const std::vector<std::string> texts = {"MAIN", cut, "LD X0"};
            const ScriptSwitchPlan plan = PlanFromFile(texts, system, nullptr);
            EXPECT_FALSE(plan.undecided) << cut;
            ASSERT_TRUE(plan.Planned()) << cut;
            EXPECT_EQ(plan.results, texts) << cut;
            EXPECT_EQ(plan.leftTexts, 1u) << cut;
        }
}

// A conversion into the other code page may change a text's length where
// its place takes texts of other lengths (the euro sign is one byte in 936
// and two in Big5); where the place keeps its length the text cannot go
// there, and the plan names it.
TEST(ScriptSwitchPlan, ATextMayTakeAnotherLengthWhereItsPlaceAllowsIt) {
    const std::vector<std::string> texts = In(kGbk, {"单价5€", "输送线启动", "温度设定上限报警输出"});
    for (const uint32_t maxBytes : {0u, 50u}) {
        PlacedTexts placed{{}, texts};
        for (size_t i = 0; i < texts.size(); ++i)
            placed.places.push_back({1, int64_t(i), maxBytes});
        TextOrigins origins;
        origins.AddSource(placed);
        const ScriptSwitchPlan plan = PlanScriptSwitch(placed, origins, kBig5, nullptr);
        if (maxBytes == 0) {
            ASSERT_EQ(plan.unwritable.size(), 1u);
            EXPECT_EQ(plan.unwritable[0].text, texts[0]);
            continue;
        }
        ASSERT_TRUE(plan.Planned());
        EXPECT_EQ(plan.results, In(kBig5, {"單價5€", "輸送線啟動", "溫度設定上限報警輸出"}));
        TextOrigins switched;
        switched.Reset({placed.places, plan.results}, plan.to);
        const ScriptSwitchPlan back =
            PlanScriptSwitch({placed.places, plan.results}, switched, kBig5, &plan.memory);
        EXPECT_EQ(Applied(back, plan.results), texts);
    }
}

} // namespace
} // namespace qv
