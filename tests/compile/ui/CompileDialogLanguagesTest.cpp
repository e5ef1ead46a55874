// The compile dialogs in the three interface languages: caption and button
// texts from the resource library, fully shown and not overlapping, with a
// screenshot of each to look at.
#include "compile/ui/CErrorListDlg.h"
#include "compile/ui/CMemoryProgramDlg.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/UserInput.h"
#include "support/ResourceLibrary.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv {
namespace {

// One dialog to open in each language. It is kept as a factory, not as a finished dialog, because
// the texts have to be loaded while the language under test is set.
struct CompileDialogCase {
    const char* screenshot; // the file name before the language
    int32_t dialogId;
    // Compared in English only; in the other languages the title is checked against the resource
    // text alone.
    const char* englishCaption;
    std::function<std::unique_ptr<QtDialog>()> open;
};

const CompileDialogCase kCompileDialogCases[] = {
    {"error_list", CErrorListDlg::kIdd, "Error List",
     [] {
         return std::make_unique<CErrorListDlg>(std::vector<std::string>{"LD X000", "OUT Y000"},
                                                [](int32_t) {});
     }},
    {"memory_program", CMemoryProgramDlg::kIdd, "Program in Memory",
     [] {
         const std::vector<TextEntry> program = {{1, TextEntryKind::Statement, "LD X000", 0},
                                                 {1, TextEntryKind::Statement, "END", 0}};
         return std::make_unique<CMemoryProgramDlg>(BuildMemoryProgramRows({&program}));
     }},
};

TEST(CompileDialogLanguages, EveryDialogShowsItsTextsWholeInEachLanguage) {
    test::UseResourceLibrary();
    for (const CompileDialogCase& c : kCompileDialogCases) {
        for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
            // The same lines run for each dialog and language, so a failure needs this trace to
            // tell which pair it belongs to.
            SCOPED_TRACE(std::string(c.screenshot) + " " + language.name);
            // Must come before open(). Being declared before the dialog, it is also destroyed
            // after it, so the dialog never outlives its language.
            test::InterfaceLanguageScope scope(language.language);
            std::unique_ptr<QtDialog> dialog = c.open();
            ASSERT_TRUE(test::ShowActive(*dialog));
            // Handles the events still pending after showing, before texts and screenshot are
            // examined.
            QApplication::processEvents();
            // Checked apart from the comparison below, which would also hold if title and resource
            // text were both empty.
            EXPECT_FALSE(dialog->windowTitle().isEmpty());
            EXPECT_EQ(dialog->windowTitle(), DialogText(c.dialogId, 0));
            if (language.language == GlossiaEnglish) {
                EXPECT_EQ(dialog->windowTitle(), QString::fromLatin1(c.englishCaption));
            }
            EXPECT_FALSE(
                test::SaveScreenshot(*dialog, QString::fromLatin1(c.screenshot) + '_' + language.name)
                    .isEmpty());
            test::ExpectTextsFitWithoutOverlap(*dialog);
            dialog->reject();
        }
    }
}

} // namespace
} // namespace qv
