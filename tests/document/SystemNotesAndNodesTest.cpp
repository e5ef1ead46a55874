/*
 * Covers two kinds of stored data: the notes on special devices and the records of network nodes.
 * The note tests first load small texts into a CDeviceCommentStore, then make whole documents,
 * which read their notes from the data folder while they are being made; folder, model and
 * language therefore have to be set before NewDocument. The node tests compare written records
 * byte for byte with a layout built by hand, and change single bytes at computed offsets to see
 * what the reader accepts.
 */
#include "ProjectTestSupport.h"

#include "document/NodeRecordIO.h"
#include "document/SpecialElemNotes.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"

#include "ModelTestSupport.h"

#include <cstdlib>
#include <optional>

namespace qv {
namespace {

using namespace test;

class SpecialNotes : public ::testing::Test {
protected:
    // Writes the content to a file in the test's folder and loads it into a new store, so a second
    // call in one test starts without the notes of the first.
    CDeviceCommentStore Load(const std::string& content) {
        const std::string path = dir.File("SpecialElemNote.dat");
        // EXPECT is needed here, as the ASSERT macros of gtest return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(WriteFileAtomically(path, content));
        CDeviceCommentStore notes;
        LoadSpecialElemNotes(path, notes);
        return notes;
    }
    TempDir dir;
};

// The section decides the class: X8004 below TYPE:D is stored as D8004. A repeated number replaces
// the earlier note, so the three M lines leave two entries, 8000 and 8002.
TEST_F(SpecialNotes, SectionsAndNoteLines) {
    const CDeviceCommentStore notes = Load("M8000$$$$before any section\r\n"
                                           "TYPE:M\r\n"
                                           "M8000$$$$\xD4\xCB\xD0\xD0\r\n"
                                           "M8002$$$$first scan\r\n"
                                           "M8002$$$$first scan, again\r\n"
                                           "TYPE:D;\r\n"
                                           "D8001$$$$version\r\n"
                                           "X8004$$$$the letter is not read\r\n"
                                           "no mark here\r\n");
    ASSERT_EQ(notes.Tables().size(), 2u);
    EXPECT_EQ(notes.GetComment("M8000"), "运行");
    EXPECT_EQ(notes.GetComment("M8002"), "first scan, again");
    EXPECT_EQ(notes.GetComment("D8001"), "version");
    EXPECT_EQ(notes.GetComment("D8004"), "the letter is not read");
    EXPECT_EQ(notes.FindTable(CommentClass::D)->GetText(0), "") << "a line without $$$$ is no note";
    EXPECT_EQ(notes.FindTable(CommentClass::M)->Entries().size(), 2u);
}

TEST_F(SpecialNotes, SecondSectionOfAClassIsUnreachableAndEmptyLinesAreNoNotes) {
    const CDeviceCommentStore notes = Load("TYPE:M\nM0$$$$zero\nTYPE:M\nM1$$$$one\nM0$$$$zero\n\nM1$$$$\n");
    // Both tables have class M, so the checks pick the second one by its position. There M1 is set
    // to "one" and emptied by the last line, while M0 keeps "zero" although a blank line follows
    // it.
    ASSERT_EQ(notes.Tables().size(), 2u);
    EXPECT_EQ(notes.GetComment("M1"), "");
    EXPECT_EQ(notes.Tables()[1]->GetText(1), "") << "an empty note removes the note";
    EXPECT_EQ(notes.Tables()[1]->GetText(0), "zero") << "an empty line removes nothing";
}

TEST_F(SpecialNotes, AnUnknownClassKeepsThePreviousOneAndNoneAtFirst) {
    const CDeviceCommentStore notes = Load("TYPE:Q\nQ5$$$$lost\nTYPE:D\nTYPE:Z\nZ7$$$$seven\n");
    // TYPE:Q names no known class and has none before it, so it gets no table. TYPE:D makes the
    // first table and TYPE:Z the second, which takes over class D and receives note 7.
    ASSERT_EQ(notes.Tables().size(), 2u);
    EXPECT_EQ(notes.Tables()[1]->classKey, CommentClass::D);
    EXPECT_EQ(notes.Tables()[1]->GetText(7), "seven");
}

TEST_F(SpecialNotes, AMissingFileOrAnOverLongLine) {
    CDeviceCommentStore notes;
    LoadSpecialElemNotes(dir.File("none.dat"), notes);
    EXPECT_TRUE(notes.Tables().empty());
    // The notes read before the line of 70000 characters stay in the store; only what follows that
    // line is lost.
    const CDeviceCommentStore cut = Load("TYPE:M\nM1$$$$one\n" + std::string(70000, 'x') + "\nM2$$$$two\n");
    EXPECT_EQ(cut.GetComment("M1"), "one");
    EXPECT_EQ(cut.GetComment("M2"), "") << "loading ends at the line that cannot be read";
}

// A document made with a data folder of its own.
class DocumentNotes : public ProjectTest {
protected:
    // The variable is redirected in the constructor, so it already names the test's own folder
    // when a test body makes its first document. The old value is copied into a string first,
    // because the pointer from getenv need not stay valid once setenv changes the variable.
    DocumentNotes() {
        if (const char* dir = std::getenv(kDataDirVariable)) m_previous = dir;
        setenv(kDataDirVariable, dataFolder.Path().c_str(), 1);
    }
    // The body of the destructor runs before the members are destroyed, so the variable stops
    // naming dataFolder while that object still exists. A variable that was not set before is
    // removed again, not left empty.
    ~DocumentNotes() override {
        if (m_previous)
            setenv(kDataDirVariable, m_previous->c_str(), 1);
        else
            unsetenv(kDataDirVariable);
    }

    static constexpr const char* kDataDirVariable = "QORVEN_DATA_DIR";
    TempDir dataFolder;

private:
    // Has no value when the variable was not set at the start, which is different from being set
    // to an empty text.
    std::optional<std::string> m_previous;
};

TEST_F(DocumentNotes, TheDocumentReadsTheShippedNotesFromTheDataFolder) {
    EXPECT_TRUE(NewDocument()->specialNotes->Tables().empty()) << "the data folder holds no notes yet";

    std::string error;
    ASSERT_TRUE(EnsureDataFolder(InstalledDataDir(), &error)) << error;
    // A second document is needed, as the first was made while the folder was still empty and the
    // notes are read when a document is made.
    auto doc = NewDocument();
    EXPECT_EQ(doc->specialNotes->GetComment("M8000"), std::string("RUN监控:运行时为ON"));
    EXPECT_EQ(doc->specialNotes->GetComment("D8004"), std::string("错误代码"));
    ASSERT_EQ(doc->OnNewDocument(), 1);
    // The program points to the document's own store and has no copy of it, so the notes can be
    // used there only while the document lives.
    EXPECT_EQ(static_cast<CBooleanProgram&>(*doc->programs[0].program).specialNotes, doc->specialNotes.get());

    SetModel(12345);
    EXPECT_TRUE(NewDocument()->specialNotes->Tables().empty()) << "a model the table lacks has no notes";
}

// The notes ship in each interface language; a document reads those of the
// language the program runs in.
TEST_F(DocumentNotes, TheDocumentReadsTheNotesOfTheDisplayLanguage) {
    UseResourceLibrary();
    std::string error;
    ASSERT_TRUE(EnsureDataFolder(InstalledDataDir(), &error)) << error;
    const struct {
        int32_t language;
        const char* m8013; // UTF-8
        const char* d8004;
    } cases[] = {
        {GlossiaSimplifiedChinese, "1s时钟脉冲", "错误代码"},
        {GlossiaEnglish, "1s clock pulse", "Error code"},
        {GlossiaTraditionalChinese, "1s時鐘脈衝", "錯誤代碼"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The language has to be switched before the document is made, since that is when the note
        // file is chosen. The scope object ends with each pass of the loop.
        InterfaceLanguageScope scope(c.language);
        auto doc = NewDocument();
        EXPECT_EQ(doc->specialNotes->GetComment("M8013"), c.m8013);
        EXPECT_EQ(doc->specialNotes->GetComment("D8004"), c.d8004);
    }
}

// Without a file of the running language the simplified Chinese notes are
// read, in the running language's code page.
TEST_F(DocumentNotes, WithoutItsLanguagesFileTheSimplifiedNotesAreRead) {
    UseResourceLibrary();
    // The file holds GBK bytes in every pass of the loop, and the document has to give the same
    // two characters whichever language is running.
    ASSERT_TRUE(WriteFileAtomically(dataFolder.File("SpecialElemNote.dat"),
                                    FromUtf8("TYPE:M\r\nM8000$$$$中文\r\n", CodePage::Gbk936)));
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        EXPECT_EQ(NewDocument()->specialNotes->GetComment("M8000"), "中文");
    }
}

TEST_F(DocumentNotes, TheNoteFileHasItsOwnName) {
    // Only the file of that name is read, whatever other files lie beside it.
    ASSERT_TRUE(WriteFileAtomically(dataFolder.File("SpecialElemNote.dat"), "TYPE:M\nM8000$$$$running\n"));
    // M8001 occurs only in this second file, so an empty comment for it shows that the file was
    // not read.
    ASSERT_TRUE(WriteFileAtomically(dataFolder.File("SpecialElemNotes.dat"), "TYPE:M\nM8001$$$$other\n"));
    auto doc = NewDocument();
    EXPECT_EQ(doc->specialNotes->GetComment("M8000"), "running");
    EXPECT_EQ(doc->specialNotes->GetComment("M8001"), "");
}

class NodeRecords : public ProjectTest {};

// Builds the expected record by hand, field after field, so any change of order, width or default
// in the written layout makes the comparison fail.
TEST_F(NodeRecords, TheMasterAloneIsOneRecordOfDefaults) {
    CMemFile file;
    MakeMasterNode().Write(file);
    const std::string name = PlaceholderText(63031);
    std::string expected;
    // Appends a number as four bytes, lowest first: 300 becomes 2C 01 00 00. The shift is done on
    // the unsigned value, so -1 gives four FF bytes.
    auto i32 = [&](int32_t v) {
        for (int k = 0; k < 4; ++k)
            expected.push_back(char(uint8_t(uint32_t(v) >> (8 * k))));
    };
    // A text is stored as its length in four bytes and then its characters, with no zero at the
    // end.
    auto text = [&](const std::string& t) {
        i32(int32_t(t.size()));
        expected += t;
    };
    // These 14 numbers take 56 bytes, so the length of the name begins at offset 56. The tests
    // below compute the same place as 14 * 4.
    for (int32_t v : {0, 0, 0, 0, 17, -1, -1, 0x80, 50, 200, 0, 0, 300, 7})
        i32(v);
    text(name);
    // These four bytes have no length before them, unlike the texts around them.
    expected += "abcd";
    i32(0);
    text("Unknown Device");
    for (int k = 0; k < 4; ++k)
        text("00000000");
    for (int k = 0; k < 6; ++k)
        i32(0);
    EXPECT_EQ(file.Data(), expected);
}

TEST_F(NodeRecords, ReadingFollowsTheVersionGates) {
    // A node written in the current layout reads back whole; with fields
    // missing the reader at an older version takes the record's layout.
    CMemFile file;
    const CNetworkNode slave = SampleSlave();
    slave.Write(file);
    // Writing leaves the position at the end of the file, so it has to go back to the start before
    // the reader is used.
    file.Seek(0, CFile::begin);
    BinaryReader reader(file);
    NodeRecordReader nodes(reader, kCurrentFileFormatVersion);
    // The node starts with number 0 and empty texts, so the values compared below must come from
    // the record.
    CNetworkNode back(0, "", "");
    ASSERT_TRUE(back.Read(nodes));
    EXPECT_EQ(back.eds, slave.eds);
    EXPECT_EQ(back.autoSdos, slave.autoSdos);
    EXPECT_EQ(back.masterTimeout, 900);

    // Damaged: a text length beyond the file.
    std::string bytes = file.Data();
    // Makes the lowest byte of the name's length 0x7F, so the length is at least 127. The file is
    // cut to 80 bytes, which leaves only 20 after the length field, and the read has to fail.
    bytes[14 * 4] = char(0x7F);
    CMemFile damaged(bytes.substr(0, 80));
    BinaryReader r2(damaged);
    NodeRecordReader n2(r2, kCurrentFileFormatVersion);
    CNetworkNode node(0, "", "");
    EXPECT_FALSE(node.Read(n2));
}

// The object count the gateway gave for a node's device sits in the four
// bytes after the name, which readers never check and files before it hold
// "abcd" in: those, and any bytes that are no count of one byte, read as not
// known, and a node that does not know it writes "abcd" as before.
TEST_F(NodeRecords, TheGatewaysObjectCountTakesThePlaceOfTheMarker) {
    const CNetworkNode master = MakeMasterNode();
    CMemFile plain;
    master.Write(plain);
    // Skips the 14 numbers, the length of the name and the name itself. The assertion on "abcd"
    // confirms the offset before any case relies on it.
    const size_t place = 14 * 4 + 4 + master.name.size();
    ASSERT_EQ(plain.Data().substr(place, 4), "abcd");

    struct Case {
        std::string bytes;
        int32_t count;
    };
    // The length 4 is passed because the literals contain zero bytes, where the plain constructor
    // would stop. FF 00 00 00 is 255 and is kept, while 00 01 00 00 is 256, too large for one
    // byte, and reads as 0.
    const Case cases[] = {
        {"abcd", 0},
        {std::string("\x01\0\0\0", 4), 1},
        {std::string("\x08\0\0\0", 4), 8},
        {std::string("\xFF\0\0\0", 4), 255},
        {std::string("\0\0\0\0", 4), 0},
        {std::string("\0\x01\0\0", 4), 0},
        {std::string("\xFF\xFF\xFF\xFF", 4), 0},
        {"wxyz", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string bytes = plain.Data();
        // Four bytes replace four bytes, so all the fields behind them stay at their offsets.
        bytes.replace(place, 4, c.bytes);
        CMemFile file(bytes);
        BinaryReader reader(file);
        NodeRecordReader records(reader, kCurrentFileFormatVersion);
        CNetworkNode node(0, "", "");
        ASSERT_TRUE(node.Read(records));
        EXPECT_EQ(node.gatewayPdoObjects, c.count);
        CNetworkNode expected = master;
        expected.gatewayPdoObjects = c.count;
        EXPECT_EQ(node, expected) << "the rest of the record reads the same";

        CMemFile again;
        node.Write(again);
        // Bytes that were not taken as a count are not written back: "wxyz" turns into "abcd".
        EXPECT_EQ(again.Data().substr(place, 4), c.count != 0 ? c.bytes : "abcd");
    }
}

} // namespace
} // namespace qv
