// Qt's own windows in the interface language: the file chooser's list names
// the type, size and date of a folder and of a file in it, and the print
// dialog's double-sided printing choices read in the language, from Qt's
// catalogue or, where that lacks a text, from the resource library.
// Screenshots file-chooser-types_<language>.
#include "app/ui/QtTranslations.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtUiServices.h"
#include "platform/qt/UserInput.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv::test {
namespace {

bool ShowsChineseText(const QString& text) {
    static const QRegularExpression kHanCharacter(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    return text.contains(kHanCharacter);
}

// The chooser's list columns.
enum FileListColumn { kFileSize = 1, kFileType = 2, kFileDate = 3 };

// What the chooser's list shows in the column for the entry of that name,
// once the list has been filled.
QString ColumnShown(QFileDialog& dialog, const QString& name, int column) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list || !list->model()) return {};
    QAbstractItemModel& model = *list->model();
    QString text;
    WaitFor([&] {
        for (int row = 0; row < model.rowCount(list->rootIndex()); ++row) {
            if (model.index(row, 0, list->rootIndex()).data().toString() != name) continue;
            text = model.index(row, column, list->rootIndex()).data().toString();
        }
        return !text.isEmpty();
    });
    return text;
}

TEST(QtTranslations, TheFileChooserNamesFolderAndFileTypesInTheInterfaceLanguage) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("programs"));
    std::ofstream(dir.File("notes.txt")) << "x";
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        const InterfaceLanguageScope scope(language.language);
        const QtTranslations translations(language.language);
        const bool chinese = language.language != GlossiaEnglish;
        EXPECT_EQ(translations.HasQtCatalogue(), chinese) << language.name;

        QString folderType, fileType, fileSize, fileDate;
        WhenModal<QFileDialog>([&](QFileDialog* dialog) {
            dialog->setViewMode(QFileDialog::Detail);
            folderType = ColumnShown(*dialog, QStringLiteral("programs"), kFileType);
            fileType = ColumnShown(*dialog, QStringLiteral("notes.txt"), kFileType);
            fileSize = ColumnShown(*dialog, QStringLiteral("notes.txt"), kFileSize);
            fileDate = ColumnShown(*dialog, QStringLiteral("notes.txt"), kFileDate);
            SaveScreenshot(*dialog, QStringLiteral("file-chooser-types_") + language.name);
            dialog->reject();
        });
        QtUiServices ui;
        ui.ChooseOpenFile({{}, "*.*|*.*||", {}, dir.File("notes.txt")});

        EXPECT_EQ(folderType, ResourceText(64461)) << language.name;
        EXPECT_EQ(ShowsChineseText(folderType), chinese) << language.name;
        EXPECT_EQ(ShowsChineseText(fileType), chinese) << language.name << ": " << fileType.toStdString();
        // Size and date in the interface's locale: no English word or month
        // in a Chinese window ("1 bytes", "15 Dec").
        if (chinese) {
            static const QRegularExpression kLatinLetter(QStringLiteral("[A-Za-z]"));
            EXPECT_FALSE(fileSize.contains(kLatinLetter)) << language.name << ": " << fileSize.toStdString();
            EXPECT_FALSE(fileDate.contains(kLatinLetter)) << language.name << ": " << fileDate.toStdString();
        }
    }
}

TEST(QtTranslations, ThePrintDialogsDoubleSidedChoicesInTheInterfaceLanguage) {
    struct Case {
        const char* source;
        int32_t text;
    };
    const Case cases[] = {{"Double Sided Printing", 64465},
                          {"Off", 64466},
                          {"Long side binding", 64467},
                          {"Short side binding", 64468}};
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        const InterfaceLanguageScope scope(language.language);
        const QtTranslations translations(language.language);
        for (const Case& c : cases) {
            const QString shown = QCoreApplication::translate("QPrintSettingsOutput", c.source);
            EXPECT_EQ(shown, ResourceText(c.text)) << language.name << ": " << c.source;
        }
    }
}

} // namespace
} // namespace qv::test
