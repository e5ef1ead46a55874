// The model dialogs over the shipped model description files: the New
// command's select-mode dialog (with the fake controller connected or not)
// and the model command's model selection with its change of model.
#include "DialogTestSupport.h"
#include "core/controller/ModelFamilies.h"
#include "document/ProjectTestSupport.h"
#include "document/ui/CModelSelectDlg.h"
#include "document/ui/CSelectModeDlg.h"
#include "link/ConnectedModelRead.h"
#include "platform/Paths.h"
#include "support/FakeLinkRig.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using test::AddEntry;
using test::ChooseByKeys;
using test::Gbk;
using test::kMv300Code;
using test::ShowActive;

QComboBox* Combo(QWidget& dialog, int id) {
    return FindControl<QComboBox>(dialog, id);
}

QString Description(QWidget& dialog) {
    return FindControl<QLabel>(dialog, ModelListDialog::kIdDescription)->text();
}

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

void ClickOk(QWidget& dialog) {
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
}

class ModelDialogs : public test::ProjectTest {
protected:
    // Messages in the resource library's own texts, as the user reads them.
    void SetUp() override {
        test::UseResourceLibrary();
        SetResourceStringProvider({});
    }
    const std::string folder = InstalledDataDir();
};

// ---- Select-mode dialog ----------------------------------------------------

TEST_F(ModelDialogs, SelectModeWithoutAControllerOffersTheFirstVa100Model) {
    CSelectModeDlg dialog(folder, {});
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择模式"));
    EXPECT_EQ(Items(Combo(dialog, 1224)), (QStringList{"KVX03", "VA100", "MV200", "MV300"}));
    EXPECT_EQ(Combo(dialog, 1224)->currentIndex(), 1);
    QComboBox* models = Combo(dialog, 1008);
    EXPECT_EQ(models->count(), 20);
    EXPECT_EQ(models->currentIndex(), 0);
    EXPECT_EQ(models->currentText(), QStringLiteral("VA100-10MR"));
    EXPECT_EQ(Description(dialog),
              QStringLiteral("输入:6点  输出:4点\n输出类型:继电器输出\n电源:交流电源\n程序容量:4000步"));
    // IL or LADDER only, LADDER first.
    EXPECT_EQ(Items(Combo(dialog, 1010)),
              (QStringList{QStringLiteral("指令表IL"), QStringLiteral("LADDER")}));
    EXPECT_EQ(Combo(dialog, 1010)->currentIndex(), 1);
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_155_select_mode")).isEmpty());

    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ProgramKindIndex(), 1);
    EXPECT_EQ(dialog.ModelIndex(), 0);
    EXPECT_EQ(dialog.ChosenModelName(), "VA100-10MR");
    EXPECT_EQ(dialog.ChosenModelCode(), 4096);
}

// Another series by keys shows its models with the first selected; another
// model shows its description; the kind and model chosen are the results.
TEST_F(ModelDialogs, SelectModeSeriesModelAndKindByKeys) {
    CSelectModeDlg dialog(folder, {});
    ASSERT_TRUE(ShowActive(dialog));
    ChooseByKeys(Combo(dialog, 1224), 3);
    QComboBox* models = Combo(dialog, 1008);
    EXPECT_EQ(dialog.SeriesIndex(), 3);
    EXPECT_EQ(models->count(), 24);
    EXPECT_EQ(models->currentText(), QStringLiteral("MV300-24MR"));
    EXPECT_TRUE(Description(dialog).startsWith(QStringLiteral("输入:12点  输出:12点")))
        << Description(dialog).toStdString();

    const int sixty = models->findText(QStringLiteral("MV300-60MR"));
    ASSERT_GT(sixty, 0);
    ChooseByKeys(models, sixty);
    EXPECT_EQ(models->currentText(), QStringLiteral("MV300-60MR"));
    EXPECT_TRUE(Description(dialog).startsWith(QStringLiteral("输入:36点  输出:24点")))
        << Description(dialog).toStdString();
    ChooseByKeys(Combo(dialog, 1010), 0);
    QTest::keyClick(models, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ProgramKindIndex(), 0);
    EXPECT_EQ(dialog.ModelIndex(), sixty);
    EXPECT_EQ(dialog.ChosenModelCode(), 4613);
}

// A connected controller's model is preselected in its series; a failed read
// shows its message and the dialog opens as without a controller.
TEST_F(ModelDialogs, SelectModePreselectsTheConnectedControllersModel) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty, false, 0, 200));
    struct Case {
        const char* what;
        uint16_t code;
        test::FakeController::Fault fault;
        int series;
        const char* model;
        const char* message;
    } cases[] = {
        {"an MV300 model", 4613, test::FakeController::Fault::None, 3, "MV300-60MR", nullptr},
        {"MV200-24MR-V, listed with the VA100 models", 4196, test::FakeController::Fault::None, 1,
         "MV200-24MR-V", nullptr},
        {"a KVX03 model", 80, test::FakeController::Fault::None, 0, "KVX03-30MT", nullptr},
        {"a code of no series", 0x3001, test::FakeController::Fault::None, 1, "VA100-10MR", nullptr},
        {"a time-out", 4613, test::FakeController::Fault::NoReply, 1, "VA100-10MR", "超时!"},
        {"a CRC error", 4613, test::FakeController::Fault::BadCrc, 1, "VA100-10MR", "CRC校验出错!"},
        {"a refused read", 4613, test::FakeController::Fault::Exception, 1, "VA100-10MR", "读PLC机型失败!"},
    };
    size_t frame = 0;
    for (const Case& c : cases) {
        ui.shown.clear();
        rig.Fake().SetModelCode(c.code);
        if (c.fault != test::FakeController::Fault::None) rig.Fake().FailFrame(frame, c.fault);
        ++frame;
        CSelectModeDlg dialog(folder, [&rig] { return ReadConnectedModelCode(rig.state); });
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        EXPECT_EQ(Combo(dialog, 1224)->currentIndex(), c.series) << c.what;
        EXPECT_EQ(Combo(dialog, 1008)->currentText(), QString::fromLatin1(c.model)) << c.what;
        EXPECT_EQ(ui.shown,
                  c.message ? std::vector<std::string>{std::string(c.message)} : std::vector<std::string>{})
            << c.what;
        if (c.code == 4613 && !c.message) {
            EXPECT_FALSE(
                test::SaveScreenshot(dialog, QStringLiteral("dialog_155_select_mode_connected")).isEmpty());
        }
    }
    EXPECT_EQ(rig.Fake().Frames().size(), std::size(cases));
}

// A missing model description file: its message, an empty model list, and a
// chosen name of no model.
TEST_F(ModelDialogs, SelectModeWithoutItsFile) {
    test::TempDir empty;
    CSelectModeDlg dialog(empty.Path(), {});
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("无法打开文件!")});
    EXPECT_EQ(Combo(dialog, 1008)->count(), 0);
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenModelName(), "");
    EXPECT_EQ(dialog.ChosenModelCode(), std::nullopt);
}

// ---- Model selection ---------------------------------------------------------

// The dialog opens on the series of the model code's high byte and selects
// the model: code 4196 is listed with the VA100 models, though of family 4.
TEST_F(ModelDialogs, ModelSelectionOpensOnTheProjectsModel) {
    struct Case {
        int32_t code;
        int series;
        const char* model;
    } cases[] = {
        {4196, 1, "MV200-24MR-V"},
        {kMv300Code, 3, "MV300-24MR"},
        {0x3001, 1, "VA100-10MR"}, // no series: the default one, its first model
        {153, 0, "KVX03-40MT-DE"},
    };
    for (const Case& c : cases) {
        CControllerModel model;
        model.SetModelCode(c.code);
        model.SetModelMode(ModelModeOf(c.code));
        ProjectRecords records;
        CModelSelectDlg dialog(nullptr, records, model, folder);
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择机型"));
        EXPECT_EQ(Combo(dialog, 1224)->currentIndex(), c.series) << c.code;
        EXPECT_EQ(Combo(dialog, 1008)->currentText(), QString::fromLatin1(c.model)) << c.code;
        EXPECT_FALSE(Description(dialog).isEmpty()) << c.code;
        if (c.code == 4196) {
            EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_271_model_select")).isEmpty());
        }
        // Another series selects the project's model when it lists it, else
        // its first model.
        ChooseByKeys(Combo(dialog, 1224), 2);
        EXPECT_EQ(Combo(dialog, 1008)->currentText(), QStringLiteral("MV200-24MR")) << c.code;
        ChooseByKeys(Combo(dialog, 1224), c.series);
        EXPECT_EQ(Combo(dialog, 1008)->currentText(), QString::fromLatin1(c.model)) << c.code;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(model.ModelCode(), c.code);
        EXPECT_TRUE(ui.shown.empty());
    }
}

// OK changes the model; a refusal shows its message, puts the previous model
// back and keeps the dialog open for another choice.
TEST_F(ModelDialogs, ModelSelectionChangesTheModelOrKeepsTheDialogOpen) {
    auto doc = NewDocument();
    AddEntry(*doc, ProgramKind::IL, test::MakeIL({"LD X000", "MOV K1 D600", "END"}), "main");
    ProjectRecords records;
    records.valueTables = {{"t", ValueTableKind::D, 0, 100, 0, 0, {}}};
    SetModel(kMv300Code);
    CModelSelectDlg dialog(doc.get(), records, CurrentModel(), folder);
    ASSERT_TRUE(ShowActive(dialog));

    // KVX03-14MR-E (QH): D600 is beyond its data registers.
    ChooseByKeys(Combo(dialog, 1224), 0);
    const int qh = Combo(dialog, 1008)->findText(QStringLiteral("KVX03-14MR-E"));
    ASSERT_GE(qh, 0);
    ChooseByKeys(Combo(dialog, 1008), qh);
    ClickOk(dialog);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], std::string("元件D600超出新机型的范围!"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ChangeResult().outcome, ModelChangeOutcome::Refused);
    EXPECT_EQ(CurrentModel().ModelCode(), kMv300Code);
    EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::MV300);

    // MV200-24MR fits.
    ChooseByKeys(Combo(dialog, 1224), 2);
    ClickOk(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.ModelName(), "MV200-24MR");
    EXPECT_EQ(dialog.ChangeResult().outcome, ModelChangeOutcome::Changed);
    EXPECT_TRUE(dialog.ChangeResult().familyChanged);
    EXPECT_EQ(CurrentModel().ModelCode(), 4353);
    EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::MV200);
    EXPECT_EQ(doc->programCapacity, 8000);
    EXPECT_EQ(ui.shown.size(), 1u);
}

// Without a project only the device value tables are checked.
TEST_F(ModelDialogs, ModelSelectionWithoutAProject) {
    ProjectRecords records;
    records.valueTables = {{"t", ValueTableKind::D, 0, 8000, 0, 0, {}}};
    SetModel(kMv300Code);
    CModelSelectDlg dialog(nullptr, records, CurrentModel(), folder);
    ASSERT_TRUE(ShowActive(dialog));
    ChooseByKeys(Combo(dialog, 1224), 0);
    ChooseByKeys(Combo(dialog, 1008), Combo(dialog, 1008)->findText(QStringLiteral("KVX03-14MR-E")));
    ClickOk(dialog);
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("存在QH机型不可使用的元件!")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(CurrentModel().ModelCode(), kMv300Code);

    // Without a project a change to family 0 checks nothing.
    ChooseByKeys(Combo(dialog, 1008), 0);
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(CurrentModel().ModelCode(), 0);
    EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::Base);
    EXPECT_EQ(ui.shown.size(), 1u);
}

} // namespace
} // namespace qv
