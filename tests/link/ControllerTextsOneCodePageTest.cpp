// What the controller receives of the project's texts is their bytes in the
// project's code page, encoded from a copy: the project's texts never change
// while the link's worker writes. A read gives the characters back, decoded
// in the code page the texts read decide. A text the project's code page
// lacks characters of is named before anything is written.
#include "DataTransferSupport.h"
#include "RoadFrames.h"
#include "RoadRig.h"
#include "TestProjects.h"

#include "document/CDeviceCommentStore.h"
#include "link/DocumentTextFormat.h"
#include "link/DocumentTextTransfer.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace qv::test {
namespace {

using Area = FakeController::Area;

// The bytes of document 'number' as the fake keeps them.
std::string ControllerDocumentBytes(FakeController& fake, int32_t number) {
    std::string bytes;
    for (const uint16_t word : fake.Words(Area::Register, DocumentAddress(number), kDocumentRegisters)) {
        bytes += char(word >> 8);
        bytes += char(word & 0xFF);
    }
    return bytes;
}

std::string Padded(std::string bytes, size_t size) {
    bytes.resize(size, ' ');
    return bytes;
}

// The interface's code page stands for that of a project the read makes.
struct InterfaceCodePage {
    explicit InterfaceCodePage(CodePage cp) : before(SystemCodePage()) { SetSystemCodePage(cp); }
    ~InterfaceCodePage() { SetSystemCodePage(before); }
    CodePage before;
};

// A GBK project in the traditional interface: its simplified comments,
// aliases and documents reach the controller as GBK bytes (the 16-byte
// comment whole, as GBK measures it) and come back as the same characters,
// read into no project (which then writes GBK) and into the project.
TEST(ControllerTextsOneCodePage, GbkProjectInTheTraditionalInterfaceComesBackWhole) {
    const InterfaceCodePage traditional(CodePage::Big5_950);
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    doc->textCodePage = CodePage::Gbk936;
    AddTestProgram(*doc, ProgramKind::IL, "main", {"LD X000", "OUT Y000"});
    CDeviceCommentStore& comments = doc->GetDeviceComments();
    comments.SetComment("X1", "马达运转");
    comments.SetComment("Y0", "反馈");
    comments.SetComment("M100", "八个汉字八个汉字"); // 16 bytes in GBK, 24 in memory
    comments.SetComment("D10", "计数值a");
    doc->aliases = {{10, "结束"}};
    doc->documentTexts[0] = "输送带";
    doc->documentTexts[1] = "台北";
    doc->commentCapacity = 100;
    const auto sentComments = SortedComments(comments);
    const auto sentAliases = doc->aliases;
    const auto sentDocuments = doc->documentTexts;

    // While the controller takes frames, the project holds its texts as
    // they were: the window may paint them at any time.
    std::atomic<int> framesWhileChanged{0};
    t.Fake().SetArrival([&](const FakeController::Frame&) {
        if (comments.GetComment("X1") != "马达运转" || doc->documentTexts[0] != "输送带")
            ++framesWhileChanged;
    });
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 1, 0, 0};
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());
    t.Fake().SetArrival({});
    EXPECT_EQ(framesWhileChanged.load(), 0);
    EXPECT_EQ(t.Shown(), std::vector<std::string>{Text(kWriteSucceededText)}) << "nothing to say before it";
    EXPECT_EQ(SortedComments(comments), sentComments);
    EXPECT_EQ(doc->documentTexts, sentDocuments);
    EXPECT_EQ(ControllerDocumentBytes(t.Fake(), 1), Padded(FromUtf8("输送带", CodePage::Gbk936), 20));
    EXPECT_EQ(ControllerDocumentBytes(t.Fake(), 2), Padded(FromUtf8("台北", CodePage::Gbk936), 20));

    for (ProjectDocument* into : {static_cast<ProjectDocument*>(nullptr), doc.get()}) {
        SCOPED_TRACE(into ? "into the project" : "into no project");
        if (into) {
            comments.Clear();
            doc->aliases.clear();
            doc->documentTexts = {};
        }
        t.ui.shown.clear();
        t.prompt.readChoice = ReadSelection{1, 1, 1, 1, 0};
        ASSERT_EQ(t.Read(t.ReadRequest(into)).result, 1) << Joined(t.Shown());
        ProjectDocument& back = into ? *into : *t.host.made;
        EXPECT_EQ(back.textCodePage, CodePage::Gbk936);
        EXPECT_EQ(SortedComments(back.GetDeviceComments()), sentComments);
        EXPECT_EQ(back.aliases, sentAliases);
        EXPECT_EQ(back.documentTexts[0], Padded("输送带", 3 * 3 + 14)) << "20 bytes: 6 of GBK and 14 blanks";
        EXPECT_EQ(back.documentTexts[1], Padded("台北", 2 * 3 + 16));
        ASSERT_FALSE(back.programs.empty());
        EXPECT_EQ(back.programs[0].name, "main");
    }
}

// A Big5 project with a simplified program name and comments and a
// character neither code page holds: the message names each before the
// first comment is written, and the controller gets them folded into
// traditional characters, the lacking one as '?'. The project keeps its
// texts; a read gives the controller's.
TEST(ControllerTextsOneCodePage, TextsTheCodePageLacksAreSaidBeforeTheWrite) {
    RoadRig t;
    ASSERT_TRUE(t.Connect(Transport::Pty, false, kFamily0Code));
    auto doc = t.NewProject();
    doc->textCodePage = CodePage::Big5_950;
    AddTestProgram(*doc, ProgramKind::IL, "运转", {"LD X000", "OUT Y000"});
    doc->GetDeviceComments().SetComment("X0", "马达");
    doc->GetDeviceComments().SetComment("X1", "準備");
    doc->documentTexts[0] = "温度\u2603";
    doc->commentCapacity = 100;
    size_t framesBeforeMessage = 0;
    t.ui.whileShown = [&] { framesBeforeMessage = t.Fake().Frames().size(); };
    t.prompt.writeChoice = WriteSelection{1, 1, 1, 1, 0, 0};
    ASSERT_EQ(t.Write(t.WriteRequest(*doc)).written, 1) << Joined(t.Shown());

    ASSERT_EQ(t.Shown().size(), 2u) << Joined(t.Shown());
    const std::string& said = t.Shown()[0];
    EXPECT_NE(said.find(Format(Text(70875).c_str(), "Big5")), std::string::npos) << said;
    EXPECT_NE(said.find("马达 -> 馬達"), std::string::npos) << said;
    EXPECT_NE(said.find("温度\u2603 -> 溫度?"), std::string::npos) << said;
    EXPECT_NE(said.find("运转 -> 運轉"), std::string::npos) << said;
    EXPECT_EQ(said.find("準備"), std::string::npos) << said;
    const std::vector<std::string> names = FrameNames(t.Fake());
    const auto firstComment = std::find(names.begin(), names.end(), "6A F081");
    ASSERT_NE(firstComment, names.end()) << Joined(names);
    EXPECT_LE(framesBeforeMessage, size_t(firstComment - names.begin())) << Joined(names);
    EXPECT_EQ(ControllerDocumentBytes(t.Fake(), 1), Padded(FromUtf8("溫度", CodePage::Big5_950) + "?", 20));
    EXPECT_EQ(doc->GetDeviceComments().GetComment("X0"), "马达");
    EXPECT_EQ(doc->documentTexts[0], "温度\u2603");

    EXPECT_EQ(doc->programs[0].name, "运转");
    t.prompt.readChoice = ReadSelection{1, 1, 0, 1, 0};
    ASSERT_EQ(t.Read(t.ReadRequest(doc.get())).result, 1) << Joined(t.Shown());
    EXPECT_EQ(doc->programs[0].name, "運轉");
    EXPECT_EQ(doc->GetDeviceComments().GetComment("X0"), "馬達");
    EXPECT_EQ(doc->GetDeviceComments().GetComment("X1"), "準備");
}

// The document dialog's write: the texts chosen (one edited in the dialog,
// not yet in the project) go as the project's code page writes them, the
// project keeps its own, and the read gives the characters.
TEST(ControllerTextsOneCodePage, TheDocumentDialogWritesTheProjectsCodePage) {
    DataBench bench;
    ASSERT_TRUE(bench.Connect(Transport::Pty, false, kFamily0));
    ProjectDocument& doc = *bench.doc;
    doc.textCodePage = CodePage::Big5_950;
    doc.documentTexts[0] = "輸送帶";
    doc.documentTexts[1] = "臺北";
    const auto before = doc.documentTexts;

    ChosenDocuments chosen;
    chosen.numbers = {1, 2, 3};
    chosen.texts.assign(doc.documentTexts.begin(), doc.documentTexts.end());
    chosen.texts[2] = "乾燥機";
    chosen.texts = DocumentTextsAsWritten(doc, chosen.texts);
    EXPECT_TRUE(bench.ui.shown.empty());
    ASSERT_EQ(WriteChosenDocuments(doc, bench.Online(), bench.prompt, chosen).ok, 1) << bench.Error();
    EXPECT_EQ(doc.documentTexts, before) << "the project keeps its texts";
    EXPECT_EQ(ControllerDocumentBytes(bench.Fake(), 3), Padded(FromUtf8("乾燥機", CodePage::Big5_950), 20));

    const ChosenDocumentsResult read = ReadChosenDocuments(doc, bench.Online(), bench.prompt, chosen);
    ASSERT_EQ(read.ok, 1) << bench.Error();
    std::vector<std::string> texts;
    for (const auto& [number, text] : read.read)
        texts.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    EXPECT_EQ(texts, (std::vector<std::string>{"輸送帶", "臺北", "乾燥機"}));
}

} // namespace
} // namespace qv::test
