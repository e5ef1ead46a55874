// The device library's windows in every interface language: each page of the
// EDS wizard reached as a user reaches it, the notes shown before Finish,
// the modify-device and unsupported-PDO dialogs. Each is saved as a
// screenshot and checked for texts that are missing, cut or overlapping.
#include "../EdsLibraryFixture.h"
#include "canopen/EdsLibrary.h"
#include "canopen/EdsWizardFlow.h"
#include "canopen/ui/CEdsOperationPage.h"
#include "canopen/ui/CEdsSourcePage.h"
#include "canopen/ui/CEdsStaticPage.h"
#include "canopen/ui/CEdsWizardDlg.h"
#include "canopen/ui/CModifyDeviceDlg.h"
#include "canopen/ui/CPdoUnsupportedDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

using test::InterfaceLanguageScope;
using test::kInterfaceLanguages;
using test::ShowActive;

class EdsWindowsLanguagesTest : public test::EdsLibraryFixture {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        test::WriteFileBytes(Bmp("UnknownDevice.bmp"), "BM default");
        AddDevice("a.eds", "IO Block 8", "a.bmp");
        WriteCatalogue("a.eds-*-a.bmp-**-Test Vendor-***-IO Block 8\r\n");
        test::WriteFileBytes(Outside("in.eds"), test::SmallDeviceEds());
        // A folder to install from holds an EDS file, or Next stays.
        std::filesystem::create_directories(Outside("src"));
        test::WriteFileBytes(Outside("src/in.eds"), test::SmallDeviceEds());
        library.SetProgramDir(Dir());
        library.FillEdsTree();
    }

    static void Look(QWidget& window, const std::string& name, const char* language) {
        EXPECT_FALSE(test::SaveScreenshot(window, QString::fromStdString(name + "_" + language)).isEmpty());
        test::ExpectTextsFitWithoutOverlap(window);
    }
    // Near the left edge, where a radio button's mark is.
    static void Click(QWidget& in, int id) {
        QAbstractButton* button = FindControl<QAbstractButton>(in, id);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    static int Page(const CEdsWizardDlg& wizard) { return ControlId(wizard.CurrentPage()); }

    test::ScriptedUiServices ui;
    EdsLibrary library;
    const std::vector<CNetworkNode> nodes{MakeMasterNode()};
};

TEST_F(EdsWindowsLanguagesTest, WizardPages) {
    for (const auto& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        ui.openFiles = {Outside("in.eds")};
        ui.folders = {Outside("src")};
        CEdsWizardDlg wizard(library, nodes, {}, Outside("Trash"), Outside("start"));
        ASSERT_TRUE(ShowActive(wizard));
        Look(wizard, "dialog_30740_285_operation", language.name);

        // Return presses the default button, Next.
        QTest::keyClick(&wizard, Qt::Key_Return);
        ASSERT_EQ(Page(wizard), EdsWizardPage::Source);
        Click(*wizard.SourcePage(), CEdsSourcePage::kIdBrowse);
        Look(wizard, "dialog_30740_286_source", language.name);
        // Browse has the focus now, and with it Return: Next takes a click.
        Click(wizard, CEdsWizardDlg::kIdNext);
        ASSERT_EQ(Page(wizard), EdsWizardPage::Picture);
        Look(wizard, "dialog_30740_30739_picture", language.name);

        Click(wizard, CEdsWizardDlg::kIdBack);
        Click(*wizard.SourcePage(), CEdsSourcePage::kIdFolder);
        Click(*wizard.SourcePage(), CEdsSourcePage::kIdBrowse);
        Click(wizard, CEdsWizardDlg::kIdNext);
        ASSERT_EQ(Page(wizard), EdsWizardPage::FolderNote);
        Look(wizard, "dialog_30740_30745_folder", language.name);

        Click(wizard, CEdsWizardDlg::kIdBack);
        Click(wizard, CEdsWizardDlg::kIdBack);
        Click(*wizard.OperationPage(), 1044);
        QTest::keyClick(&wizard, Qt::Key_Return);
        ASSERT_EQ(Page(wizard), EdsWizardPage::Uninstall);
        Look(wizard, "dialog_30740_30741_uninstall", language.name);

        QTest::keyClick(&wizard, Qt::Key_Escape);
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
    }
}

// The notes the wizard keeps for the steps after choosing a device to
// uninstall or a picture to change, shown as pages of their own.
TEST_F(EdsWindowsLanguagesTest, NotePages) {
    for (const auto& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        for (int id : {EdsWizardPage::UninstallNote, EdsWizardPage::PictureNote}) {
            CEdsStaticPage page(id);
            page.resize(420, 120);
            ASSERT_TRUE(ShowActive(page));
            Look(page, "dialog_30740_" + std::to_string(id) + "_note", language.name);
        }
    }
}

TEST_F(EdsWindowsLanguagesTest, ModifyDeviceDialogs) {
    const std::vector<EdsCatalogueEntry> catalogue = {
        {Eds("a.eds"), 0, Bmp("a.bmp"), "Test Vendor", "IO Block 8"},
        {Eds("b.eds"), 1, Bmp("a.bmp"), "Test Vendor", "Drive 2"}};
    EdsDevice device;
    for (int32_t index : {0x1400, 0x1402, 0x1801}) {
        NodePdo pdo;
        pdo.index = index;
        device.nodePdos.push_back(pdo);
    }
    for (const auto& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        CModifyDeviceDlg choice(catalogue, "Drive 2");
        ASSERT_TRUE(ShowActive(choice));
        Look(choice, "dialog_289_modify_device", language.name);
        // Up moves the choice to the first device; Return accepts it.
        QTest::keyClick(FindControl<QComboBox>(choice, CModifyDeviceDlg::kIdDevice), Qt::Key_Up);
        QTest::keyClick(&choice, Qt::Key_Return);
        EXPECT_EQ(choice.result(), QDialog::Accepted);
        EXPECT_EQ(choice.ChosenEdsPath(), Eds("a.eds"));

        CPdoUnsupportedDlg list(device, {2}, {1, 2});
        ASSERT_TRUE(ShowActive(list));
        Look(list, "dialog_290_unsupported_pdo", language.name);
        QTest::keyClick(&list, Qt::Key_Return);
        EXPECT_EQ(list.result(), QDialog::Accepted);
    }
}

} // namespace
} // namespace qv
