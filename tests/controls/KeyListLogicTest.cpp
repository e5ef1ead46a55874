/*
 * Checks the key list and the two kinds of input it takes. KeyListLogic paints the cells itself
 * and reports through a vector which pictures belong where. IsKeyListNumberText judges a number
 * while it is being typed, so it has to let unfinished text through. KeyCaptureLogic turns key
 * presses into texts such as Ctrl+Shift+F5: KeyDown, KeyUp and Char work on a text the caller
 * owns, and m_bKeyComplete remembers between the calls whether a real key has joined the
 * modifiers.
 */
#include "controls/KeyListLogic.h"
#include "ListFixtures.h"
#include "controls/KeyCaptureLogic.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

const Font kParentFont{"Dialog", 12, 400, false};

TEST(KeyListLogic, ColumnsArePaintedInTheirColours) {
    ListContent list;
    test::FillContent(list, 4, 5);
    KeyListLogic keys;
    RecordingDrawContext dc;
    std::vector<PictureSpot> pictures;
    keys.Paint(dc, MakeGeometry(4, {40, 60, 50, 50, 50}, 0, {300, 200}), list, kParentFont, pictures);
    // Four cells a row (column 3 keeps the list's drawing), each framed.
    EXPECT_EQ(dc.CallsStartingWith("rectangle").size(), 16u);
    // Cells are painted row by row, so the first four brushes belong to row 0: columns 0 and 1 are
    // grey, while columns 2 and 4 have colours of their own.
    const auto brushes = dc.CallsStartingWith("brush");
    EXPECT_EQ(std::vector<std::string>(brushes.begin(), brushes.begin() + 4),
              (std::vector<std::string>{"brush #c0c0c0", "brush #c0c0c0", "brush #ffc0c0", "brush #c0c3ff"}));
    EXPECT_EQ(dc.CallsStartingWith("pen").front(), "pen 0 1 #dcdcdc");
    EXPECT_EQ(dc.CallsStartingWith("text '").front(), "text 'r0c0' 5,0-40,20 0");
    EXPECT_EQ(dc.CallsStartingWith("font").front(), "font Dialog 12 400");
    EXPECT_TRUE(pictures.empty()); // mode 0
}

TEST(KeyListLogic, RowsPaintedFromTheTopForAPageAndTwo) {
    ListContent list;
    test::FillContent(list, 40, 1);
    KeyListLogic keys;
    RecordingDrawContext dc;
    std::vector<PictureSpot> pictures;
    // The page is the client height divided by the row height, 100 / 20 = 5. Painting goes two
    // rows past it, which makes seven rows from the top row 10.
    keys.Paint(dc, MakeGeometry(40, {40}, 10, {300, 100}), list, kParentFont, pictures);
    // Five rows a page: rows 10 to 16.
    EXPECT_EQ(dc.texts.size(), 7u);
    EXPECT_EQ(dc.texts.front(), "r10c0");
    EXPECT_EQ(dc.texts.back(), "r16c0");
}

TEST(KeyListLogic, HighlightedRowTakesEveryColumn) {
    ListContent list;
    test::FillContent(list, 3, 4);
    KeyListLogic keys;
    // The highlighted row is painted a second time after the others, so its colour ends up on top
    // of the ordinary column colours.
    keys.m_nHighlightRow = 1;
    RecordingDrawContext dc;
    std::vector<PictureSpot> pictures;
    keys.Paint(dc, MakeGeometry(3, {40, 60, 50, 3}), list, kParentFont, pictures);
    const auto brushes = dc.CallsStartingWith("brush");
    // Three rows of three cells (column 3 is too narrow), then row 1 again.
    ASSERT_EQ(brushes.size(), 12u);
    EXPECT_EQ(brushes[9], "brush #c8ffff");
    EXPECT_EQ(brushes[11], "brush #c8ffff");
    // Row 3 is one past the end of a three-row list, so it is ignored and just the nine ordinary
    // cells are painted.
    keys.m_nHighlightRow = 3;
    RecordingDrawContext none;
    keys.Paint(none, MakeGeometry(3, {40, 60, 50, 3}), list, kParentFont, pictures);
    EXPECT_EQ(none.CallsStartingWith("brush").size(), 9u);
}

TEST(KeyListLogic, PicturesOfTheHotKeyRows) {
    EXPECT_EQ(KeyListLogic::PictureId(0), 279);
    EXPECT_EQ(KeyListLogic::PictureId(1), 277);
    EXPECT_EQ(KeyListLogic::PictureId(2), 278);
    // The first three rows have ids of their own; rows 3 to 13 count up from 30997, so row 13
    // gives 30997 + 10 = 31007. An id of 0 means the row has no picture.
    EXPECT_EQ(KeyListLogic::PictureId(3), 30997);
    EXPECT_EQ(KeyListLogic::PictureId(13), 31007);
    EXPECT_EQ(KeyListLogic::PictureId(14), 0);
    ListContent list;
    test::FillContent(list, 16, 3);
    KeyListLogic keys;
    keys.m_nMode = 1;
    RecordingDrawContext dc;
    std::vector<PictureSpot> pictures;
    keys.Paint(dc, MakeGeometry(16, {40, 60, 50}, 0, {300, 400}), list, kParentFont, pictures);
    // The list has 16 rows, but rows 14 and 15 get no entry, because PictureId gives 0 there.
    ASSERT_EQ(pictures.size(), 14u);
    EXPECT_EQ(pictures[0], (PictureSpot{279, Point{54, 0}}));
    // Column 1 starts at 40 and the picture stands 14 pixels inside it. Row 13 starts at 13 * 20 =
    // 260.
    EXPECT_EQ(pictures[13], (PictureSpot{31007, Point{54, 260}}));
    // A text beside a picture starts after it; a cell without one keeps
    // its text 5 pixels in.
    const auto texts = dc.CallsStartingWith("text 'r0c");
    EXPECT_EQ(texts, (std::vector<std::string>{"text 'r0c0' 5,0-40,20 0", "text 'r0c1' 75,0-100,20 0",
                                               "text 'r0c2' 105,0-150,20 0"}));
    // Row 14 has no picture, so its text starts at 40 + 5 = 45, where the text beside a picture
    // starts at 75.
    EXPECT_EQ(dc.CallsStartingWith("text 'r14c1'"),
              (std::vector<std::string>{"text 'r14c1' 45,280-100,300 0"}));
}

TEST(KeyListLogic, AnEmptyListCountsTenRowsAPage) {
    ListContent list;
    KeyListLogic keys;
    RecordingDrawContext dc;
    std::vector<PictureSpot> pictures;
    // The check is that no cell is framed: the page size must not lead to rows the list does not
    // have.
    keys.Paint(dc, MakeGeometry(0, {40}), list, kParentFont, pictures);
    EXPECT_TRUE(dc.CallsStartingWith("rectangle").empty());
}

TEST(KeyListNumber, RangeWhileTyping) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The range joins the signed and unsigned 16-bit values, -32768 to 65535. Empty text and a
    // lone minus pass because a number may still follow. The last case does not fit in 32 bits and
    // must be refused, not wrapped into the range.
    const Case cases[] = {
        {"", true},       {"-", true},      {"0", true},           {"65535", true},   {"65536", false},
        {"70000", false}, {"-32768", true}, {"-32769", false},     {"-40000", false}, {"1-", false},
        {"+1", false},    {"12a", false},   {"99999999999", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsKeyListNumberText(c.text), c.ok) << c.text;
}

// Plays keys into the capture as the editor would and gives the text.
struct Capture {
    KeyCaptureLogic logic;
    std::string text;
    void Down(uint32_t vk, bool ctrl = false, bool shift = false) {
        logic.KeyDown(vk, KeyModifiers{ctrl, shift}, text);
    }
    void Up(uint32_t vk) { logic.KeyUp(vk, text); }
};

TEST(KeyCaptureLogic, RecordsCombinations) {
    Capture c;
    // Pressing a modifier writes its prefix at once, which lets the user see the combination grow
    // before it is complete.
    c.Down(Vk::Control, true);
    EXPECT_EQ(c.text, "Ctrl+");
    c.Down(Vk::Shift, true, true);
    EXPECT_EQ(c.text, "Ctrl+Shift+");
    // The codes of the function keys follow one another, so F1 + 4 is F5.
    c.Down(Vk::F1 + 4, true, true);
    EXPECT_EQ(c.text, "Ctrl+Shift+F5");
    EXPECT_EQ(c.logic.m_bKeyComplete, 1);
    // Letting go of the keys in any order must not undo a finished combination; the completed
    // state protects the text.
    c.Up(Vk::F1 + 4);
    c.Up(Vk::Shift);
    c.Up(Vk::Control);
    EXPECT_EQ(c.text, "Ctrl+Shift+F5");
}

TEST(KeyCaptureLogic, ModifiersAloneLeaveNothing) {
    Capture c;
    c.Down(Vk::Shift, false, true);
    EXPECT_EQ(c.text, "Shift+");
    // No key joined the modifier, so the prefix is removed when it is released. Otherwise a
    // useless Shift+ would stay behind.
    c.Up(Vk::Shift);
    EXPECT_EQ(c.text, "");
}

TEST(KeyCaptureLogic, SingleKeys) {
    struct Case {
        uint32_t vk;
        bool ctrl, shift;
        const char* before;
        const char* after;
        bool handled;
    };
    // A key replaces the old text and does not add to it. Numpad digits count as plain digits, and
    // letters need a modifier. Back and Delete clear the whole text, not one character. Handled is
    // also true for keys that change nothing, such as the arrows, which keeps them from the edit
    // control.
    const Case cases[] = {
        {'7', false, false, "x", "7", true},
        {Vk::Numpad0 + 3, false, false, "", "3", true},
        {Vk::Numpad0 + 3, true, false, "", "Ctrl+3", true},
        {'Y', false, false, "F2", "F2", true}, // a letter alone changes nothing
        {'Y', false, true, "", "Shift+Y", true},
        {Vk::F10, false, false, "", "F10", true},
        {Vk::F1 + 11, false, true, "", "Shift+F12", true},
        {Vk::Back, false, false, "Ctrl+A", "", true},
        {Vk::Delete, false, false, "Ctrl+A", "", true},
        {Vk::Left, false, false, "F3", "F3", true},
        {Vk::Prior, false, false, "F3", "F3", true},
        {Vk::Space, false, false, "F3", "F3", false}, // goes to the edit control
    };
    for (const Case& c : cases) {
        KeyCaptureLogic logic;
        std::string text = c.before;
        EXPECT_EQ(logic.KeyDown(c.vk, KeyModifiers{c.ctrl, c.shift}, text), c.handled) << c.vk;
        EXPECT_EQ(text, c.after) << c.vk;
    }
}

TEST(KeyCaptureLogic, Characters) {
    KeyCaptureLogic logic;
    std::string text = "Shift+";
    EXPECT_EQ(logic.Char('\t', KeyModifiers{}, text), KeyCaptureLogic::CharRoute::Ignore);
    EXPECT_EQ(logic.Char('\x1b', KeyModifiers{}, text), KeyCaptureLogic::CharRoute::Ignore);
    // The prefix from KeyDown is already in the text; the character completes it in upper case.
    EXPECT_EQ(logic.Char('q', KeyModifiers{false, true}, text), KeyCaptureLogic::CharRoute::Handled);
    EXPECT_EQ(text, "Shift+Q");
    EXPECT_EQ(logic.m_bKeyComplete, 1);
    // Once a combination is complete, further characters are dropped until the flag is reset.
    EXPECT_EQ(logic.Char('x', KeyModifiers{}, text), KeyCaptureLogic::CharRoute::Ignore);
    logic.m_bKeyComplete = 0;
    // An unmodified character goes to the edit control first, and its result is judged afterwards:
    // TypedTextStays accepts a single digit, but neither two digits nor a letter.
    EXPECT_EQ(logic.Char('x', KeyModifiers{}, text), KeyCaptureLogic::CharRoute::EditThenCheck);
    EXPECT_EQ(logic.Char('!', KeyModifiers{false, true}, text), KeyCaptureLogic::CharRoute::Edit);
    EXPECT_TRUE(KeyCaptureLogic::TypedTextStays("7"));
    EXPECT_FALSE(KeyCaptureLogic::TypedTextStays("77"));
    EXPECT_FALSE(KeyCaptureLogic::TypedTextStays("F"));
    // On closing, spaces around the text are trimmed, and a prefix that never got its key is
    // discarded.
    EXPECT_EQ(KeyCaptureLogic::ClosingText(" Ctrl+ "), "");
    EXPECT_EQ(KeyCaptureLogic::ClosingText(" Ctrl+K "), "Ctrl+K");
}

} // namespace
} // namespace qv
