/*
 * Checks how a model description file turns into a ModelDescriptionList, whose names and
 * descriptions run in parallel: entry k of one belongs to entry k of the other.
 * ParseModelDescriptions is given bytes directly, while ReadModelDescriptionFile is given a path
 * and also shows a message when it fails. Both return a status and leave the caller's list alone
 * when the input is refused. The closing test runs the installed files through the reader and
 * compares them with the controller model table.
 */
#include "document/ModelDescriptionFile.h"
#include "core/controller/ControllerModelTable.h"
#include "core/services/CResTextService.h"
#include "core/services/ModelNames.h"
#include "document/ModelSeries.h"
#include "platform/ByteString.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include "ModelTestSupport.h"

namespace qv {
namespace {

using test::Gbk;

// Each line is trimmed first and dropped if fewer than five characters remain: "abcd" goes,
// "abcde" stays. A line starting with "TYPE:" opens a model, and its name is what follows less the
// last character, whatever that is, so "TYPE:A-1x" gives "A-1" and the cut "TYPE:MV3" gives "MV".
// Other lines join the open model's description, each ended with CR LF even where the file has LF
// or nothing.
TEST(ModelDescriptionFile, LinesOfAFile) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> names;
        std::vector<std::string> descriptions;
    } cases[] = {
        {"CR LF lines",
         "TYPE:MV300-24MR;\r\nTwelve inputs\r\nRelay outputs\r\n",
         {"MV300-24MR"},
         {"Twelve inputs\r\nRelay outputs\r\n"}},
        {"LF lines, last line without LF",
         "TYPE:A-1;\nfirst line\nlast line",
         {"A-1"},
         {"first line\r\nlast line\r\n"}},
        {"the closing character may be any", "TYPE:A-1x\nsome text\n", {"A-1"}, {"some text\r\n"}},
        {"lower or mixed case is a description",
         "TYPE:A-1;\ntype:B-2;\nType:C-3;\n",
         {"A-1"},
         {"type:B-2;\r\nType:C-3;\r\n"}},
        {"short lines are left out", "TYPE:A-1;\nabcd\n  ab  \n\nabcde\n", {"A-1"}, {"abcde\r\n"}},
        {"trimmed before the test", "  \tTYPE:A-1;  \r\n\t  text here \t\r\n", {"A-1"}, {"text here\r\n"}},
        {"TYPE: alone and with one character give empty names",
         "TYPE:\nline one\nTYPE:;\nline two\n",
         {"", ""},
         {"line one\r\n", "line two\r\n"}},
        {"TYPE: inside a line is a description",
         "TYPE:A-1;\nsee TYPE:B-2;\n",
         {"A-1"},
         {"see TYPE:B-2;\r\n"}},
        {"a model without lines has an empty description",
         "TYPE:A-1;\nTYPE:B-2;\nfor B only\nTYPE:C-3;",
         {"A-1", "B-2", "C-3"},
         {"", "for B only\r\n", ""}},
        {"lines before the first model belong to none",
         "heading line\nTYPE:A-1;\nfor A only\n",
         {"A-1"},
         {"for A only\r\n"}},
        {"a file cut inside a model line",
         "TYPE:A-1;\nfor A only\nTYPE:MV3",
         {"A-1", "MV"},
         {"for A only\r\n", ""}},
    };
    for (const auto& c : cases) {
        ModelDescriptionList lists;
        EXPECT_EQ(ParseModelDescriptions(c.bytes, lists), ModelFileStatus::Read) << c.what;
        EXPECT_EQ(lists.names, c.names) << c.what;
        EXPECT_EQ(lists.descriptions, c.descriptions) << c.what;
    }
}

// The text passes through unconverted, and its double space survives because trimming works only
// on the ends of a line.
TEST(ModelDescriptionFile, GbkTextIsKeptByteForByte) {
    const std::string line = "输入:12点  输出:8点";
    ModelDescriptionList lists;
    ASSERT_EQ(ParseModelDescriptions("TYPE:KVX03-20MR;\r\n" + line + "\r\n", lists), ModelFileStatus::Read);
    EXPECT_EQ(lists.descriptions, std::vector<std::string>{line + "\r\n"});
}

TEST(ModelDescriptionFile, FilesThatHoldNoModelAreRefusedAndKeepTheLists) {
    struct Case {
        const char* what;
        // The zero byte case needs its explicit length, since a string built from the bare literal
        // would end at "ab". Its first line is a proper model line, so the zero byte alone decides
        // the status.
        std::string bytes;
        ModelFileStatus status;
    } cases[] = {
        {"empty", "", ModelFileStatus::NoModel},
        {"only description lines", "first line\r\nsecond line\r\n", ModelFileStatus::NoModel},
        {"only short lines", "TYPE\nab\n", ModelFileStatus::NoModel},
        {"a zero byte", std::string("TYPE:A-1;\nab\0cdefg\n", 20), ModelFileStatus::NotText},
    };
    for (const auto& c : cases) {
        ModelDescriptionList lists{{"KEEP"}, {"kept\r\n"}};
        EXPECT_EQ(ParseModelDescriptions(c.bytes, lists), c.status) << c.what;
        EXPECT_EQ(lists.names, std::vector<std::string>{"KEEP"}) << c.what;
        EXPECT_EQ(lists.descriptions, std::vector<std::string>{"kept\r\n"}) << c.what;
    }
}

TEST(ModelDescriptionFile, UnusableFileShowsCannotOpenAndKeepsTheLists) {
    test::UseResourceLibrary();
    test::TempDir dir;
    test::WriteBytes(dir.File("binary.spe"), std::string("\x01\x00\xff\xfe garbage", 12));
    // Ten bytes over the limit, with a proper model line in front, so only the size can be the
    // reason for refusing it.
    test::WriteBytes(dir.File("large.spe"), "TYPE:A-1;\n" + std::string(kMaxModelFileBytes, 'x'));
    test::WriteBytes(dir.File("empty.spe"), "");
    struct Case {
        std::string path;
        ModelFileStatus status;
    } cases[] = {
        {dir.File("missing.spe"), ModelFileStatus::CannotOpen},
        {dir.Path(), ModelFileStatus::CannotOpen},
        {dir.File("binary.spe"), ModelFileStatus::NotText},
        {dir.File("large.spe"), ModelFileStatus::TooLarge},
        {dir.File("empty.spe"), ModelFileStatus::NoModel},
    };
    for (const auto& c : cases) {
        // The reader is not given this object, yet its message is expected here, so it must exist
        // before the call. A new one for each case keeps the list at one message, the same text
        // for every status.
        test::ScriptedUiServices ui;
        ModelDescriptionList lists{{"KEEP"}, {"kept\r\n"}};
        EXPECT_EQ(ReadModelDescriptionFile(c.path, lists), c.status) << c.path;
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("无法打开文件!")}) << c.path;
        EXPECT_EQ(lists.names, std::vector<std::string>{"KEEP"}) << c.path;
    }
}

TEST(ModelDescriptionFile, ReadsAFileWithoutMessage) {
    test::TempDir dir;
    test::WriteBytes(dir.File("a.spe"), "TYPE:A-1;\r\nfor A only\r\n");
    test::ScriptedUiServices ui;
    ModelDescriptionList lists;
    EXPECT_EQ(ReadModelDescriptionFile(dir.File("a.spe"), lists), ModelFileStatus::Read);
    EXPECT_EQ(lists.names, std::vector<std::string>{"A-1"});
    EXPECT_TRUE(ui.shown.empty());
}

// The last of several equal names wins, so "A-1" gives 2 and not 0. An unknown name gives 0 too,
// which a caller cannot tell from a match on the first entry.
TEST(ModelDescriptionFile, EntryOfAModelName) {
    const std::vector<std::string> names = {"A-1", "B-2", "A-1", "C-3"};
    EXPECT_EQ(ModelEntryOfName(names, "A-1"), 2);
    EXPECT_EQ(ModelEntryOfName(names, "C-3"), 3);
    EXPECT_EQ(ModelEntryOfName(names, "c-3"), 0);
    EXPECT_EQ(ModelEntryOfName(names, "D-4"), 0);
    EXPECT_EQ(ModelEntryOfName({}, "A-1"), 0);
}

// The shipped files list every model of the model table under its series,
// in table order, spelt as the text service names them, so that a name
// chosen from a file turns back into its code.
TEST(ModelDescriptionFile, ShippedFilesListEveryModelOfTheirSeries) {
    test::UseResourceLibrary();
    test::ScriptedUiServices ui;
    CResTextService& texts = *CResTextService::Instance();
    // Added up over the series to catch a table row whose high byte matches none of them; the
    // comparison within each series would pass over it.
    size_t listed = 0;
    for (int32_t series = 0; series < kModelSeriesCount; ++series) {
        const std::string path = ModelDescriptionPath(InstalledDataDir(), series);
        ModelDescriptionList lists;
        ASSERT_EQ(ReadModelDescriptionFile(path, lists), ModelFileStatus::Read) << path;

        // Dividing a code by 256 leaves its high byte, for example 4609 / 256 = 18 = 0x12.
        std::vector<std::string> expected;
        for (const auto& row : ControllerModelTable)
            if (row.modelCode / 256 == kModelSeries[series].highByte)
                expected.push_back(texts.FindModelTypeStr(row.modelCode));
        EXPECT_EQ(lists.names, expected) << path;
        ASSERT_EQ(lists.descriptions.size(), lists.names.size()) << path;
        for (size_t k = 0; k < lists.names.size(); ++k) {
            const ControllerModelRecord* record = FindControllerModelByName(lists.names[k]);
            ASSERT_NE(record, nullptr) << lists.names[k];
            // A code of no series gives back the second argument, so -1 keeps it from passing as a
            // real series.
            EXPECT_EQ(SeriesOfModelCode(record->modelCode, -1), series) << lists.names[k];
            EXPECT_FALSE(lists.descriptions[k].empty()) << lists.names[k];
        }
        listed += lists.names.size();

        // Every model line closes with ";" after the name, and no line is
        // short enough to be left out.
        std::string bytes;
        // Read again as raw bytes, because the parser drops the closing character and short lines
        // without a trace.
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        for (const std::string& name : lists.names)
            EXPECT_NE(bytes.find("TYPE:" + name + ";\r\n"), std::string::npos) << name;
        // A file ending in LF leaves one empty piece after the split. It proves the ending and is
        // then removed, as it would fail the length test below.
        std::vector<std::string> lines = Split(bytes, '\n');
        ASSERT_EQ(lines.back(), "") << path;
        lines.pop_back();
        // The size includes the CR, so more than 5 means at least five characters before it.
        for (const std::string& line : lines)
            EXPECT_TRUE(line.size() > 5 && line.ends_with('\r')) << path << ": " << line;
    }
    EXPECT_EQ(listed, size_t(kControllerModelCount));
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv
