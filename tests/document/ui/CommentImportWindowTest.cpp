// A spreadsheet's UTF-8 comment list with units, imported in each interface
// language: the messages that say how the file was read and what was cut or
// left out show the file's lines as written, and the device comment dialog
// shows the comments as the spreadsheet held them.
#include "DialogTestSupport.h"
#include "controls/ui/CGridListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvImport.h"
#include "document/ui/CDeviceCommentDlg.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUiServices.h"
#include "platform/qt/UserInput.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::InterfaceLanguageScope;
using test::WhenModal;

// Answers every message box with Enter, keeping its text and a picture.
class MessageWatch {
public:
    explicit MessageWatch(QString name) : m_name(std::move(name)) { Watch(); }
    ~MessageWatch() { delete m_timer; }
    std::vector<QString> shown;

private:
    void Watch() {
        m_timer = WhenModal<QMessageBox>([this](QMessageBox* box) {
            shown.push_back(box->text());
            test::SaveScreenshot(*box, QStringLiteral("%1_%2").arg(m_name).arg(shown.size()));
            QTest::keyClick(box, Qt::Key_Return);
            Watch();
        });
    }
    QString m_name;
    QPointer<QTimer> m_timer;
};

TEST(CommentImportWindow, ASpreadsheetListWithUnitsReadsAsWrittenInEveryLanguage) {
    test::UseResourceLibrary();
    test::TempDir dir;
    CControllerModel model;
    model.SetModelMode(ModelMode::MV300);
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        const bool traditional = SystemCodePage() == CodePage::Big5_950;
        QtUiServices ui;
        SetUiServices(&ui);
        CDeviceCommentStore store;
        const QString name = QString::fromLatin1(language.name);

        // Units without Chinese read as well in the code page: the import
        // says how it read them, a cube sign the code pages lack kept as it
        // is (the save asks about it). Last it says how many comments it
        // took.
        const std::string units = dir.File("units.csv");
        ASSERT_TRUE(WriteFileAtomically(units, "X0,Temp 30°C\r\nX1,Pressure ±0.5 bar\r\nX2,Volume 2m³\r\n"));
        {
            MessageWatch messages(QStringLiteral("comment_import_units_") + name);
            ASSERT_TRUE(ImportCommentCsv(units, store, model));
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_TRUE(messages.shown[0].contains(QStringLiteral("X0,Temp 30°C")))
                << messages.shown[0].toStdString();
            EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("3"))) << messages.shown[1].toStdString();
        }

        // Chinese with units reads one way; a comment too long is cut and
        // said, control characters become blanks.
        const std::string chinese = dir.File("chinese.csv");
        const std::string character = traditional ? "溫" : "温";
        std::string thirty;
        for (int i = 0; i < 30; ++i)
            thirty += character;
        const std::string temperature = character + (traditional ? "度 0~100°C" : "度 0~100°C");
        const std::string resistance = traditional ? "電阻 10Ω±5%" : "电阻 10Ω±5%";
        ASSERT_TRUE(WriteFileAtomically(chinese, "X3," + temperature + "\r\nX4," + resistance +
                                                     "\r\nX5,a\tb\x0E"
                                                     "c\r\nX6," +
                                                     thirty + "\r\n"));
        {
            MessageWatch messages(QStringLiteral("comment_import_chinese_") + name);
            ASSERT_TRUE(ImportCommentCsv(chinese, store, model));
            ASSERT_EQ(messages.shown.size(), 2u);
            EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8("X6," + thirty.substr(0, 3 * 3))))
                << messages.shown[0].toStdString();
            EXPECT_TRUE(messages.shown[1].contains(QStringLiteral("4"))) << messages.shown[1].toStdString();
        }
        const std::pair<const char*, std::string> comments[] = {
            {"X0", "Temp 30°C"},
            {"X1", "Pressure ±0.5 bar"},
            {"X2", "Volume 2m³"},
            {"X3", temperature},
            {"X4", resistance},
            {"X5", "a b c"},
            {"X6", thirty.substr(0, 25 * 3)},
        };
        for (const auto& [device, comment] : comments)
            EXPECT_EQ(ToQString(store.GetComment(device)), QString::fromUtf8(comment)) << device;

        CDeviceCommentDlg dialog(model, &store, {}, {}, [] {});
        ASSERT_TRUE(test::ShowActive(dialog));
        test::SaveScreenshot(dialog, QStringLiteral("comment_import_dialog_") + name);
        dialog.reject();
        SetUiServices(nullptr);
    }
}

} // namespace
} // namespace qv
