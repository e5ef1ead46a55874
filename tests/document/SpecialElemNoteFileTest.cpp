/*
 * Checks how the bytes of a note file become a list of sections, each with a class key, 2 for M
 * and 6 for D, and its numbered notes. The first tests pass text straight to
 * ParseSpecialElemNotes, while the later ones go through ReadSpecialElemNoteFile, which takes a
 * path. The parser keeps file order and repeated entries, so the expected lists are compared as
 * they stand, without sorting or merging.
 */
#include "document/SpecialElemNoteFile.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

#include "ModelTestSupport.h"

#include <algorithm>

namespace qv {
namespace {

using test::Gbk;
using Sections = std::vector<SpecialNoteSection>;

// The class rule explains the odd cases. In " TYPE:D" the sixth character is the colon, and in
// "D2$$$$see TYPE:M" it is a dollar sign; neither names a class, so the new section takes over the
// class before it.
TEST(SpecialElemNoteFile, SectionsAndNotes) {
    struct Case {
        const char* what;
        std::string bytes;
        Sections sections;
    } cases[] = {
        {"an M section", "TYPE:M\r\nM8000$$$$run monitor\r\n", {{2, {{8000, "run monitor"}}}}},
        {"M then D, LF lines, last line without LF",
         "TYPE:M\nM8002$$$$pulse\nTYPE:D\nD8004$$$$error code",
         {{2, {{8002, "pulse"}}}, {6, {{8004, "error code"}}}}},
        {"the class comes from the section, not the letter",
         "TYPE:D\nM8005$$$$text\n",
         {{6, {{8005, "text"}}}}},
        {"TYPE: anywhere begins a section",
         "TYPE:D\nD1$$$$a\nD2$$$$see TYPE:M\nD3$$$$c\n",
         {{6, {{1, "a"}}}, {6, {{3, "c"}}}}},
        {"the class is the line's sixth character",
         "TYPE:MD\nM2$$$$b\n TYPE:D\nD3$$$$c\n",
         {{2, {{2, "b"}}}, {2, {{3, "c"}}}}},
        {"an unknown class keeps the previous one",
         "TYPE:D\nD1$$$$a\nTYPE:Q\nD2$$$$b\n",
         {{6, {{1, "a"}}}, {6, {{2, "b"}}}}},
        {"a first section without a class has no table",
         "TYPE:Q\nD1$$$$a\nTYPE:M\nM2$$$$b\n",
         {{2, {{2, "b"}}}}},
        {"notes before any section are left out", "M8000$$$$early\nTYPE:M\n", {{2, {}}}},
        {"lines without $$$$ are no notes", "TYPE:M\n\nM8000 note\nabc\n$$$$no device\n", {{2, {}}}},
        {"a second section of a class is a table of its own",
         "TYPE:M\nM1$$$$a\nTYPE:M\nM1$$$$b\n",
         {{2, {{1, "a"}}}, {2, {{1, "b"}}}}},
        {"notes are kept in file order, empty ones too",
         "TYPE:M\nM9$$$$x\nM9$$$$\nM3$$$$y$$$$z\n",
         {{2, {{9, "x"}, {9, ""}, {3, "y$$$$z"}}}}},
        {"the number is the leading digits after the letter",
         "TYPE:D\nD12x$$$$a\nDX$$$$b\nD 7$$$$c\n",
         {{6, {{12, "a"}, {0, "b"}, {7, "c"}}}}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSpecialElemNotes(c.bytes), c.sections) << c.what;
}

TEST(SpecialElemNoteFile, OverlongLineEndsTheReading) {
    // With the six characters "M2$$$$" before it, this text makes a line three characters short of
    // the limit, so it must still be read whole. The M3 line has six characters more than the
    // limit.
    const std::string longNote(kMaxSpecialNoteLineLength - 9, 'n');
    const std::string bytes = "TYPE:M\nM1$$$$a\nM2$$$$" + longNote + "\nM3$$$$" +
                              std::string(kMaxSpecialNoteLineLength, 'x') + "\nM4$$$$d\n";
    const Sections sections = ParseSpecialElemNotes(bytes);
    ASSERT_EQ(sections.size(), 1u);
    // M1 and M2 remain. The M4 line is short enough but comes after the overlong one, so it is
    // never reached.
    ASSERT_EQ(sections[0].notes.size(), 2u);
    EXPECT_EQ(sections[0].notes[1].text, longNote);
}

TEST(SpecialElemNoteFile, MissingFileGivesNoNotes) {
    test::TempDir dir;
    EXPECT_TRUE(ReadSpecialElemNoteFile(dir.File("SpecialElemNote.dat")).empty());
    // A folder given in place of a file also yields an empty list.
    EXPECT_TRUE(ReadSpecialElemNoteFile(dir.Path()).empty());
}

// The shipped notes: an M and a D section of special devices, in GBK.
TEST(SpecialElemNoteFile, ShippedNotes) {
    const Sections sections = ReadSpecialElemNoteFile(JoinPath(InstalledDataDir(), "SpecialElemNote.dat"));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].classKey, 2);
    EXPECT_EQ(sections[1].classKey, 6);
    for (const SpecialNoteSection& section : sections) {
        EXPECT_GT(section.notes.size(), 30u);
        for (const SpecialNote& note : section.notes) {
            EXPECT_GE(note.number, 8000);
            EXPECT_LE(note.number, 8511);
            EXPECT_FALSE(note.text.empty()) << note.number;
            // The encoding has no value when a text contains a character that GBK lacks.
            EXPECT_TRUE(EncodeText(note.text, CodePage::Gbk936).has_value()) << note.number;
        }
        // Equal neighbours would pass here, since only a lower number after a higher one breaks
        // the order.
        EXPECT_TRUE(
            std::is_sorted(section.notes.begin(), section.notes.end(),
                           [](const SpecialNote& a, const SpecialNote& b) { return a.number < b.number; }));
    }
    auto noteOf = [](const SpecialNoteSection& section, int32_t number) {
        for (const SpecialNote& note : section.notes)
            if (note.number == number) return note.text;
        // Both returns have to be of type std::string, because the lambda deduces a single return
        // type; a plain "" would not compile.
        return std::string();
    };
    EXPECT_EQ(noteOf(sections[0], 8000), std::string("RUN监控:运行时为ON"));
    EXPECT_EQ(noteOf(sections[0], 8002), std::string("初始脉冲:进入运行后第一个扫描周期为ON"));
    EXPECT_EQ(noteOf(sections[1], 8001), std::string("PLC机型代码"));
    EXPECT_EQ(noteOf(sections[1], 8004), std::string("错误代码"));
}

} // namespace
} // namespace qv
