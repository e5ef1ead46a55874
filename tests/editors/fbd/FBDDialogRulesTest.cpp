// The rules of the FBD element dialogs: pin counts, label and pointer lists
// and acceptance, device lists per model family, typing filters, composed
// device texts and the comment's 16-byte lines.
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "editors/fbd/FBDCommentWrap.h"
#include "editors/fbd/FBDDeviceDialogRules.h"
#include "editors/fbd/FBDJumpTargetRules.h"
#include "editors/fbd/FBDPinOperandRules.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Exercises the rule functions behind the dialogs directly, with plain texts and numbers and no
// window. Typing and OK are judged apart: the typing functions reject only text of the wrong
// shape, while the compose functions normalise the text and decide whether the number exists. The
// lists and their item lookups are checked against each other, since an item index has to mean the
// same in both directions. Rules that depend on the controller get a family and that family's
// ranges, which RangesOf supplies. The comment tests also depend on the system code page, shared
// state that they set and put back.
TEST(FBDPinCountRules, TypingStopsAbove15AndOkRefusesBelow2) {
    EXPECT_TRUE(PinCountTypingAllowed(15));
    EXPECT_FALSE(PinCountTypingAllowed(16));
    EXPECT_TRUE(PinCountTypingAllowed(1)); // refused only by OK
    EXPECT_FALSE(PinCountAccepted(1));
    EXPECT_TRUE(PinCountAccepted(2));
}

// Both lists have gaps, so an index equals its number only below the first one. Labels run from P0
// to P255 without P63, which gives 255 items and puts P64 at 63. Pointers hold ten single-digit
// numbers, then I010 to I060 in tens at 10 to 15, then I100 to I899 from 16 on: 10 + 6 + 800 =
// 816.
TEST(FBDJumpTargetRules, ListsSkipWhatTheControllerLacks) {
    const auto labels = JumpTargetItems(FBDJumpTargetKind::Label);
    ASSERT_EQ(labels.size(), 255u);
    EXPECT_EQ(labels[62], "P62");
    EXPECT_EQ(labels[63], "P64");
    EXPECT_EQ(labels.back(), "P255");
    const auto pointers = JumpTargetItems(FBDJumpTargetKind::Pointer);
    ASSERT_EQ(pointers.size(), 816u);
    EXPECT_EQ(pointers[10], "I010");
    EXPECT_EQ(pointers[11], "I020");
    EXPECT_EQ(pointers[15], "I060");
    EXPECT_EQ(pointers[16], "I100");
    EXPECT_EQ(pointers[17], "I101");
    EXPECT_EQ(pointers.back(), "I899");
}

// The lookup has to undo the list, gaps included: I101 is 16 + 1 = 17 and I899 is 16 + 799 = 815.
// A bare letter selects item 0, and a number the list lacks gives -1 rather than a neighbour.
TEST(FBDJumpTargetRules, InitialItemOfTheDeviceText) {
    struct Case {
        FBDJumpTargetKind kind;
        const char* text;
        int32_t item;
    };
    const Case cases[] = {
        {FBDJumpTargetKind::Label, "P12", 12},    {FBDJumpTargetKind::Label, "P64", 63},
        {FBDJumpTargetKind::Label, "P63", -1},    {FBDJumpTargetKind::Label, "P", 0},
        {FBDJumpTargetKind::Label, "P256", -1},   {FBDJumpTargetKind::Pointer, "I101", 17},
        {FBDJumpTargetKind::Pointer, "I005", 5},  {FBDJumpTargetKind::Pointer, "I060", 15},
        {FBDJumpTargetKind::Pointer, "I015", -1}, {FBDJumpTargetKind::Pointer, "I899", 815},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JumpTargetItemOf(c.kind, c.text), c.item) << c.text;
}

// The verdict depends on where the text goes wrong. A wrong leading letter restores the old text
// with everything selected, while a bad character after a good letter restores the old selection.
// P63 and I900 are kept although no list offers them, because the filter looks at the shape and
// not at the number.
TEST(FBDJumpTargetRules, TypingFilter) {
    struct Case {
        FBDJumpTargetKind kind;
        const char* text;
        FBDEditVerdict verdict;
    };
    const Case cases[] = {
        {FBDJumpTargetKind::Label, "P63", FBDEditVerdict::Keep},
        {FBDJumpTargetKind::Label, "p255", FBDEditVerdict::Keep},
        {FBDJumpTargetKind::Label, "P256", FBDEditVerdict::Keep}, // OK refuses it
        {FBDJumpTargetKind::Label, "P1A", FBDEditVerdict::RestoreSelection},
        {FBDJumpTargetKind::Label, "I1", FBDEditVerdict::RestoreSelectAll},
        {FBDJumpTargetKind::Label, "", FBDEditVerdict::Keep},
        {FBDJumpTargetKind::Pointer, "I899", FBDEditVerdict::Keep},
        {FBDJumpTargetKind::Pointer, "I900", FBDEditVerdict::Keep},
        {FBDJumpTargetKind::Pointer, "P1", FBDEditVerdict::RestoreSelectAll},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JumpTargetTypingVerdict(c.kind, c.text), c.verdict) << c.text;
}

// The two kinds are written differently: a pointer is padded to three digits, so I5 becomes I005,
// while a label keeps its digits as typed, so P012 stays P012. A missing number counts as 0 and a
// small letter is raised.
TEST(FBDJumpTargetRules, OkComposesAndAccepts) {
    struct Case {
        FBDJumpTargetKind kind;
        const char* combo;
        const char* device;
        bool accepted;
    };
    const Case cases[] = {
        {FBDJumpTargetKind::Label, "P63", "P63", false},
        {FBDJumpTargetKind::Label, "P012", "P012", true},
        {FBDJumpTargetKind::Label, "P", "P0", true},
        {FBDJumpTargetKind::Label, "p7", "P7", true},
        {FBDJumpTargetKind::Pointer, "I5", "I005", true},
        {FBDJumpTargetKind::Pointer, "I015", "I015", false},
        {FBDJumpTargetKind::Pointer, "I060", "I060", true},
        {FBDJumpTargetKind::Pointer, "I099", "I099", false},
        {FBDJumpTargetKind::Pointer, "I100", "I100", true},
        {FBDJumpTargetKind::Pointer, "I", "I000", true},
        {FBDJumpTargetKind::Label, "P256", "P256", false},
        {FBDJumpTargetKind::Pointer, "I900", "I900", false},
    };
    for (const Case& c : cases) {
        const FBDJumpTargetAnswer answer = ComposeJumpTarget(c.kind, c.combo);
        // The composed text is checked for refused entries too, so it has to be filled in whatever
        // the verdict.
        EXPECT_EQ(answer.deviceText, c.device) << c.combo;
        EXPECT_EQ(answer.accepted, c.accepted) << c.combo;
    }
}

// Sets up a controller model for the family just long enough to read its ranges. They are returned
// by value, so the result doesn't depend on the local model.
DeviceRanges RangesOf(int32_t family) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    return model.Ranges();
}

// The index of the first item after a gap shows where the gap lies. QH offers 1536 M devices from
// M0 and then 512 from M8000, so M8000 is item 1536; for Base the list has no gap and M8000 is
// item 8000. The short T list has 40 + 60 = 100 entries and continues with T196, the short C list
// has 100 + 36 = 136 and continues with C220. X and Y count in octal, which makes X010 item 8 and
// Y377 item 255.
TEST(FBDDeviceDialogRules, ListsPerFamily) {
    struct Case {
        FBDDeviceKind kind;
        int32_t family;
        size_t count;
        int32_t item;
        const char* text;
    };
    const Case cases[] = {
        {FBDDeviceKind::X, ModelMode::Base, 256, 8, "X010"},
        {FBDDeviceKind::Y, ModelMode::QH, 256, 255, "Y377"},
        {FBDDeviceKind::M, ModelMode::QH, 1536 + 512, 1536, "M8000"},
        {FBDDeviceKind::M, ModelMode::Base, 8512, 8000, "M8000"},
        {FBDDeviceKind::M, ModelMode::MV200, 1536 + 512, 1536, "M8000"},
        {FBDDeviceKind::M, ModelMode::MV300, 7680 + 512, 7680, "M8000"},
        {FBDDeviceKind::S, ModelMode::VB8, 1024, 1023, "S1023"},
        {FBDDeviceKind::S, ModelMode::M7319, 4096, 4095, "S4095"},
        {FBDDeviceKind::T, ModelMode::VB8, 100, 40, "T196"},
        {FBDDeviceKind::T, ModelMode::Base, 512, 40, "T40"},
        {FBDDeviceKind::T, ModelMode::MV200, 256, 255, "T255"},
        {FBDDeviceKind::C, ModelMode::QH, 136, 100, "C220"},
        {FBDDeviceKind::C, ModelMode::Base, 256, 100, "C100"},
        {FBDDeviceKind::C, ModelMode::MV300, 512, 511, "C511"},
    };
    for (const Case& c : cases) {
        const auto items = DeviceListItems(c.kind, c.family, RangesOf(c.family));
        ASSERT_EQ(items.size(), c.count) << c.text << " family " << c.family;
        EXPECT_EQ(items[size_t(c.item)], c.text);
        // The same row is read backwards: the text has to lead to the index it was taken from, so
        // both functions must agree on every gap.
        EXPECT_EQ(DeviceListItemOf(c.kind, c.family, RangesOf(c.family), c.text), c.item) << c.text;
    }
}

TEST(FBDDeviceDialogRules, NumbersOutsideTheListSelectNothing) {
    // The gaps of the small families are not offered.
    EXPECT_EQ(DeviceListItemOf(FBDDeviceKind::T, ModelMode::QH, RangesOf(ModelMode::QH), "T100"), -1);
    // M2000 lies between the low block and the one that starts at M8000.
    EXPECT_EQ(DeviceListItemOf(FBDDeviceKind::M, ModelMode::VB8, RangesOf(ModelMode::VB8), "M2000"), -1);
    // 8 is no octal digit, so X8 must not be taken for the ninth input, which is X010.
    EXPECT_EQ(DeviceListItemOf(FBDDeviceKind::X, ModelMode::Base, RangesOf(ModelMode::Base), "X8"), -1);
}

// Typing refuses only what names no device of the kind; every number stays
// for OK to judge, so that no digit is dropped unseen.
TEST(FBDDeviceDialogRules, TypingFilter) {
    struct Case {
        FBDDeviceKind kind;
        const char* text;
        FBDEditVerdict verdict;
    };
    // Shape alone counts here: X9 has a digit that octal lacks and X400 is past X377, yet both
    // stay, while a letter or a dash after the number does not. An empty field is kept so that the
    // user can clear it and start again.
    const Case cases[] = {
        {FBDDeviceKind::X, "X8", FBDEditVerdict::Keep},
        {FBDDeviceKind::X, "X9", FBDEditVerdict::Keep},
        {FBDDeviceKind::X, "X400", FBDEditVerdict::Keep},
        {FBDDeviceKind::X, "x377", FBDEditVerdict::Keep},
        {FBDDeviceKind::X, "", FBDEditVerdict::Keep},
        {FBDDeviceKind::X, "Y1", FBDEditVerdict::RestoreSelectAll},
        {FBDDeviceKind::Y, "Y37A", FBDEditVerdict::RestoreSelection},
        {FBDDeviceKind::M, "M8512", FBDEditVerdict::Keep},
        {FBDDeviceKind::S, "S1024", FBDEditVerdict::Keep},
        {FBDDeviceKind::T, "T1-", FBDEditVerdict::RestoreSelection},
        {FBDDeviceKind::C, "C1x", FBDEditVerdict::RestoreSelection},
        {FBDDeviceKind::C, "T1", FBDEditVerdict::RestoreSelectAll},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeviceTypingVerdict(c.kind, c.text), c.verdict) << c.text;
}

// Normalising comes before judging. X and Y are padded to three digits, the other kinds lose
// leading zeros (S05 becomes S5, M0000 becomes M0), and a bare letter means number 0. Refusal then
// follows the family's list, so T100 is taken for Base while T40 and T195, the two ends of the QH
// gap, are not.
TEST(FBDDeviceDialogRules, OkComposesAndRefusesExactlyWhatTheListLacks) {
    struct Case {
        FBDDeviceKind kind;
        int32_t family;
        const char* combo;
        const char* device;
        bool accepted;
    };
    const Case cases[] = {
        {FBDDeviceKind::S, ModelMode::Base, "S05", "S5", true},
        {FBDDeviceKind::C, ModelMode::Base, "C", "C0", true},
        {FBDDeviceKind::Y, ModelMode::Base, "Y", "Y000", true},
        {FBDDeviceKind::X, ModelMode::Base, "X7", "X007", true},
        {FBDDeviceKind::M, ModelMode::Base, "M0000", "M0", true},
        // The small families' gaps are refused ...
        {FBDDeviceKind::T, ModelMode::QH, "T40", "T40", false},
        {FBDDeviceKind::T, ModelMode::QH, "T195", "T195", false},
        {FBDDeviceKind::C, ModelMode::VB8, "C100", "C100", false},
        {FBDDeviceKind::M, ModelMode::QH, "M1536", "M1536", false},
        // ... numbers the list offers are taken.
        {FBDDeviceKind::M, ModelMode::QH, "M1100", "M1100", true},
        {FBDDeviceKind::T, ModelMode::Base, "T100", "T100", true},
        {FBDDeviceKind::C, ModelMode::Base, "C150", "C150", true},
        {FBDDeviceKind::M, ModelMode::Base, "M5000", "M5000", true},
        {FBDDeviceKind::M, ModelMode::MV300, "M7800", "M7800", false},
        // Digits an octal device lacks, and numbers beyond the lists.
        {FBDDeviceKind::X, ModelMode::Base, "X9", "X009", false},
        {FBDDeviceKind::X, ModelMode::Base, "X18", "X018", false},
        {FBDDeviceKind::Y, ModelMode::Base, "Y400", "Y400", false},
        {FBDDeviceKind::X, ModelMode::Base, "X377", "X377", true},
        {FBDDeviceKind::M, ModelMode::Base, "M8512", "M8512", false},
        {FBDDeviceKind::S, ModelMode::QH, "S1024", "S1024", false},
        {FBDDeviceKind::T, ModelMode::Base, "T512", "T512", false},
        {FBDDeviceKind::C, ModelMode::Base, "C256", "C256", false},
    };
    for (const Case& c : cases) {
        // The ranges must be those of the same family, as the gaps and the upper limits are taken
        // per family.
        const FBDDeviceAnswer answer = ComposeDeviceText(c.kind, c.family, RangesOf(c.family), c.combo);
        EXPECT_EQ(answer.deviceText, c.device) << c.combo;
        EXPECT_EQ(answer.accepted, c.accepted) << c.combo;
    }
}

TEST(FBDCommentWrap, LinesOf16BytesWithDoubleByteCharactersWhole) {
    // Twenty letters give one full line of 16 and a rest of 4, joined by a CR LF pair that doesn't
    // count towards the 16.
    EXPECT_EQ(WrapFBDComment("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP\r\nQRST");
    // A double-byte character at column 15 stays whole: a line of 17 bytes
    // as the project's code page writes it (the character lacking there
    // takes two bytes as well).
    const CodePage saved = SystemCodePage();
    // The width of a character is its byte count in the system code page, not in the string, which
    // holds each of these characters in three bytes. Fifteen letters and one such character
    // therefore make 15 + 2 = 17.
    SetSystemCodePage(CodePage::Big5_950);
    for (const std::string wideCharacter : {"啊", "马"}) {
        const std::string wide = std::string(15, 'a') + wideCharacter + "bc";
        EXPECT_EQ(WrapFBDComment(wide), std::string(15, 'a') + wideCharacter + "\r\nbc");
    }
    // Eight Chinese characters fill a line.
    EXPECT_EQ(WrapFBDComment("马达运转反馈温度压力"), "马达运转反馈温度\r\n压力");
    // The code page outlives this test, so later tests would measure with the wrong one if it
    // stayed. The checks above are EXPECT, which doesn't leave the function on failure, so this
    // line is still reached.
    SetSystemCodePage(saved);
    // A break that is already in the text survives wrapping, even in a line shorter than 16 bytes.
    EXPECT_EQ(WrapFBDComment("AB\r\nCD"), "AB\r\nCD");
    // Unwrapping removes each CR and LF, paired or single, so a stray one at the end goes as well.
    EXPECT_EQ(UnwrapFBDComment("AB\r\nC\nD\r"), "ABCD");
}

TEST(FBDCommentWrap, EditingKeepsTheCaretAndRefusesThe65thByte) {
    // The 17th character typed at the end moves over the new line break.
    const std::string sixteen(16, 'a');
    // The arguments are the text before the edit, the text after it and the two ends of the
    // selection in the new text. The caret at 17 gains the two bytes of the inserted break and
    // ends at 19.
    FBDCommentEdit edit = EditFBDComment(sixteen, sixteen + "b", 17, 17);
    EXPECT_FALSE(edit.refused);
    EXPECT_EQ(edit.text, sixteen + "\r\nb");
    EXPECT_EQ(edit.selectionStart, 19);
    EXPECT_EQ(edit.selectionEnd, 19);
    // A 65th byte is refused: the previous text, the caret one back.
    const std::string full = WrapFBDComment(std::string(64, 'x'));
    // The full comment is held as 64 letters and three breaks, 64 + 3 * 2 = 70 bytes. The caret
    // arrives at 71 and goes back to 70, since the letter before it is taken out again.
    edit = EditFBDComment(full, full + "y", int32_t(full.size() + 1), int32_t(full.size() + 1));
    EXPECT_TRUE(edit.refused);
    EXPECT_EQ(edit.text, full);
    EXPECT_EQ(edit.selectionStart, int32_t(full.size()));
    // Line breaks typed by the user are dropped and the text wrapped anew.
    edit = EditFBDComment("", "ab\r\ncd", 6, 6);
    EXPECT_EQ(edit.text, "abcd");
    // A Chinese character typed after 16 bytes moves to the next line with
    // the caret after it; one typed into a full comment is refused with the
    // caret back before it (offsets into the text as held).
    const CodePage saved = SystemCodePage();
    SetSystemCodePage(CodePage::Gbk936);
    // Two measures meet here: the limit counts the character as two bytes, the caret counts the
    // three it takes in the held text. So the caret comes in at 16 + 3 = 19 and leaves at 21 after
    // the break.
    edit = EditFBDComment(sixteen, sixteen + "马", 19, 19);
    EXPECT_EQ(edit.text, sixteen + "\r\n马");
    EXPECT_EQ(edit.selectionStart, 21);
    // Thirty-two characters at two bytes each reach the limit of 64 exactly, in four lines of
    // eight.
    const std::string chinese =
        WrapFBDComment("马达运转反馈温度马达运转反馈温度马达运转反馈温度马达运转反馈温度");
    edit = EditFBDComment(chinese, chinese + "压", int32_t(chinese.size() + 3), int32_t(chinese.size() + 3));
    EXPECT_TRUE(edit.refused);
    EXPECT_EQ(edit.text, chinese);
    // The caret has to go back by the whole character, three bytes, or it would stand inside or
    // beyond the restored text.
    EXPECT_EQ(edit.selectionStart, int32_t(chinese.size()));
    SetSystemCodePage(saved);
}

// A K followed by a number and a bit device is a digit group, and bitsGroup holds its number less
// one: K4M0 gives 3, K8Y010 gives 7. Without a device behind it, K is the constant itself and the
// group is -1, as in K100V1. Leading zeros of the number are dropped, and a V at the end is split
// off as the index.
TEST(FBDPinOperandRules, ParsesTheParts) {
    struct Case {
        const char* text;
        int32_t group;
        const char* device;
        const char* number;
        const char* index;
    };
    const Case cases[] = {
        {"K4M0V1", 3, "M", "0", "V1"},    {"D0100", -1, "D", "100", ""},
        {"D0", -1, "D", "0", ""},         {"K100", -1, "K", "100", ""},
        {"K4M0", 3, "M", "0", ""},        {"K100V1", -1, "K", "100", "V1"},
        {"D100V1", -1, "D", "100", "V1"}, {"HFF", -1, "H", "FF", ""},
        {"K8Y010", 7, "Y", "10", ""},     {"", -1, "", "", ""},
    };
    for (const Case& c : cases) {
        const FBDPinOperandParts parts = ParsePinOperand(c.text);
        EXPECT_EQ(parts.bitsGroup, c.group) << c.text;
        EXPECT_EQ(parts.device, c.device) << c.text;
        EXPECT_EQ(parts.number, c.number) << c.text;
        EXPECT_EQ(parts.index, c.index) << c.text;
    }
}

// The start value depends on both the instruction code and the operand position: code 61 begins
// with 0 at position 1 and with 1 at position 2. An empty list of index or bit count entries means
// that the pin offers no such choice.
TEST(FBDPinOperandRules, DefaultNumbersAndEntries) {
    EXPECT_EQ(DefaultPinNumber(13, 1), "1"); // SMOV
    EXPECT_EQ(DefaultPinNumber(13, 0), "0");
    EXPECT_EQ(DefaultPinNumber(38, 1), "2"); // SFWR
    EXPECT_EQ(DefaultPinNumber(69, 3), "1"); // SORT
    EXPECT_EQ(DefaultPinNumber(61, 1), "0"); // SER
    EXPECT_EQ(DefaultPinNumber(61, 2), "1");
    const auto both = PinIndexEntries(16);
    ASSERT_EQ(both.size(), 32u);
    EXPECT_EQ(both[2], "V1"); // entry 3 after "no index"
    EXPECT_EQ(PinIndexEntries(32).front(), "Z0");
    EXPECT_TRUE(PinIndexEntries(3).empty());
    EXPECT_FALSE(PinIndexShown("V", 16));
    EXPECT_FALSE(PinIndexShown("E", 16));
    EXPECT_TRUE(PinIndexShown("D", 18));
    // Bit counts go up in steps of four, one digit at a time. With the last argument true the list
    // grows to eight entries.
    EXPECT_EQ(PinBitCountEntries("M", 16, 12, false), (std::vector<std::string>{"4", "8", "12", "16"}));
    EXPECT_EQ(PinBitCountEntries("M", 16, 12, true).size(), 8u);
    EXPECT_TRUE(PinBitCountEntries("M", 16, 21, false).empty()); // RST
    // D is a word device already, so there are no bits to group.
    EXPECT_TRUE(PinBitCountEntries("D", 16, 12, false).empty());
}

// Stepping moves through the numbers the device has and wraps at both ends. X and Y step in octal
// (7 to 10), H in hexadecimal, and gaps are jumped in both directions: I060 to I100, P62 to P64,
// and T39 to T196 in the small families. K wraps within 16 or 32 signed bits depending on
// doubleWord, so 32767 is followed by -32768 or by 32768. The result is the bare number, without
// device letter or padding.
TEST(FBDPinOperandRules, SpinStepsPerDeviceAndFamily) {
    struct Case {
        const char* device;
        const char* number;
        int32_t delta;
        bool doubleWord;
        int32_t family;
        const char* result;
    };
    const Case cases[] = {
        {"X", "7", 1, false, ModelMode::Base, "10"},
        {"X", "377", 1, false, ModelMode::Base, "0"},
        {"Y", "0", -1, false, ModelMode::Base, "377"},
        {"I", "60", 1, false, ModelMode::Base, "100"},
        {"I", "100", -1, false, ModelMode::Base, "60"},
        {"I", "899", 1, false, ModelMode::Base, "0"},
        {"I", "5", 1, false, ModelMode::Base, "6"},
        {"P", "62", 1, false, ModelMode::Base, "64"},
        {"P", "64", -1, false, ModelMode::Base, "62"},
        {"P", "255", 1, false, ModelMode::Base, "0"},
        {"K", "32767", 1, false, ModelMode::Base, "-32768"},
        {"K", "32767", 1, true, ModelMode::Base, "32768"},
        {"K", "2147483647", 1, true, ModelMode::Base, "-2147483648"},
        {"K", "-2147483648", -1, true, ModelMode::Base, "2147483647"},
        {"H", "FFFF", 1, false, ModelMode::Base, "0"},
        {"H", "0", -1, false, ModelMode::Base, "FFFF"},
        {"H", "FFFFFFFF", 1, true, ModelMode::Base, "0"},
        {"H", "0", -1, true, ModelMode::Base, "FFFFFFFF"},
        {"N", "7", 1, false, ModelMode::Base, "0"},
        {"V", "15", 1, false, ModelMode::Base, "0"},
        {"M", "1535", 1, false, ModelMode::QH, "8000"},
        {"M", "8000", -1, false, ModelMode::QH, "1535"},
        {"M", "7679", 1, false, ModelMode::Base, "8000"},
        {"M", "8511", 1, false, ModelMode::Base, "0"},
        {"T", "39", 1, false, ModelMode::QH, "196"},
        {"T", "196", -1, false, ModelMode::VB8, "39"},
        {"T", "511", 1, false, ModelMode::Base, "0"},
        {"C", "99", 1, false, ModelMode::QH, "220"},
        {"C", "0", -1, false, ModelMode::Base, "255"},
        {"D", "511", 1, false, ModelMode::QH, "8000"},
        {"D", "8511", 1, false, ModelMode::Base, "0"},
        {"S", "1023", 1, false, ModelMode::QH, "0"},
        {"S", "0", -1, false, ModelMode::Base, "4095"},
        {"D", "2047", 1, false, ModelMode::MV200, "8000"},
        {"C", "511", 1, false, ModelMode::MV300, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepPinNumber(c.device, c.number, c.delta, c.doubleWord, c.family, RangesOf(c.family)),
                  c.result)
            << c.device << c.number << " " << c.delta;
}

// The bit count is turned into digits by dividing by four, so 16 gives K4 and 32 gives K8; an
// empty count leaves the prefix out. A number field that holds only a minus sign counts as 0.
// Unlike the device dialog, this function doesn't pad Y to three digits.
TEST(FBDPinOperandRules, ComposesTheOperand) {
    EXPECT_EQ(ComposePinOperand("16", "M", "0", "V1"), "K4M0V1");
    EXPECT_EQ(ComposePinOperand("", "K", "-", ""), "K0");
    EXPECT_EQ(ComposePinOperand("", "D", "100", ""), "D100");
    EXPECT_EQ(ComposePinOperand("32", "Y", "0", ""), "K8Y0");
}

} // namespace
} // namespace qv
