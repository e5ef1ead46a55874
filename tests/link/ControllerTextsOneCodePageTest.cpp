// The Write command gives the controller the project's comments in the one
// code page the project's writers write its texts in: a comment typed in
// the simplified interface into a Big5 project goes there in Big5 with its
// characters, and the project keeps it as typed.
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "document/CDeviceCommentStore.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "platform/CodePage.h"
#include "platform/TextOrigins.h"

#include <gtest/gtest.h>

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

    t.prompt.writeChoice = WriteSelection{1, 1, 1, 1, 1, 0};
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());
    EXPECT_EQ(doc->GetDeviceComments().GetComment("Y1"), typed) << "the project keeps it as typed";

    t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 1};
    ASSERT_EQ(t.Read(t.ReadRequest(nullptr)).result, 1) << Joined(t.Shown());
    ProjectDocument& back = *t.host.made;
    EXPECT_EQ(back.GetDeviceComments().GetComment("X0"), read);
    EXPECT_EQ(ToUtf8(back.GetDeviceComments().GetComment("Y1"), CodePage::Big5_950), "乾燥機");
}

} // namespace
} // namespace qv::test
