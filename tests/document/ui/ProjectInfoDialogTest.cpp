// The project information dialog: the title and description go into the
// document as they are typed (Cancel keeps them), their edits hold 50 and
// 200 code-page bytes, and the file's dates show as month/day/year.
#include "DialogTestSupport.h"
#include "document/ProjectDates.h"
#include "document/ProjectDocument.h"
#include "document/ui/CProjectInfoDlg.h"
#include "platform/qt/QtText.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace qv {
namespace {

using test::Gbk;
using test::ShowActive;
using test::TypeText;

// Dates are local time; the tests fix the zone to UTC.
class ProjectInfoDialog : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        // The value is copied into a string because the pointer from getenv may not survive the
        // setenv below. The flag tells a zone that was not set from one set to an empty text,
        // which TearDown has to restore differently.
        if (const char* tz = std::getenv("TZ")) m_previous = tz, m_hadZone = true;
        setenv("TZ", "UTC", 1);
        // The C library takes over a changed TZ only when it is read again, here and after the
        // restore in TearDown.
        tzset();
        path = dir.File("project.zrc");
        test::WriteBytes(path, "x");
        // 17 November 2024, 12:00.
        const timespec times[2] = {{1731844800, 0}, {1731844800, 0}};
        // The first time is the last access, the second the last modification. This has to follow
        // WriteBytes, since writing the file would set its modification time to now.
        EXPECT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        document.title = std::string("旧标题");
        document.description = std::string("说明");
    }
    // Puts the zone back as it was for the tests that run later in the same process: the old value
    // if there was one, otherwise no TZ at all.
    void TearDown() override {
        if (m_hadZone)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

    // The dialog works on the fixture's document, so a test can read each edit there while the
    // dialog is still open. An empty file name stands for a project that has not been saved.
    std::unique_ptr<CProjectInfoDlg> Open(const std::string& file) {
        auto dialog = std::make_unique<CProjectInfoDlg>(document, file, [this] { ++marked; });
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    static QLineEdit* Edit(QWidget& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }

    test::ScriptedUiServices ui;
    test::TempDir dir;
    std::string path;
    ProjectDocument document;
    // Counts the calls of the dialog's change callback, one for each edit of a text.
    int marked = 0;

private:
    std::string m_previous;
    bool m_hadZone = false;
};

TEST_F(ProjectInfoDialog, TypingChangesTheDocumentAtOnceAndCancelKeepsIt) {
    auto dialog = Open(path);
    QLineEdit* title = Edit(*dialog, CProjectInfoDlg::kIdTitle);
    QLineEdit* description = Edit(*dialog, CProjectInfoDlg::kIdDescription);
    EXPECT_EQ(title->text(), QStringLiteral("旧标题"));
    EXPECT_EQ(description->text(), QStringLiteral("说明"));
    EXPECT_EQ(marked, 0); // showing the texts is no change

    title->setFocus(Qt::TabFocusReason);
    // Moves the cursor to the end without selecting, so the typed character is added to the old
    // title instead of replacing it.
    title->end(false);
    TypeText(title, QStringLiteral("二"));
    EXPECT_EQ(document.title, std::string("旧标题二"));
    EXPECT_EQ(marked, 1);
    // The first Backspace removes the character just typed, the second the last one of the old
    // title. Each is a change of its own, so the count goes from 1 to 3.
    QTest::keyClick(title, Qt::Key_Backspace);
    QTest::keyClick(title, Qt::Key_Backspace);
    EXPECT_EQ(document.title, std::string("旧标"));
    EXPECT_EQ(marked, 3);

    description->setFocus(Qt::TabFocusReason);
    // With the whole text selected, the first key replaces it. The title is checked again
    // afterwards, to show that each edit writes to its own field.
    description->selectAll();
    TypeText(description, QStringLiteral("Line 2 控制"));
    EXPECT_EQ(document.description, std::string("Line 2 控制"));
    EXPECT_EQ(document.title, std::string("旧标"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_181_project_info")).isEmpty());

    // Cancel closes with Rejected but takes nothing back, because the texts were stored while they
    // were typed.
    QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(document.title, std::string("旧标"));
    EXPECT_EQ(document.description, std::string("Line 2 控制"));
}

// Typing past the limit keeps what fits, in whole characters.
TEST_F(ProjectInfoDialog, TitleHoldsFiftyBytesAndDescriptionTwoHundred) {
    // The Chinese characters count two bytes each: 26 of them need 52 bytes, so 25 stay. An "a"
    // and 25 characters need 51, so only 24 stay, which makes 49 bytes; the last byte remains
    // unused rather than holding half a character. In the description 101 characters need 202
    // bytes and 100 stay.
    struct Case {
        int id;
        QString typed;
        QString kept;
    } cases[] = {
        {CProjectInfoDlg::kIdTitle, QString(51, QLatin1Char('a')), QString(50, QLatin1Char('a'))},
        {CProjectInfoDlg::kIdTitle, QStringLiteral("程").repeated(26), QStringLiteral("程").repeated(25)},
        {CProjectInfoDlg::kIdTitle, QStringLiteral("a") + QStringLiteral("程").repeated(25),
         QStringLiteral("a") + QStringLiteral("程").repeated(24)},
        {CProjectInfoDlg::kIdDescription, QString(201, QLatin1Char('d')), QString(200, QLatin1Char('d'))},
        {CProjectInfoDlg::kIdDescription, QStringLiteral("述").repeated(101),
         QStringLiteral("述").repeated(100)},
    };
    // The document is shared by all cases, so a dialog opens with the texts the case before has
    // left; Retype puts the new text in their place.
    for (const Case& c : cases) {
        auto dialog = Open(path);
        QLineEdit* edit = Edit(*dialog, c.id);
        test::Retype(edit, c.typed);
        EXPECT_EQ(edit->text(), c.kept) << c.id << " " << c.typed.size();
        const std::string& stored = c.id == CProjectInfoDlg::kIdTitle ? document.title : document.description;
        EXPECT_EQ(stored, ToCodePage(c.kept)) << c.id;
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << c.id;
        // The limit works while typing, so OK has nothing to refuse and no message appears.
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST_F(ProjectInfoDialog, DatesOfTheProjectFile) {
    // This name is never created in the temporary folder, so it stands for a project whose file
    // has gone.
    const std::string moved = dir.File("moved.zrc");
    struct Case {
        const char* what;
        std::string path;
        const char* modified;
        std::string created;
    } cases[] = {
        // The creation date is the birth time where the file system keeps
        // one; it cannot be set, so it is compared with what the file has.
        {"a saved project", path, "11/17/2024", ReadProjectFileDates(path).created},
        {"no file yet", {}, "", ""},
        {"a file moved away", moved, "", ""},
    };
    for (const Case& c : cases) {
        auto dialog = Open(c.path);
        EXPECT_EQ(Edit(*dialog, CProjectInfoDlg::kIdModified)->text(), QString::fromLatin1(c.modified))
            << c.what;
        EXPECT_EQ(Edit(*dialog, CProjectInfoDlg::kIdCreated)->text(), QString::fromStdString(c.created))
            << c.what;
        EXPECT_TRUE(Edit(*dialog, CProjectInfoDlg::kIdCreated)->isReadOnly()) << c.what;
        // The texts are the document's whether or not there is a file.
        EXPECT_EQ(Edit(*dialog, CProjectInfoDlg::kIdTitle)->text(), QStringLiteral("旧标题")) << c.what;
        dialog->reject();
    }
    // The first case compares the dialog with this same function and would pass if both gave an
    // empty date. This check rules that out.
    EXPECT_FALSE(ReadProjectFileDates(path).created.empty());
}

} // namespace
} // namespace qv
