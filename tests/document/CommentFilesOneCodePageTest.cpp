// The comment export writes the project's comments in the code page the
// project's other writers write, and names it in its mark line, so that the
// file reads back as the user last saw every comment, in either interface;
// an export imports back byte for byte; an import carries the other
// script's characters into the project's and asks before it puts anything
// in for characters the code page lacks.
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvEncoding.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"
#include "document/CommentFileCommands.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "support/TempDir.h"
#include "tests/document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

class CommentFileCodePage : public test::ProjectTest {
protected:
    ~CommentFileCodePage() override { SetSystemCodePage(CodePage::Gbk936); }

    test::TempDir dir;
    const std::string project = dir.File("plant.zrc");
    const std::string comments = dir.File("comments.csv");
};

// A GBK project opened in the traditional interface and exported there
// without a switch: the file is marked GBK and holds the project's bytes;
// imported where it was made, every comment reads right.
TEST_F(CommentFileCodePage, AnExportIsMarkedWithTheProjectsCodePage) {
    SetSystemCodePage(CodePage::Gbk936);
    {
        ProjectDocument made;
        ASSERT_TRUE(made.AddProgram(0, "main", ProgramKind::IL));
        made.GetDeviceComments().SetComment("X0", FromUtf8("输送线启动", CodePage::Gbk936));
        made.GetDeviceComments().SetComment("X1", FromUtf8("电机过载报警", CodePage::Gbk936));
        made.GetDeviceComments().SetComment("X2", FromUtf8("温度上限", CodePage::Gbk936));
        ASSERT_EQ(made.WriteProjectFile(project, ProjectRecords()), 1);
    }
    SetSystemCodePage(CodePage::Big5_950);
    ProjectDocument doc;
    ProjectRecords records;
    ASSERT_EQ(doc.ReadProjectFile(project, records), 1);
    ui.saveFiles = {comments};
    ASSERT_TRUE(OnExportComments(&doc));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(comments, bytes));
    EXPECT_EQ(ReadCommentFileMark(bytes.substr(0, bytes.find('\r'))), MarkedEncoding::Gbk936);

    SetSystemCodePage(CodePage::Gbk936);
    CDeviceCommentStore back;
    const CommentImportReport report = ImportCommentCsvBytes(bytes, back, CurrentModel());
    EXPECT_EQ(ToUtf8(back.GetComment("X0"), CodePage::Gbk936), "输送线启动");
    EXPECT_EQ(ToUtf8(back.GetComment("X1"), CodePage::Gbk936), "电机过载报警");
    EXPECT_EQ(ToUtf8(back.GetComment("X2"), CodePage::Gbk936), "温度上限");
    EXPECT_EQ(report.notConverted.count + report.replaced.count + report.eitherWay.count, 0);
}

// A comment holding a TAB exports as it is, behind the mark line, and
// imports back byte for byte, in either code page.
TEST_F(CommentFileCodePage, ACommentWithATabImportsBackByteForByte) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        SetSystemCodePage(cp);
        CDeviceCommentStore store;
        store.SetComment("X0", "a\tb");
        store.SetComment("X1", "\t");
        store.SetComment("X2", FromUtf8("温度\t30", cp));
        const std::string exported = FormatCommentCsv(store);
        CDeviceCommentStore back;
        ImportCommentCsvBytes(exported, back, CurrentModel());
        EXPECT_EQ(FormatCommentCsv(back), exported) << int(cp);
        EXPECT_EQ(back.GetComment("X0"), "a\tb") << int(cp);
    }
}

// A GBK comment file imported in the traditional interface: the simplified
// characters Big5 lacks come in as the switch carries them, with no
// question; a line whose characters Big5 lacks in either script is asked
// about first, and No leaves every comment as it was.
TEST_F(CommentFileCodePage, AnImportCarriesTheOtherScriptAndAsksBeforeReplacing) {
    SetSystemCodePage(CodePage::Big5_950);
    const std::string marked = CommentFileMark(CodePage::Gbk936) + "\r\n";
    ASSERT_TRUE(
        WriteFileAtomically(comments, marked + FromUtf8("X0,'马达运转\r\nX1,'电机\r\n", CodePage::Gbk936)));
    CDeviceCommentStore store;
    ASSERT_TRUE(ImportCommentCsv(comments, store, CurrentModel()));
    EXPECT_EQ(ToUtf8(store.GetComment("X0"), CodePage::Big5_950), "馬達運轉");
    EXPECT_EQ(ToUtf8(store.GetComment("X1"), CodePage::Big5_950), "電機");
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(65036, {2})});

    ui.shown.clear();
    ASSERT_TRUE(
        WriteFileAtomically(comments, marked + FromUtf8("X0,'新注释\r\nX1,'カナ表示\r\n", CodePage::Gbk936)));
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(ImportCommentCsv(comments, store, CurrentModel()));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], FormatMessageArgs(70102, {1, 3, FromUtf8("X1,'カナ表示", CodePage::Big5_950)}));
    EXPECT_EQ(ToUtf8(store.GetComment("X0"), CodePage::Big5_950), "馬達運轉") << "nothing imported";
    EXPECT_EQ(ToUtf8(store.GetComment("X1"), CodePage::Big5_950), "電機");
}

} // namespace
} // namespace qv
