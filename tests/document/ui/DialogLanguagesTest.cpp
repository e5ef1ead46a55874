// Every dialog of the project in the three interface languages: caption and
// texts from the resource library, each text fully shown and no control over
// another (English texts are longer than Chinese ones), with a screenshot of
// each to look at.
#include "DialogTestSupport.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "document/ProgramEntry.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTestSupport.h"
#include "document/ui/CDataTableDlg.h"
#include "document/ui/CDeviceCommentDlg.h"
#include "document/ui/CDeviceCommentEditDlg.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "document/ui/CFindAllDlg.h"
#include "document/ui/CFindDlg.h"
#include "document/ui/CInsertProgramDlg.h"
#include "document/ui/CModelSelectDlg.h"
#include "document/ui/CNewTableDlg.h"
#include "document/ui/CPLabelAliasDlg.h"
#include "document/ui/CProgramCompareDlg.h"
#include "document/ui/CProgramNameDlg.h"
#include "document/ui/CProjectInfoDlg.h"
#include "document/ui/CSelectModeDlg.h"
#include "document/ui/CTableNameDlg.h"
#include "platform/Paths.h"
#include "platform/qt/QtResourceTexts.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

using test::kInterfaceLanguages;
using test::kMv300Code;

// What the dialogs are opened over.
struct DialogLanguagesWorld {
    // The mode is derived from the same code that is set as the model, so the two agree. The table
    // is copied into the list, so the dialog that gets the list and the one that gets the single
    // table work on separate objects.
    DialogLanguagesWorld() {
        model.SetModelCode(kMv300Code);
        model.SetModelMode(ModelModeOf(kMv300Code));
        table = {"Main", ValueTableKind::D, 0, 3, 0, 0, {1, 2, 3, 4}};
        tables.push_back(table);
    }
    ProjectDocument document;
    ProjectRecords records;
    CControllerModel model;
    CDeviceCommentStore store;
    DeviceValueTable table;
    std::vector<DeviceValueTable> tables;
    // Left empty: the find-in-list dialog is only opened here and never searches.
    std::vector<ProgramEntry> programs;
    std::vector<TextEntry> instructions = {{1, TextEntryKind::Statement, "LD X000", 0},
                                           {1, TextEntryKind::Statement, "OUT Y000", 0}};
    std::string folder = InstalledDataDir();
};

// One row of the table below. The test needs nothing else to open a dialog, check its caption and
// name its screenshots.
struct DialogCase {
    const char* screenshot; // the file name before the language
    // Also the key under which the expected caption is looked up in the resource library, as text
    // 0 of the dialog.
    int32_t dialogId;
    // An empty string skips the caption checks. It must not be null, because the test reads its
    // first character.
    const char* englishCaption;
    // Builds the dialog without showing it. It runs inside the test loop, so the dialog is
    // constructed while the language under test is in effect.
    std::function<std::unique_ptr<QtDialog>(DialogLanguagesWorld&)> open;
};

// A dialog is covered in every interface language by adding a row here. The screenshot name must
// be unique, since the files differ only by it and the language.
const DialogCase kDialogCases[] = {
    {"new_project", CSelectModeDlg::kIdd, "Select Mode",
     [](DialogLanguagesWorld& w) {
         return std::make_unique<CSelectModeDlg>(w.folder, CSelectModeDlg::ControllerModelReader{});
     }},
    {"model_select", CModelSelectDlg::kIdd, "Select Model",
     [](DialogLanguagesWorld& w) {
         return std::make_unique<CModelSelectDlg>(nullptr, w.records, w.model, w.folder);
     }},
    {"device_comments", CDeviceCommentDlg::kIdd, "Device Comments",
     [](DialogLanguagesWorld& w) {
         return std::make_unique<CDeviceCommentDlg>(w.model, &w.store, std::vector<std::string>{},
                                                    std::vector<std::string>{}, nullptr);
     }},
    {"device_comment_edit", CDeviceCommentEditDlg::kIdd, "",
     [](DialogLanguagesWorld&) { return std::make_unique<CDeviceCommentEditDlg>(); }},
    {"device_replace", CDeviceReplaceDlg::kIdd, "Replace Device",
     [](DialogLanguagesWorld&) {
         return std::make_unique<CDeviceReplaceDlg>(ReplaceTargetSource{}, nullptr);
     }},
    {"find", CFindDlg::kIdd, "Find",
     [](DialogLanguagesWorld&) { return std::make_unique<CFindDlg>(ReplaceTargetSource{}); }},
    {"find_in_list", CFindAllDlg::kIdd, "Find in List",
     [](DialogLanguagesWorld& w) {
         // The lambda refers to the world instead of copying it, so the world must live as long as
         // the dialog.
         return std::make_unique<CFindAllDlg>([&w] { return &w.programs; }, nullptr);
     }},
    {"insert_program", CInsertProgramDlg::kIdd, "Insert New Program",
     [](DialogLanguagesWorld& w) { return std::make_unique<CInsertProgramDlg>(&w.document); }},
    {"program_name", CProgramNameDlg::kIdd, "Program Name",
     [](DialogLanguagesWorld& w) { return std::make_unique<CProgramNameDlg>(&w.document, "main"); }},
    {"project_info", CProjectInfoDlg::kIdd, "Project Information",
     [](DialogLanguagesWorld& w) {
         return std::make_unique<CProjectInfoDlg>(w.document, std::string(), nullptr);
     }},
    {"program_compare", CProgramCompareDlg::kIdd, "Compare Programs",
     [](DialogLanguagesWorld& w) {
         // The same instructions are passed for all three lists, as only the look of the dialog
         // matters here.
         return std::make_unique<CProgramCompareDlg>(true, w.instructions, w.instructions, w.instructions,
                                                     nullptr);
     }},
    {"new_table", CNewTableDlg::kIdd, "New Device Table",
     [](DialogLanguagesWorld& w) { return std::make_unique<CNewTableDlg>(w.tables, w.model); }},
    {"table_name", CTableNameDlg::kIdd, "Device Table Name",
     [](DialogLanguagesWorld&) { return std::make_unique<CTableNameDlg>(std::vector<std::string>{"Main"}); }},
    {"data_table", CDataTableDlg::kIdd, "Device Table",
     [](DialogLanguagesWorld& w) { return std::make_unique<CDataTableDlg>(w.table, w.model, nullptr); }},
    {"p_label_aliases", CPLabelAliasDlg::kIdd, "P Label Aliases",
     [](DialogLanguagesWorld& w) { return std::make_unique<CPLabelAliasDlg>(w.document, nullptr); }},
};

class DialogLanguages : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }
};

TEST_F(DialogLanguages, EveryDialogShowsItsTextsWholeInEachLanguage) {
    for (const DialogCase& c : kDialogCases) {
        for (const test::InterfaceLanguage& language : kInterfaceLanguages) {
            SCOPED_TRACE(std::string(c.screenshot) + " " + language.name);
            // Declared before the world and the dialog, so the language is set before either is
            // built and stays set until both are destroyed.
            test::InterfaceLanguageScope scope(language.language);
            // A new world for each dialog and language, so nothing one dialog changes shows up in
            // the next. It is declared before the dialog, which holds references into it and is
            // therefore destroyed first.
            DialogLanguagesWorld world;
            std::unique_ptr<QtDialog> dialog = c.open(world);
            ASSERT_TRUE(test::ShowActive(*dialog));
            // Lets pending layout and paint events run, so that the screenshot and the fit check
            // see the final positions of the controls.
            QApplication::processEvents();
            // The comment editor's caption is its opener's (a numbered string).
            if (*c.englishCaption) {
                EXPECT_EQ(dialog->windowTitle(), DialogText(c.dialogId, 0));
                // The comparison with the library would also pass if the library itself answered
                // in the wrong language; the literal English caption rules that out for one
                // language.
                if (language.language == GlossiaEnglish) {
                    EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.englishCaption));
                }
            }
            EXPECT_FALSE(
                test::SaveScreenshot(*dialog, QString::fromLatin1(c.screenshot) + '_' + language.name)
                    .isEmpty());
            // Run for every language because a control wide enough for a Chinese text can be too
            // narrow for the English one.
            test::ExpectTextsFitWithoutOverlap(*dialog);
            dialog->reject();
        }
    }
}

// The new-project dialog's program kinds are the library's in each language,
// with the FBD entry left out.
TEST_F(DialogLanguages, NewProjectProgramKindsFollowTheLanguage) {
    // One row per interface language, in the order of kInterfaceLanguages, each with the two
    // entries of the box from top to bottom. The first and third rows are the same, so only the
    // English row shows that the language has changed.
    const char* expected[][2] = {
        {"指令表IL", "LADDER"}, {"Instruction List (IL)", "LADDER"}, {"指令表IL", "LADDER"}};
    // The loop runs over the languages and uses the same index for the expected rows, so a
    // language added to the list needs a row here too, or the index runs past the end.
    for (size_t i = 0; i < std::size(kInterfaceLanguages); ++i) {
        test::InterfaceLanguageScope scope(kInterfaceLanguages[i].language);
        CSelectModeDlg dialog(InstalledDataDir(), {});
        ASSERT_TRUE(test::ShowActive(dialog));
        auto* kinds = FindControl<QComboBox>(dialog, CSelectModeDlg::kIdProgramKind);
        // A count of 2 is what shows that the FBD entry is gone; the texts alone would not reveal
        // an extra entry at the end.
        ASSERT_EQ(kinds->count(), 2) << kInterfaceLanguages[i].name;
        EXPECT_EQ(kinds->itemText(0), QString::fromUtf8(expected[i][0])) << kInterfaceLanguages[i].name;
        EXPECT_EQ(kinds->itemText(1), QString::fromUtf8(expected[i][1])) << kInterfaceLanguages[i].name;
        dialog.reject();
    }
}

// The model description files ship in each interface language: the
// description of the model the dialog opens on is the running language's.
TEST_F(DialogLanguages, ModelDescriptionsFollowTheLanguage) {
    // In the order of kInterfaceLanguages, like the program kinds above. All three describe the
    // same model, with 6 inputs, 4 outputs and 4000 steps, so only the wording may differ.
    const char* descriptions[] = {
        "输入:6点  输出:4点\n输出类型:继电器输出\n电源:交流电源\n程序容量:4000步",
        "Inputs: 6  Outputs: 4\nOutput type: relay\nPower supply: AC\nProgram capacity: 4000 steps",
        "輸入:6點  輸出:4點\n輸出類型:繼電器輸出\n電源:交流電源\n程式容量:4000步",
    };
    for (size_t i = 0; i < std::size(kInterfaceLanguages); ++i) {
        test::InterfaceLanguageScope scope(kInterfaceLanguages[i].language);
        CSelectModeDlg dialog(InstalledDataDir(), {});
        ASSERT_TRUE(test::ShowActive(dialog));
        // No model is picked first: the label must already be filled for the entry the dialog
        // selects on opening.
        EXPECT_EQ(FindControl<QLabel>(dialog, ModelListDialog::kIdDescription)->text(),
                  QString::fromUtf8(descriptions[i]))
            << kInterfaceLanguages[i].name;
        // The name has its own middle part, so these files do not overwrite the new_project
        // screenshots of the test over all dialogs.
        EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("new_project_description_%1")
                                                      .arg(QLatin1String(kInterfaceLanguages[i].name)))
                         .isEmpty());
        dialog.reject();
    }
}

} // namespace
} // namespace qv
