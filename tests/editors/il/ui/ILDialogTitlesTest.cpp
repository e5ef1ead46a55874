// Every dialog the IL view opens has a title of its own: none is left
// empty, which the window manager fills with the program's file name.
#include "ILViewFixture.h"

#include "core/services/ResourceStrings.h"
#include "editors/ladder/EntryDialogExchange.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "platform/qt/QtText.h"

#include <QCoreApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

using ILDialogTitles = ILViewWindow;

TEST_F(ILDialogTitles, EveryDialogOfTheViewHasATitleOfItsOwn) {
    FillIL({"LD X000", "OUT Y000", "END"});
    struct Opener {
        const char* name;
        std::function<void()> open;
    };
    const Opener openers[] = {
        {"statement entry", [this] { IL()->RunStatementDialog("LD X000", true); }},
        {"output comment", [this] { IL()->RunOutputCommentDialog("lamp"); }},
        {"line comment", [this] { IL()->RunLineCommentDialog("first network"); }},
        {"device comment", [this] { IL()->RunDeviceCommentDialog("X000", "start"); }},
        {"go to step", [this] { IL()->OnLocate(); }},
        {"replace", [this] { IL()->OnReplaceDialog(); }},
    };
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        QString title;
        bool shown = false;
        WhenModal<QDialog>(
            [&title](QDialog& dialog) {
                title = dialog.windowTitle();
                dialog.reject();
            },
            &shown);
        opener.open();
        ASSERT_TRUE(shown);
        EXPECT_FALSE(title.trimmed().isEmpty());
        EXPECT_NE(title, QCoreApplication::applicationName());
    }
}

// The statement entry dialog opened from the IL view carries the caption
// the ladder editor gives it.
TEST_F(ILDialogTitles, TheStatementEntryDialogIsTitledInstructionInput) {
    QString title;
    WhenModal<CLadderIODlg>([&title](CLadderIODlg& dialog) {
        title = dialog.windowTitle();
        dialog.reject();
    });
    EXPECT_EQ(IL()->RunStatementDialog("", false), std::nullopt);
    EXPECT_EQ(title, ToQString(ResourceString(kInstructionInputCaption)));
}

} // namespace
} // namespace qv::test
