// The channel dialogs' rules: the module holding a channel and the caption,
// the mode buttons a kind offers, the stored mode; and the identification
// values of the ID and password page.
#include "ParamsTestSupport.h"
#include "params/AnalogChannels.h"
#include "params/IdentificationPage.h"
#include "params/ModuleChain.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Insertion builds a chain of three modules whose channels are numbered on from module to module.
// A caption gives the channel's number in the whole chain, then the module's position and the
// channel's number inside that module.
TEST(ChannelCaptions, NameTheModulePositionAndTheChannelWithin) {
    auto doc = ParamsDocument(144);
    InsertModuleAfter(*doc, -1, 30); // AI1-8
    // Kind 0 adds no channels here but still takes a position, so the module after it is captioned
    // as the third while its inputs go on from 9.
    InsertModuleAfter(*doc, 0, 0);
    InsertModuleAfter(*doc, 1, 240); // AI9-12, AO1-2
    const auto& chain = doc->modules;
    EXPECT_EQ(ChannelCaption(chain, ChannelDirection::Input, 1), "A1--第1个扩展的AD通道1");
    EXPECT_EQ(ChannelCaption(chain, ChannelDirection::Input, 8), "A8--第1个扩展的AD通道8");
    // Input 10 is past the 8 inputs of the first module, so it is channel 10 - 8 = 2 of the third.
    EXPECT_EQ(ChannelCaption(chain, ChannelDirection::Input, 10), "A10--第3个扩展的AD通道2");
    EXPECT_EQ(ChannelCaption(chain, ChannelDirection::Output, 2), "DA2--第3个扩展的DA通道2");
    // A channel no module holds.
    EXPECT_EQ(ChannelCaption(chain, ChannelDirection::Input, 13), "A13--第1个扩展的AD通道0");
    // Inputs and outputs are counted apart: 8 + 4 inputs, 2 outputs.
    EXPECT_EQ(LastChannel(chain, ChannelDirection::Input), 12);
    EXPECT_EQ(LastChannel(chain, ChannelDirection::Output), 2);
}

TEST(AdModeButtons, FollowTheModuleKind) {
    struct Case {
        int32_t kind;
        int32_t stored;
        std::vector<int> visible;  // mode codes shown
        std::vector<int> disabled; // mode codes shown but disabled
        int32_t shown;
    };
    // For kinds 30, 31 and 204 a stored mode without a button falls back to 0, as 5 does on kind
    // 30.
    const Case cases[] = {
        {30, 2, {0, 1, 2, 3}, {}, 2},
        {30, 5, {0, 1, 2, 3}, {}, 0},
        {31, 2, {0, 4, 5, 6, 7}, {}, 0},
        {31, 6, {0, 4, 5, 6, 7}, {}, 6},
        // An RD or TM module shows a stored mode it does not offer as it is:
        // its button shows, chosen.
        {201, 1, {0, 1, 4, 5, 6, 7}, {5, 6, 7}, 1},
        {33, 9, {0, 4, 5, 6, 7, 9}, {4, 6, 7}, 9},
        {203, 11, {0, 4, 5, 6, 7, 11}, {4, 5}, 11},
        {202, 0, {0, 4, 5, 6, 7}, {4, 6, 7}, 0},
        // A code no button has stays unshown.
        {32, 13, {0, 4, 5, 6, 7}, {5, 6, 7}, -1},
        {32, 4, {0, 4, 5, 6, 7}, {5, 6, 7}, 4},
        {33, 5, {0, 4, 5, 6, 7}, {4, 6, 7}, 5},
        {203, 6, {0, 4, 5, 6, 7}, {4, 5}, 6},
        {204, 11, {0, 8, 9, 10, 11}, {}, 11},
        {204, 12, {0, 8, 9, 10, 11}, {}, 0},
        {240, 3, {0, 1, 2, 3}, {}, 3},
    };
    for (const Case& c : cases) {
        const AdModeView view = AdModeViewOf(c.kind, c.stored);
        std::vector<int> visible, disabled;
        // The view has buttons for codes 0 to 11 only, so a stored 12 or 13 can never appear in
        // the lists.
        for (int code = 0; code < 12; ++code) {
            if (view.visible[size_t(code)]) visible.push_back(code);
            // A button counts as disabled only while it shows; the enabled flag of a hidden one is
            // not judged.
            if (view.visible[size_t(code)] && !view.enabled[size_t(code)]) disabled.push_back(code);
        }
        EXPECT_EQ(visible, c.visible) << c.kind;
        EXPECT_EQ(disabled, c.disabled) << c.kind;
        EXPECT_EQ(view.shownMode, c.shown) << c.kind << " " << c.stored;
    }
    EXPECT_EQ(DaShownMode(4), 4);
    EXPECT_EQ(DaShownMode(5), 0);
    // The -1 of a view with no button chosen is stored as 0, and so is 12, the first code past the
    // buttons.
    EXPECT_EQ(StoredModeOf(-1), 0);
    EXPECT_EQ(StoredModeOf(11), 11);
    EXPECT_EQ(StoredModeOf(12), 0);
}

TEST(IdentificationPage, FourValuesFromTheFirmwareAndOnFamily5TheHardware) {
    struct Case {
        int32_t family, hardware, firmware;
        bool four;
    };
    // Only the first entry names Case: the list takes its element type from it, and the bare
    // braces convert to that. The pairs sit on either side of each firmware limit, such as 1500
    // and 1501 for family 3.
    for (const Case c : {Case{3, 0, 1500, false},
                         {3, 0, 1501, true},
                         {4, 0, 1400, false},
                         {4, 0, 1401, true},
                         {5, 12, 1301, false},
                         {5, 12, 1302, true},
                         {5, 11, 1302, false},
                         {2, 99, 9999, false}})
        EXPECT_EQ(PageUsesFourIdValues(c.family, c.hardware, c.firmware), c.four)
            << c.family << " " << c.hardware << " " << c.firmware;
}

TEST(IdentificationPage, OkKeepsTheValuesOnlyWhenConnectedToFamilies2To5) {
    StationIdentifications ids;
    ids.controller = {1, 2, 3, 4};
    ids.pendingStation = 9;
    ids.pendingPorts = {5, 6, 7, 8};
    // Without a connection the first value is the pending station, 9; with one it is the first
    // pending port, 5.
    EXPECT_EQ(PageIdValues(ids, false), (std::array<int32_t, 4>{9, 6, 7, 8}));
    EXPECT_EQ(PageIdValues(ids, true), (std::array<int32_t, 4>{5, 6, 7, 8}));
    EXPECT_FALSE(AcceptPageIdValues(ids, false, 3, {1, 1, 1, 1}));
    EXPECT_FALSE(AcceptPageIdValues(ids, true, 0, {1, 1, 1, 1}));
    EXPECT_EQ(ids.pendingStation, 9);
    // The result tells whether the values differ from the controller's, not whether the pending
    // ones changed: 9 and 5 to 8 are replaced here, yet 1 to 4 equal the controller's.
    EXPECT_FALSE(AcceptPageIdValues(ids, true, 3, {1, 2, 3, 4}));
    EXPECT_EQ(ids.pendingStation, 1);
    EXPECT_EQ(ids.pendingPorts, (std::array<int32_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(AcceptPageIdValues(ids, true, 5, {1, 2, 3, 40}));
}

} // namespace
} // namespace qv::test
