// The EDS wizard driven as a user drives it: pages, buttons, browsing, and
// what Finish leaves in the library.
#include "../EdsLibraryFixture.h"
#include "canopen/EdsLibrary.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/EdsLibraryPaths.h"
#include "canopen/ui/CEdsIconPage.h"
#include "canopen/ui/CEdsOperationPage.h"
#include "canopen/ui/CEdsSourcePage.h"
#include "canopen/ui/CEdsUninstallPage.h"
#include "canopen/ui/CEdsWizardDlg.h"
#include "controls/ui/CKeyListCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ShownPath.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::ShowActive;

constexpr const char* kSmallName = "000001A2000001910000000100000002.eds";
constexpr int32_t kCannotReadEdsText = 68700;
constexpr int32_t kFolderWithoutEdsText = 68706;

// How a message that names a path begins: its text with the path in place,
// up to a reason that follows.
std::string MessageNaming(int32_t id, const std::string& path) {
    std::string text = ResourceString(id);
    const size_t at = text.find("%s");
    const std::string quoted = QuotedPath(path);
    text.replace(at, 2, quoted);
    return text.substr(0, text.find("%s", at + quoted.size()));
}

class EdsWizardTest : public test::EdsLibraryFixture {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        test::WriteFileBytes(Bmp("UnknownDevice.bmp"), "BM default");
        library.SetProgramDir(Dir());
        library.FillEdsTree();
    }

    std::unique_ptr<CEdsWizardDlg> Open() {
        auto wizard = std::make_unique<CEdsWizardDlg>(
            library, nodes, [this] { ++refills, library.FillEdsTree(); }, Outside("Trash"), Outside("start"));
        EXPECT_TRUE(ShowActive(*wizard));
        return wizard;
    }

    static QPushButton* Button(QWidget& wizard, int id) { return FindControl<QPushButton>(wizard, id); }
    static void Click(QWidget& wizard, int id) { QTest::mouseClick(Button(wizard, id), Qt::LeftButton); }
    // Near the left edge, where a radio button's mark is, whatever the
    // button's width.
    static void ClickIn(QWidget* page, int id) {
        QAbstractButton* button = FindControl<QAbstractButton>(*page, id);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Which of Back, Next and Finish show, and which are enabled.
    static std::string Buttons(QWidget& wizard) {
        std::string s;
        for (int id : {CEdsWizardDlg::kIdBack, CEdsWizardDlg::kIdNext, kIdOk}) {
            QPushButton* b = Button(wizard, id);
            s += b->isVisible() ? (b->isEnabled() ? "E" : "D") : "-";
        }
        return s;
    }
    static int Page(const CEdsWizardDlg& wizard) { return ControlId(wizard.CurrentPage()); }

    test::ScriptedUiServices ui;
    EdsLibrary library;
    // The project's network, which the uninstall question names.
    std::vector<CNetworkNode> nodes{MakeMasterNode()};
    int refills = 0;
};

TEST_F(EdsWizardTest, InstallsOneFileWithTheDefaultPicture) {
    test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
    ui.openFiles = {Outside("in.eds")};
    auto wizard = Open();
    EXPECT_EQ(Page(*wizard), 285);
    EXPECT_EQ(Buttons(*wizard), "-E-");
    // An empty library has nothing to uninstall; changing a device's picture,
    // with no page to choose the device, is not offered.
    EXPECT_FALSE(FindControl<QRadioButton>(*wizard->OperationPage(), 1044)->isEnabled());
    EXPECT_EQ(FindControl(*wizard->OperationPage(), 1046), nullptr);

    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Page(*wizard), 286);
    EXPECT_EQ(Buttons(*wizard), "ED-");
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    ASSERT_EQ(ui.openRequests.size(), 1u);
    EXPECT_EQ(ui.openRequests[0].filter, "EDS文件(*.eds)|*.eds||");
    EXPECT_EQ(ui.openRequests[0].defaultExtension, "eds");
    EXPECT_EQ(FindControl<QLineEdit>(*wizard->SourcePage(), 1309)->text(),
              QString::fromStdString(Outside("in.eds")));
    EXPECT_EQ(Buttons(*wizard), "EE-");

    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Page(*wizard), 30739);
    EXPECT_EQ(Buttons(*wizard), "E-E");
    EXPECT_EQ(wizard->IconPage()->IconPath(), Bmp("UnknownDevice.bmp"));

    Click(*wizard, kIdOk);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(test::ReadFileBytes(Eds(kSmallName)), test::SmallDeviceEds());
    EXPECT_EQ(Catalogue(),
              std::string(kSmallName) + "-*-UnknownDevice.bmp-**-Test Vendor-***-IO Block 8\r\n");
    EXPECT_EQ(refills, 1);
    ASSERT_EQ(library.Catalogue().size(), 1u);
    EXPECT_EQ(library.ProductNames(), std::vector<std::string>{"IO Block 8"});
}

TEST_F(EdsWizardTest, BackKeepsWhatWasChosen) {
    test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
    ui.openFiles = {Outside("in.eds")};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    Click(*wizard, CEdsWizardDlg::kIdBack);
    EXPECT_EQ(Page(*wizard), 286);
    EXPECT_EQ(Buttons(*wizard), "EE-");
    Click(*wizard, CEdsWizardDlg::kIdBack);
    EXPECT_EQ(Page(*wizard), 285);
    EXPECT_EQ(Buttons(*wizard), "-E-");
    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Buttons(*wizard), "EE-");
    // The other kind of source forgets the file.
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdFolder);
    EXPECT_EQ(Buttons(*wizard), "ED-");
    EXPECT_TRUE(FindControl<QLineEdit>(*wizard->SourcePage(), 1309)->text().isEmpty());
    EXPECT_TRUE(wizard->SourcePage()->Path().empty());
    // Cancel leaves the library alone.
    Click(*wizard, kIdCancel);
    EXPECT_EQ(wizard->result(), QDialog::Rejected);
    EXPECT_FALSE(fs::exists(Eds("EDSpz.txt")));
    EXPECT_EQ(refills, 0);
}

// The path field takes a typed or pasted path as Browse would fill it.
TEST_F(EdsWizardTest, APathTypedOrPastedServesAsOneBrowsed) {
    test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    auto* edit = FindControl<QLineEdit>(*wizard->SourcePage(), CEdsSourcePage::kIdPath);
    EXPECT_FALSE(edit->isReadOnly());
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QString::fromStdString(Outside("in.ed")));
    EXPECT_EQ(Buttons(*wizard), "EE-");
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(wizard->SourcePage()->Path().empty());
    EXPECT_EQ(Buttons(*wizard), "ED-");
    QGuiApplication::clipboard()->setText(QString::fromStdString(Outside("in.eds")));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(wizard->SourcePage()->Path(), Outside("in.eds"));
    EXPECT_EQ(Buttons(*wizard), "EE-");
    EXPECT_FALSE(test::SaveScreenshot(*wizard, "eds_wizard_typed_path").isEmpty());
    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Page(*wizard), 30739);
    Click(*wizard, kIdOk);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(test::ReadFileBytes(Eds(kSmallName)), test::SmallDeviceEds());
    EXPECT_TRUE(ui.openRequests.empty());
}

// A typed path that names no file, or no folder, gets the wizard's message
// at Next, which keeps the source page; a path that serves then goes on.
TEST_F(EdsWizardTest, ATypedPathThatIsNoFileIsReportedAtNext) {
    fs::create_directories(Outside("folder"));
    fs::create_directories(Outside("src"));
    test::WriteFileBytes(Outside("file.eds"), test::SmallDeviceEds());
    test::WriteFileBytes(Outside("src/one.eds"), test::SmallDeviceEds());
    struct Case {
        const char* what;
        bool folder;
        std::string path;
        std::string message;
    } cases[] = {
        {"no such file", false, Outside("none.eds"), MessageNaming(kCannotReadEdsText, Outside("none.eds"))},
        {"a folder for a file", false, Outside("folder"),
         MessageNaming(kCannotReadEdsText, Outside("folder"))},
        {"no such folder", true, Outside("none"), MessageNaming(kFolderWithoutEdsText, Outside("none"))},
        {"a file for a folder", true, Outside("file.eds"),
         MessageNaming(kFolderWithoutEdsText, Outside("file.eds"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.shown.clear();
        auto wizard = Open();
        Click(*wizard, CEdsWizardDlg::kIdNext);
        if (c.folder) ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdFolder);
        auto* edit = FindControl<QLineEdit>(*wizard->SourcePage(), CEdsSourcePage::kIdPath);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QString::fromStdString(c.path));
        Click(*wizard, CEdsWizardDlg::kIdNext);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].rfind(c.message, 0), 0u) << ui.shown[0];
        EXPECT_EQ(Page(*wizard), 286);
        EXPECT_EQ(Buttons(*wizard), "EE-");
        EXPECT_TRUE(wizard->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(c.folder ? Outside("src") : Outside("file.eds")));
        Click(*wizard, CEdsWizardDlg::kIdNext);
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(Page(*wizard), c.folder ? 30745 : 30739);
        EXPECT_FALSE(fs::exists(Eds("EDSpz.txt")));
    }
}

TEST_F(EdsWizardTest, WithoutTheDefaultPictureFinishWaitsForOne) {
    fs::remove(Bmp("UnknownDevice.bmp"));
    test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
    test::WriteFileBytes(Outside("own.bmp"), "BM own");
    ui.openFiles = {Outside("in.eds"), Outside("own.bmp")};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Buttons(*wizard), "E-D");
    ClickIn(wizard->IconPage(), CEdsIconPage::kIdBrowse);
    EXPECT_EQ(ui.openRequests.back().filter, "BMP文件(*.bmp)|*.bmp||");
    EXPECT_EQ(Buttons(*wizard), "E-E");
    Click(*wizard, kIdOk);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(test::ReadFileBytes(Bmp("own.bmp")), "BM own");
    EXPECT_EQ(Catalogue(), std::string(kSmallName) + "-*-own.bmp-**-Test Vendor-***-IO Block 8\r\n");
}

TEST_F(EdsWizardTest, InstallsEveryEdsFileOfAFolder) {
    fs::create_directories(Outside("src"));
    test::WriteFileBytes(Outside("src/one.eds"), test::SmallDeviceEds("One", "0x191"));
    test::WriteFileBytes(Outside("src/two.EDS"), test::SmallDeviceEds("Two", "0x192"));
    test::WriteFileBytes(Outside("src/readme.txt"), "x");
    ui.folders = {Outside("src")};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdFolder);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    // With no folder chosen yet the chooser starts at the given folder.
    ASSERT_EQ(ui.folderRequests.size(), 1u);
    EXPECT_EQ(ui.folderRequests[0].second, Outside("start"));
    EXPECT_EQ(Buttons(*wizard), "EE-");
    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Page(*wizard), 30745);
    EXPECT_EQ(Buttons(*wizard), "E-E");
    Click(*wizard, kIdOk);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(Catalogue(),
              "000001A2000001910000000100000002.eds-*-UnknownDevice.bmp-**-Test Vendor-***-One\r\n"
              "000001A2000001920000000100000002.eds-*-UnknownDevice.bmp-**-Test Vendor-***-Two\r\n");
    EXPECT_EQ(library.ProductNames(), (std::vector<std::string>{"One", "Two"}));
}

// A folder as vendors' files come: two files of one identity, one of them
// also that of an installed device, a file without a product name and one
// that is no EDS file. Each file that would replace a device is named and
// installed only on Yes; the device without a product name joins under its
// vendor and product code; the refused file is reported, and the wizard
// closes once the install is done.
TEST_F(EdsWizardTest, AFolderAsksBeforeAFileReplacesADeviceAndClosesWhenDone) {
    const std::string driveName = "000002F5000201920000012000010002.eds";
    test::WriteFileBytes(Eds(driveName), test::DriveDeviceEds("Drive 860"));
    test::WriteFileBytes(Bmp("d.bmp"), "BM");
    WriteCatalogue(driveName + "-*-d.bmp-**-Drive Works-***-Drive 860\r\n");
    library.FillEdsTree();
    fs::create_directories(Outside("src"));
    test::WriteFileBytes(Outside("src/a_drive.eds"), test::DriveDeviceEds("Drive 860 B"));
    test::WriteFileBytes(Outside("src/b_family.eds"), test::DriveDeviceEds("Drive Family"));
    test::WriteFileBytes(Outside("src/c_proxy.eds"), test::SmallDeviceEds("", "0x193"));
    test::WriteFileBytes(Outside("src/d_notes.eds"), test::EdsText({"[FileInfo]", "FileName=notes.eds"}));
    ui.folders = {Outside("src")};
    ui.answers = {MsgBox::IdYes, MsgBox::IdNo, MsgBox::IdOk};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdFolder);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    Click(*wizard, kIdOk);

    const std::string a = QuotedPath(Outside("src/a_drive.eds"));
    const std::string b = QuotedPath(Outside("src/b_family.eds"));
    ASSERT_EQ(ui.shown.size(), 3u);
    EXPECT_EQ(ui.shown[0], FormatMessageArgs(68752, {a, "Drive 860 B", "Drive 860"}));
    EXPECT_EQ(ui.shown[1], FormatMessageArgs(68753, {b, "Drive Family", a, "Drive 860 B",
                                                     QuotedPath("b_family.eds"), QuotedPath("a_drive.eds")}));
    EXPECT_EQ(ui.flags[0], unsigned(MsgBox::YesNo | MsgBox::IconQuestion));
    EXPECT_EQ(ui.shown[2],
              EdsFailureMessage({EdsLibraryFailure::Kind::NoIdentity, Outside("src/d_notes.eds"), {}}));
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(
        library.ProductNames(),
        (std::vector<std::string>{"Drive 860 B", FormatMessageArgs(68750, {"Test Vendor", "00000001"})}));
    EXPECT_EQ(test::ReadFileBytes(Eds(driveName)), test::DriveDeviceEds("Drive 860 B"));
}

TEST_F(EdsWizardTest, AnEmptyFolderIsReported) {
    fs::create_directories(Outside("empty"));
    ui.folders = {Outside("empty")};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdFolder);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].rfind(MessageNaming(kFolderWithoutEdsText, Outside("empty")), 0), 0u);
    EXPECT_EQ(Page(*wizard), 286);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_FALSE(fs::exists(Eds("EDSpz.txt")));
}

TEST_F(EdsWizardTest, FailuresAreReportedAndTheWizardStaysOpen) {
    test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
    ui.openFiles = {Outside("in.eds")};
    auto wizard = Open();
    Click(*wizard, CEdsWizardDlg::kIdNext);
    ClickIn(wizard->SourcePage(), CEdsSourcePage::kIdBrowse);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    fs::remove(Outside("in.eds"));
    Click(*wizard, kIdOk);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].rfind(MessageNaming(kCannotReadEdsText, Outside("in.eds")), 0), 0u);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_FALSE(fs::exists(Eds("EDSpz.txt")));
    EXPECT_FALSE(fs::exists(Eds(kSmallName)));
}

// A ticked row is a device to uninstall: the device chosen in the combo
// box is ticked, and its tick moves with the choice; any row ticks on its
// box. Finish names the ticked devices and the network's nodes that use
// them, and uninstalls them only on the user's word.
TEST_F(EdsWizardTest, UninstallsTheTickedDevicesAfterAsking) {
    AddDevice("a.eds", "A", "a.bmp");
    // This device's EDS file names no product: it has no tree item, but it
    // is still catalogue entry 1.
    test::WriteFileBytes(Eds("b.eds"), test::EdsText({"[FileInfo]"}));
    AddDevice("c.eds", "C", "c.bmp");
    WriteCatalogue("a.eds-*-a.bmp-**-Vendor A-***-Product A\r\nb.eds-*-a.bmp-**-Vendor B-***-Product B\r\n"
                   "c.eds-*-c.bmp-**-Vendor C-***-Product C\r\n");
    library.FillEdsTree();
    ASSERT_EQ(library.ProductNames().size(), 2u);
    // Nodes 2 and 5 of the network use device C.
    for (const int32_t id : {2, 5}) {
        CNetworkNode node(1, Eds("c.eds"), Bmp("c.bmp"));
        node.nodeId = id;
        nodes.push_back(node);
    }
    ui.openFiles = {Eds("a.eds")};
    auto wizard = Open();
    EXPECT_TRUE(FindControl<QRadioButton>(*wizard->OperationPage(), 1044)->isEnabled());
    ClickIn(wizard->OperationPage(), 1044);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    EXPECT_EQ(Page(*wizard), 30741);
    EXPECT_EQ(Buttons(*wizard), "E-E");
    auto* combo = FindControl<QComboBox>(*wizard->UninstallPage(), 1225);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Product B"));
    EXPECT_EQ(combo->currentIndex(), 0);
    auto* list = FindControl<CKeyListCtrl>(*wizard->UninstallPage(), CEdsUninstallPage::kIdList);
    ASSERT_EQ(list->Content().ItemCount(), 3);
    const auto ticks = [list] {
        std::string t;
        for (int32_t row = 0; row < list->Content().ItemCount(); ++row)
            t += list->Content().GetCheck(row) ? 'X' : '-';
        return t;
    };
    // The combo box's device is ticked.
    EXPECT_EQ(ticks(), "X--");
    const auto rowPoint = [list](int32_t row, int32_t x) {
        const Rect cell = list->Geometry().SubItemRect(row, 0);
        return QPoint(cell.left + x, (cell.top + cell.bottom) / 2);
    };
    // A row ticks on its box only.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(2, 8));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(1, 40));
    EXPECT_EQ(ticks(), "X-X");
    EXPECT_FALSE(test::SaveScreenshot(*wizard, "eds_wizard_uninstall").isEmpty());
    // The tick moves with the combo box's choice.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(ticks(), "-XX");
    // Nothing ticked, nothing to finish.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(1, 8));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(2, 8));
    EXPECT_EQ(Buttons(*wizard), "E-D");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(1, 8));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(2, 8));
    EXPECT_EQ(Buttons(*wizard), "E-E");
    // Its browse looks for EDS files in the library.
    ClickIn(wizard->UninstallPage(), CEdsUninstallPage::kIdBrowse);
    EXPECT_EQ(ui.openRequests.back().defaultExtension, "eds");
    EXPECT_EQ(ui.openRequests.back().initialFile, Eds("eds"));

    const std::string question = "将从设备库中卸载以下设备：\n"
                                 "Product B（b.eds）\n"
                                 "Product C（c.eds），网络中的节点2、5正在使用它\n"
                                 "使用这些设备的节点保留其配置，但在设备库中不再有其EDS文件。\n"
                                 "是否卸载？";
    // No: nothing goes.
    ui.answers = {MsgBox::IdNo};
    Click(*wizard, kIdOk);
    ASSERT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_TRUE(fs::exists(Eds("b.eds")));
    EXPECT_TRUE(fs::exists(Eds("c.eds")));
    EXPECT_EQ(library.RemovableDevices().size(), 3u);
    // Yes: both go.
    ui.answers = {MsgBox::IdYes};
    Click(*wizard, kIdOk);
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-Vendor A-***-Product A\r\n");
    EXPECT_FALSE(fs::exists(Eds("b.eds")));
    EXPECT_FALSE(fs::exists(Eds("c.eds")));
    EXPECT_TRUE(fs::exists(Outside("Trash/files/b.eds")));
    EXPECT_TRUE(fs::exists(Outside("Trash/files/c.eds")));
    EXPECT_EQ(library.RemovableDevices().size(), 1u);
}

// The devices the library's refresh names as unreadable (a file gone
// missing, one emptied) are listed for removal in their places, and go
// without a word about the file they no longer have.
TEST_F(EdsWizardTest, UninstallsADeviceTheLibraryCannotRead) {
    AddDevice("a.eds", "A", "a.bmp");
    test::WriteFileBytes(Eds("empty.eds"), "");
    WriteCatalogue("gone.eds-*-a.bmp-**-Vendor G-***-Product G\r\na.eds-*-a.bmp-**-Vendor A-***-Product A\r\n"
                   "empty.eds-*-a.bmp-**-Vendor E-***-Product E\r\n");
    library.FillEdsTree();
    ASSERT_EQ(library.UnreadableDevices().size(), 2u);
    auto wizard = Open();
    ClickIn(wizard->OperationPage(), 1044);
    Click(*wizard, CEdsWizardDlg::kIdNext);
    auto* combo = FindControl<QComboBox>(*wizard->UninstallPage(), 1225);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Product G"));
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Product E"));
    ui.answers = {MsgBox::IdYes, MsgBox::IdYes};
    Click(*wizard, kIdOk);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // The question alone: nothing about the file it no longer has.
    EXPECT_EQ(ui.shown, std::vector<std::string>{"将从设备库中卸载以下设备：\n"
                                                 "Product G（gone.eds）\n"
                                                 "是否卸载？"});
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-Vendor A-***-Product A\r\n"
                           "empty.eds-*-a.bmp-**-Vendor E-***-Product E\r\n");
    ASSERT_EQ(library.UnreadableDevices().size(), 1u);
    EXPECT_EQ(library.UnreadableDevices()[0].productName, "Product E");

    // The emptied file goes to the trash with its line.
    auto again = Open();
    ClickIn(again->OperationPage(), 1044);
    Click(*again, CEdsWizardDlg::kIdNext);
    QTest::keyClick(FindControl<QComboBox>(*again->UninstallPage(), 1225), Qt::Key_Down);
    Click(*again, kIdOk);
    EXPECT_EQ(Catalogue(), "a.eds-*-a.bmp-**-Vendor A-***-Product A\r\n");
    EXPECT_TRUE(fs::exists(Outside("Trash/files/empty.eds")));
    EXPECT_TRUE(library.UnreadableDevices().empty());
}

} // namespace
} // namespace qv
