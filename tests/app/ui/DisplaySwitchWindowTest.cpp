// The display switch in the real window: a project saved under the
// simplified Chinese and English interfaces (texts in code page 936), opened
// under the traditional one (950), shows its names garbled in the project
// tree until View > Traditional/Simplified Chinese Display rewrites them.
// Screenshots display-switch_before and display-switch_after.
#include "MainWindowFixture.h"
#include "app/ProjectTree.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "document/DeviceValueTable.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QApplication>

namespace qv::test {
namespace {

constexpr uint32_t kDisplaySwitchCommand = 33007;

// The interface language is set before the window is made.
struct TraditionalInterface {
    InterfaceLanguageScope language{GlossiaTraditionalChinese};
};

class DisplaySwitchWindow : public TraditionalInterface, public MainWindowTest<NewProjectFrame<1>> {
protected:
    // The text of the project tree's item with that item data.
    std::string TreeText(int32_t data) {
        const QTreeWidgetItem* item = window.ProjectTree()->FindItemByData(data);
        return item ? window.ProjectTree()->GetItemText(item) : std::string();
    }
};

TEST_F(DisplaySwitchWindow, AProjectSavedUnderCodePage936ReadsRightAfterTheSwitch) {
    const std::string path = dir.File("plant.zrc");
    {
        ProjectDocument written;
        written.mainProgramKind = ProgramKind::Ladder;
        ASSERT_TRUE(written.OnNewDocument());
        written.programs[0].name = FromUtf8("主控程序", CodePage::Gbk936);
        ProjectRecords records;
        records.valueTables = {
            DeviceValueTable{FromUtf8("溫度表", CodePage::Gbk936), ValueTableKind::D, 0, 9, 0, 0, {}}};
        records.valueTables[0].values.assign(10, 0);
        ASSERT_EQ(written.WriteProjectFile(path, records), 1);
    }
    ASSERT_TRUE(window.Frame().OpenProject(path));
    QApplication::processEvents();
    const std::string name = FromUtf8("主控程序", CodePage::Big5_950);
    const std::string table = FromUtf8("溫度表", CodePage::Big5_950);
    EXPECT_NE(TreeText(TreeData::FirstProgram), name) << "read in 950 as it always was";
    SaveScreenshot(window, QStringLiteral("display-switch_before"));

    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(kDisplaySwitchCommand));
    QApplication::processEvents();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), name);
    EXPECT_NE(TreeText(TreeData::FirstElementTable).find(table), std::string::npos)
        << TreeText(TreeData::FirstElementTable);
    EXPECT_TRUE(window.Frame().IsModified());
    SaveScreenshot(window, QStringLiteral("display-switch_after"));
}

} // namespace
} // namespace qv::test
