// The comment export writes the project's comments in the project's code
// page and names the encoding it really wrote in its mark line (UTF-8 when
// the code page lacks a character of them), so that the file reads back as
// the user last saw every comment, in either interface; an import reads a
// file once, in the encoding its mark names, else in the code page its
// lines decide, else in the project's.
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
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "tests/document/ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
// without a switch: the file is marked GBK and holds the comments' GBK
// bytes; imported where it was made, every comment reads right.
TEST_F(CommentFileCodePage, AnExportIsMarkedWithTheCodePageItWrote) {
    SetSystemCodePage(CodePage::Gbk936);
    {
        ProjectDocument made;
        ASSERT_TRUE(made.AddProgram(0, "main", ProgramKind::IL));
        made.GetDeviceComments().SetComment("X0", "100Ω");
        made.GetDeviceComments().SetComment("X1", "反馈");
        made.GetDeviceComments().SetComment("X2", "马达运转");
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
    EXPECT_NE(bytes.find(FromUtf8("X1,'反馈\r\n", CodePage::Gbk936)), std::string::npos);

    SetSystemCodePage(CodePage::Gbk936);
    ProjectDocument made;
    made.EnsureCommentStores();
    ui.openFiles = {comments};
    ui.shown.clear();
    ASSERT_TRUE(OnImportComments(&made, CurrentModel()));
    EXPECT_EQ(made.GetDeviceComments().GetComment("X0"), "100Ω");
    EXPECT_EQ(made.GetDeviceComments().GetComment("X1"), "反馈");
    EXPECT_EQ(made.GetDeviceComments().GetComment("X2"), "马达运转");
    EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(65036, {3})});
}

// Comments the project's code page cannot hold (typed in the other script,
// or in neither) go into a UTF-8 file, marked so, and come back whole.
TEST_F(CommentFileCodePage, CommentsTheCodePageLacksAreExportedInUtf8) {
    CDeviceCommentStore store;
    store.SetComment("X0", "馬達運轉");
    store.SetComment("X1", "한글");
    store.SetComment("X2", "plain");
    const std::string exported = FormatCommentCsv(store, CodePage::Gbk936);
    EXPECT_EQ(ReadCommentFileMark(exported.substr(0, exported.find('\r'))), MarkedEncoding::Utf8);
    EXPECT_NE(exported.find("X1,'한글"), std::string::npos);
    CDeviceCommentStore back;
    const CommentImportReport report =
        ImportCommentCsvBytes(exported, back, CurrentModel(), true, CodePage::Big5_950);
    EXPECT_EQ(back.GetComment("X0"), "馬達運轉");
    EXPECT_EQ(back.GetComment("X1"), "한글");
    EXPECT_EQ(report.taken, 3);
}

// A comment holding a TAB exports as it is, behind the mark line, and
// imports back as it was, in either code page.
TEST_F(CommentFileCodePage, ACommentWithATabImportsBackAsItWas) {
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        CDeviceCommentStore store;
        store.SetComment("X0", "a\tb");
        store.SetComment("X1", "\t");
        store.SetComment("X2", "温度\t30");
        const std::string exported = FormatCommentCsv(store, cp);
        CDeviceCommentStore back;
        ImportCommentCsvBytes(exported, back, CurrentModel(), true, cp);
        EXPECT_EQ(FormatCommentCsv(back, cp), exported) << int(cp);
        EXPECT_EQ(back.GetComment("X0"), "a\tb") << int(cp);
        EXPECT_EQ(back.GetComment("X2"), "温度\t30") << int(cp);
    }
}

// An import into a project of the other code page reads the file in the
// encoding it names, else in the code page its lines decide: the comments
// come in as their characters, nothing is asked, nothing replaced.
TEST_F(CommentFileCodePage, AnImportReadsTheFileOnceInItsOwnCodePage) {
    struct Case {
        const char* what;
        std::string bytes;
        CodePage project;
    };
    const std::string marked = CommentFileMark(CodePage::Gbk936) + "\r\n";
    const std::string lines = FromUtf8("X0,'马达运转\r\nX1,'电机过载报警\r\n", CodePage::Gbk936);
    const Case cases[] = {
        {"marked GBK into Big5", marked + lines, CodePage::Big5_950},
        {"unmarked GBK into Big5", lines, CodePage::Big5_950},
        {"unmarked GBK into GBK", lines, CodePage::Gbk936},
    };
    for (const Case& c : cases) {
        SetSystemCodePage(c.project);
        ASSERT_TRUE(WriteFileAtomically(comments, c.bytes));
        ui.shown.clear();
        CDeviceCommentStore store;
        ASSERT_TRUE(ImportCommentCsv(comments, store, CurrentModel(), c.project)) << c.what;
        EXPECT_EQ(store.GetComment("X0"), "马达运转") << c.what;
        EXPECT_EQ(store.GetComment("X1"), "电机过载报警") << c.what;
        EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(65036, {2})}) << c.what;
    }
}

// A file whose few characters do not tell their code page is read in the
// project's.
TEST_F(CommentFileCodePage, AnUndecidedFileIsReadInTheProjectsCodePage) {
    const std::string bytes = "X0,'\xA4\xA4\r\n";
    for (const CodePage cp : {CodePage::Gbk936, CodePage::Big5_950}) {
        CDeviceCommentStore store;
        const CommentImportReport report = ImportCommentCsvBytes(bytes, store, CurrentModel(), true, cp);
        EXPECT_EQ(report.codePage, cp);
        EXPECT_EQ(store.GetComment("X0"), DecodeText("\xA4\xA4", cp)) << int(cp);
    }
}

// An unmarked file whose lines do not tell their code page asks which it
// is in, showing those lines: the answer reads them, Cancel takes nothing;
// without anyone to ask they read in the project's code page.
TEST(CommentFileQuestion, AFileThatDoesNotTellItsCodePageAsks) {
    const std::string undecided = "\xA4\xA4";
    ASSERT_FALSE(DetectTextForm({"X0,'" + undecided}, CodePage::Gbk936)) << "the lines must not decide";
    test::TempDir dir;
    const std::string path = dir.File("units.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "X0,'" + undecided + "\r\nX1,'Start\r\n"));
    std::vector<CodePageQuestion> questions;
    const auto answering = [&questions](std::optional<CodePage> answer) {
        return [&questions, answer](const CodePageQuestion& question) {
            questions.push_back(question);
            return answer;
        };
    };

    CDeviceCommentStore store;
    store.SetComment("X1", "kept");
    EXPECT_FALSE(ImportCommentCsv(path, store, CurrentModel(), CodePage::Gbk936, answering(std::nullopt)));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].texts, std::vector<std::string>{"X0,'" + undecided});
    EXPECT_EQ(store.GetComment("X0"), "");
    EXPECT_EQ(store.GetComment("X1"), "kept") << "Cancel takes nothing";

    const std::optional<CommentImportReport> big5 =
        ImportCommentCsv(path, store, CurrentModel(), CodePage::Gbk936, answering(CodePage::Big5_950));
    ASSERT_TRUE(big5);
    EXPECT_EQ(big5->codePage, CodePage::Big5_950);
    EXPECT_EQ(store.GetComment("X0"), DecodeText(undecided, CodePage::Big5_950));
    EXPECT_EQ(store.GetComment("X1"), "Start");

    ASSERT_TRUE(ImportCommentCsv(path, store, CurrentModel(), CodePage::Gbk936));
    EXPECT_EQ(store.GetComment("X0"), DecodeText(undecided, CodePage::Gbk936));
    EXPECT_EQ(questions.size(), 2u) << "a file that tells is never asked about";
}

} // namespace
} // namespace qv
