// The Write command gives the controller the project's comments in the one
// code page the project's writers write its texts in: a comment typed in
// the simplified interface into a Big5 project goes there in Big5 with its
// characters, and the project keeps it as typed. The document dialog's write
// of chosen documents does the same.
#include "DataTransferSupport.h"
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "document/CDeviceCommentStore.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "link/DocumentTextTransfer.h"
#include "platform/CodePage.h"
#include "platform/TextOrigins.h"

#include <gtest/gtest.h>

#include <atomic>

namespace qv::test {
namespace {

TEST(ControllerTextsOneCodePage, TypedCommentsGoToTheControllerInTheProjectsCodePage) {
    SetSystemCodePage(CodePage::Gbk936);
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    const std::string read = FromUtf8("啟動按鈕", CodePage::Big5_950);
    doc->GetDeviceComments().SetComment("X0", read);
    // The project's texts so far were read from a Big5 file.
    ProjectRecords none;
    none.printSettings.szHeader = none.printSettings.szFooter = {};
    doc->textOrigins.AddSource(CollectPlacedProjectTexts(*doc, RecordTextsOf(none)),
                               {CodePage::Big5_950, ChineseScript::Traditional});
    const std::string typed = FromUtf8("乾燥機", CodePage::Gbk936);
    doc->GetDeviceComments().SetComment("Y1", typed);
    doc->commentCapacity = 100;

    // While the controller takes frames, the project holds its texts as
    // they were: the window may paint them at any time.
    std::atomic<int> framesWhileChanged{0};
    const CDeviceCommentStore& comments = doc->GetDeviceComments();
    t.Fake().SetArrival([&](const FakeController::Frame&) {
        if (comments.GetComment("Y1") != typed || comments.GetComment("X0") != read) ++framesWhileChanged;
    });
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 1, 1, 0};
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());
    t.Fake().SetArrival({});
    EXPECT_EQ(framesWhileChanged.load(), 0);
    EXPECT_EQ(doc->GetDeviceComments().GetComment("Y1"), typed) << "the project keeps it as typed";

    t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 1};
    ASSERT_EQ(t.Read(t.ReadRequest(nullptr)).result, 1) << Joined(t.Shown());
    ProjectDocument& back = *t.host.made;
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), read);
    EXPECT_EQ(ToUtf8(back.GetDeviceComments().GetComment("Y1"), CodePage::Big5_950), "乾燥機");
}

// In the simplified interface, a Big5 project's documents and one edited in
// the document dialog (not yet copied into the project) go to the controller
// in Big5 with their characters; the project keeps its texts.
TEST(ControllerTextsOneCodePage, TheDocumentDialogWritesTheProjectsCodePage) {
    SetSystemCodePage(CodePage::Gbk936);
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    doc.documentTexts[0] = FromUtf8("輸送帶", CodePage::Big5_950);
    doc.documentTexts[1] = FromUtf8("臺北", CodePage::Big5_950);
    // The project's texts so far were read from a Big5 file.
    ProjectRecords none;
    none.printSettings.szHeader = none.printSettings.szFooter = {};
    doc.textOrigins.AddSource(CollectPlacedProjectTexts(doc, RecordTextsOf(none)),
                              {CodePage::Big5_950, ChineseScript::Traditional});
    const auto before = doc.documentTexts;

    ChosenDocuments chosen;
    chosen.numbers = {1, 2, 3};
    chosen.texts.assign(doc.documentTexts.begin(), doc.documentTexts.end());
    chosen.texts[2] = FromUtf8("乾燥機", CodePage::Gbk936);
    chosen.texts = DocumentTextsAsWritten(doc, chosen.texts);
    ASSERT_EQ(WriteChosenDocuments(doc, bench.Online(), bench.prompt, chosen).ok, 1) << bench.Error();
    EXPECT_EQ(doc.documentTexts, before) << "the project keeps its texts";

    const ChosenDocumentsResult read = ReadChosenDocuments(doc, bench.Online(), bench.prompt, chosen);
    ASSERT_EQ(read.ok, 1) << bench.Error();
    std::vector<std::string> texts;
    for (const auto& [number, text] : read.read)
        texts.push_back(ToUtf8(text.substr(0, text.find_last_not_of(' ') + 1), CodePage::Big5_950));
    EXPECT_EQ(texts, (std::vector<std::string>{"輸送帶", "臺北", "乾燥機"}));
}

} // namespace
} // namespace qv::test
