// The print setup's effect on the settings: slot texts made from their kinds
// at confirmation, custom texts applied at once, slot texts held to 99 bytes,
// and margins that must leave room to print.
#include "PrintTestSupport.h"
#include "core/services/CResTextService.h"
#include "glossia/Glossia.h"
#include "platform/ResourceModule.h"
#include "print/HeaderFooterSelection.h"
#include "print/HeaderFooterText.h"
#include "print/PrintMargins.h"
#include "print/PrintSetupResult.h"

#include <cmath>
#include <limits>

namespace qv::test {
namespace {

constexpr int32_t kModel = 4609;

HeaderFooterSources Sources(std::string path = "/home/plc/LINE 3.zrc") {
    return HeaderFooterSources{2024, 3, 5, kModel, std::move(path)};
}

TEST(HeaderFooterText, TextOfEachKind) {
    const std::string model = CResTextService::Instance()->FindModelTypeStr(kModel);
    ASSERT_FALSE(model.empty());
    const struct {
        int32_t kind;
        std::string path;
        std::string text;
    } cases[] = {
        {61529, "", "2024/3/5"},
        {61530, "", Message(61682)},
        {61531, "", model},
        {61533, "/home/plc/LINE 3.zrc", "LINE 3.zrc"},
        {61533, "LINE.zrc", "LINE.zrc"},
        {61533, "C:\\old\\LINE.zrc", "LINE.zrc"},
        {61533, "", ""},
        {61533, "/home/plc/" + std::string(120, 'n'), std::string(99, 'n')},
        {61533, "/home/plc/产线.zrc", "产线.zrc"},
        // The slot holds the name's characters, also those the project's
        // code page lacks (the save asks about them).
        {61533, "/home/plc/ｺﾝﾍﾞｱ线.zrc", "ｺﾝﾍﾞｱ线.zrc"},
        {61532, "", ""},
        {0, "", ""},
        {12345, "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetHeaderFooterText(c.kind, Sources(c.path)), c.text) << c.kind << " " << c.path;
}

TEST(HeaderFooterText, SlotTextsAreCutTo99BytesBetweenCharacters) {
    // 页 takes two bytes once written, whatever it takes in memory.
    const struct {
        std::string text;
        std::string kept;
    } cases[] = {
        {std::string(99, 'a'), std::string(99, 'a')},
        {std::string(100, 'a'), std::string(99, 'a')},
        {std::string(98, 'a') + "页", std::string(98, 'a')},        // bytes 99 and 100: left out whole
        {std::string(97, 'a') + "页", std::string(97, 'a') + "页"}, // ends exactly at 99
        {std::string(97, 'a') + "页b", std::string(97, 'a') + "页"},
        {std::string(80, 'a') + "页码页码页码页码页码页码", std::string(80, 'a') + "页码页码页码页码页"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutSlotText(c.text), c.kept) << c.text;
}

TEST(PrintSetupApply, ChoicesMarginsAndTheTextsOfEveryKindButCustom) {
    PrintSettings settings;
    settings.Reset();
    settings.szHeader = {"old", "mine", "old"};
    PrintSetupResult result;
    result.aPrograms = {{1, 10, 20}, {3, -1, -1}};
    result.bElementComments = 1;
    result.bParameters = 1;
    result.fTopMargin = 2.0f;
    result.fBottomMargin = 2.5f;
    result.fRightMargin = 1.0f;
    result.fLeftMargin = 3.0f;
    result.nHeaderKind = {61529, 61532, 0};
    result.nFooterKind = {61533, 61530, 61531};
    ApplyPrintSetup(settings, result, Sources());

    EXPECT_EQ(settings.aPrograms, result.aPrograms);
    EXPECT_EQ(settings.bElementComments, 1);
    EXPECT_EQ(settings.bDeviceList, 0);
    EXPECT_EQ(settings.bParameters, 1);
    EXPECT_EQ(settings.fTopMargin, 2.0f);
    EXPECT_EQ(settings.fLeftMargin, 3.0f);
    EXPECT_EQ(settings.szHeader, (PrintTextArea{"2024/3/5", "mine", ""}));
    EXPECT_EQ(settings.szFooter, (PrintTextArea{"LINE 3.zrc", Message(61682),
                                                CResTextService::Instance()->FindModelTypeStr(kModel)}));
    EXPECT_EQ(settings.nHeaderKind, result.nHeaderKind);
    EXPECT_EQ(settings.nFooterKind, result.nFooterKind);
}

// OK in another interface than the file's: a page-number slot keeps the
// field as the file holds it (the printout finds it in any language); a
// slot made a page number just now, or holding other text, takes this
// interface's words.
TEST(PrintSetupResult, APageNumberSlotKeepsTheWordsItWasWrittenIn) {
    // A GBK project's 页码# shown in the traditional interface, a Big5
    // one's 頁碼# in the simplified one, an English one's: each stays.
    for (const int32_t language : {GlossiaSimplifiedChinese, GlossiaTraditionalChinese, GlossiaEnglish}) {
        const std::string written = LoadStringIn(language, 61682);
        ASSERT_FALSE(written.empty());
        if (written == Message(61682)) continue;
        SCOPED_TRACE(written);
        PrintSettings settings;
        settings.Reset();
        settings.nHeaderKind = {61530, 61530, 0};
        settings.szHeader = {written, "stale", ""};
        settings.nFooterKind = {0, 0, 61530};
        settings.szFooter = {"", "", written};
        PrintSetupResult result;
        result.nHeaderKind = {61530, 61530, 0};
        result.nFooterKind = {0, 61530, 0};
        ApplyPrintSetup(settings, result, Sources());
        EXPECT_EQ(settings.szHeader, (PrintTextArea{written, Message(61682), ""}));
        EXPECT_EQ(settings.szFooter, (PrintTextArea{"", Message(61682), ""}));
    }
}

TEST(HeaderFooterPage, ShowsTheLastUsedSlotOfABand) {
    PrintSettings settings;
    settings.Reset();
    HeaderFooterSelection page(settings);
    ASSERT_TRUE(page.ShownSlot(PrintBand::Header));
    EXPECT_EQ(page.ShownSlot(PrintBand::Header)->slot, 0);
    EXPECT_EQ(page.ShownSlot(PrintBand::Footer)->slot, 1);
    EXPECT_EQ(page.ShownSlot(PrintBand::Footer)->kind, 61530);

    settings.nHeaderKind = {61529, 0, 61531};
    settings.nFooterKind = {0, 0, 0};
    HeaderFooterSelection several(settings);
    EXPECT_EQ(several.ShownSlot(PrintBand::Header)->slot, 2);
    EXPECT_FALSE(several.ShownSlot(PrintBand::Footer));

    EXPECT_EQ(HeaderFooterSelection::KindOfRow(3), 61533);
    EXPECT_EQ(HeaderFooterSelection::KindOfRow(5), 0);
    EXPECT_EQ(HeaderFooterSelection::RowOfKind(61532), 4);
    EXPECT_EQ(HeaderFooterSelection::RowOfKind(0), -1);
}

TEST(HeaderFooterPage, ApplyChangesItsSlotAlone) {
    PrintSettings settings;
    settings.Reset();
    HeaderFooterSelection page(settings);
    page.Apply(PrintBand::Footer, 2, 61529, "ignored", settings);
    EXPECT_EQ(page.Kinds(PrintBand::Footer), (std::array<int32_t, 3>{0, 61530, 61529}));
    EXPECT_EQ(page.Kinds(PrintBand::Header), (std::array<int32_t, 3>{61530, 0, 0}));
    EXPECT_EQ(settings.szFooter[1], Message(61682)) << "a kind's text is made at OK";
    EXPECT_EQ(settings.nFooterKind, (std::array<int32_t, 3>{0, 61530, 0})) << "kinds wait for OK";
}

// A custom left header, then a custom centre header: each slot keeps its
// own kind and text, and OK keeps both.
TEST(HeaderFooterPage, EachSlotKeepsItsOwnCustomText) {
    PrintSettings settings;
    settings.Reset();
    HeaderFooterSelection page(settings);
    page.Apply(PrintBand::Header, 0, PrintSlotKind::Custom, "LEFT", settings);
    page.Apply(PrintBand::Header, 1, PrintSlotKind::Custom, "CENTRE", settings);
    page.Apply(PrintBand::Footer, 2, PrintSlotKind::Custom, "RIGHT", settings);
    EXPECT_EQ(page.Kinds(PrintBand::Header), (std::array<int32_t, 3>{61532, 61532, 0}));
    EXPECT_EQ(page.SlotText(PrintBand::Header, 0, settings), "LEFT");
    EXPECT_EQ(page.SlotText(PrintBand::Header, 1, settings), "CENTRE");
    EXPECT_EQ(page.SlotText(PrintBand::Header, 2, settings), "");
    EXPECT_EQ(page.SlotText(PrintBand::Footer, 1, settings), Message(61530));

    PrintSetupResult result;
    result.nHeaderKind = page.Kinds(PrintBand::Header);
    result.nFooterKind = page.Kinds(PrintBand::Footer);
    ApplyPrintSetup(settings, result, Sources());
    EXPECT_EQ(settings.szHeader, (PrintTextArea{"LEFT", "CENTRE", ""}));
    EXPECT_EQ(settings.szFooter, (PrintTextArea{"", Message(61682), "RIGHT"}));
    EXPECT_EQ(settings.nFooterKind, (std::array<int32_t, 3>{0, 61530, 61532}));
}

TEST(HeaderFooterPage, ACustomTextStaysAfterCancelAndTheNextOkRenewsTheOthers) {
    PrintSettings settings;
    settings.Reset();
    settings.szHeader = {Message(61682), "x", "y"};
    // Apply a custom centre header, then cancel the dialog.
    {
        HeaderFooterSelection page(settings);
        page.Apply(PrintBand::Header, 1, 61532, std::string(120, 'c'), settings);
    }
    EXPECT_EQ(settings.szHeader, (PrintTextArea{Message(61682), std::string(99, 'c'), "y"}));
    EXPECT_EQ(settings.nHeaderKind, (std::array<int32_t, 3>{61530, 0, 0}));

    // The next OK, without touching the page: slot 0 keeps its kind and
    // keeps its text; the custom text in slot 1 is kind 0 now, so empty.
    HeaderFooterSelection page(settings);
    PrintSetupResult result;
    result.nHeaderKind = page.Kinds(PrintBand::Header);
    result.nFooterKind = page.Kinds(PrintBand::Footer);
    ApplyPrintSetup(settings, result, Sources());
    EXPECT_EQ(settings.szHeader, (PrintTextArea{Message(61682), "", ""}));
}

TEST(PrintMargins, MustLeaveRoomToPrint) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float top, bottom, left, right;
        int32_t widthMm, heightMm;
        bool ok;
    } cases[] = {
        {1.5f, 1.5f, 1.5f, 1.5f, 210, 297, true},
        {0, 0, 0, 0, 210, 297, true},
        {14.8f, 14.8f, 0, 0, 210, 297, true},    // 2 mm left
        {14.85f, 14.85f, 0, 0, 210, 297, false}, // nothing left
        {20.0f, 10.0f, 0, 0, 210, 297, false},
        {0, 0, 10.5f, 10.5f, 210, 297, false},
        {0, 0, 10.4f, 10.5f, 210, 297, true},
        {-1.0f, 1.5f, 1.5f, 1.5f, 210, 297, false}, // would print off the sheet
        {nan, 1.5f, 1.5f, 1.5f, 210, 297, false},
        {1e30f, 1.5f, 1.5f, 1.5f, 210, 297, false},
        {50.0f, 50.0f, 50.0f, 50.0f, 0, 0, true}, // page size unknown: not checked
    };
    for (const auto& c : cases)
        EXPECT_EQ(MarginsLeavePrintableArea(c.top, c.bottom, c.left, c.right, c.widthMm, c.heightMm), c.ok)
            << c.top << " " << c.bottom << " " << c.left << " " << c.right;
}

} // namespace
} // namespace qv::test
