// The GUI services on Qt, driven by real keys: message boxes by their flags,
// file choosers from filter lists with extensions and the overwrite
// question, the clipboard, and work posted from other threads.
#include "platform/qt/QtUiServices.h"
#include "UserInput.h"
#include "platform/CodePage.h"
#include "platform/qt/QtText.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/TitleRoom.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace qv {
namespace {

using test::WhenModal;

TEST(QtUiServices, MessageBoxButtonsDefaultsAndEscape) {
    struct Case {
        const char* name;
        unsigned flags;
        int key; // a key pressed in the box
        int expected;
        std::vector<QMessageBox::StandardButton> buttons;
    };
    const Case cases[] = {
        {"OK: Enter", MsgBox::Ok, Qt::Key_Return, MsgBox::IdOk, {QMessageBox::Ok}},
        {"OK: Escape", MsgBox::Ok, Qt::Key_Escape, MsgBox::IdOk, {QMessageBox::Ok}},
        {"OK/Cancel: Enter",
         MsgBox::OkCancel,
         Qt::Key_Return,
         MsgBox::IdOk,
         {QMessageBox::Ok, QMessageBox::Cancel}},
        {"OK/Cancel: Escape",
         MsgBox::OkCancel,
         Qt::Key_Escape,
         MsgBox::IdCancel,
         {QMessageBox::Ok, QMessageBox::Cancel}},
        {"Yes/No/Cancel: Enter",
         MsgBox::YesNoCancel | MsgBox::IconQuestion,
         Qt::Key_Return,
         MsgBox::IdYes,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
        {"Yes/No/Cancel: Escape",
         MsgBox::YesNoCancel,
         Qt::Key_Escape,
         MsgBox::IdCancel,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
        {"Yes/No: Enter", MsgBox::YesNo, Qt::Key_Return, MsgBox::IdYes, {QMessageBox::Yes, QMessageBox::No}},
        {"Yes/No: Escape", MsgBox::YesNo, Qt::Key_Escape, MsgBox::IdNo, {QMessageBox::Yes, QMessageBox::No}},
    };
    QtUiServices ui;
    for (const Case& c : cases) {
        std::vector<QMessageBox::StandardButton> shown;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                shown.push_back(box->standardButton(b));
            QTest::keyClick(box, Qt::Key(c.key));
        });
        EXPECT_EQ(ui.MessageBox("x", "y", c.flags), c.expected) << c.name;
        std::sort(shown.begin(), shown.end());
        std::vector<QMessageBox::StandardButton> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << c.name;
    }
}

TEST(QtUiServices, MessageBoxClicksIconTextAndCaption) {
    test::UseResourceLibrary();
    QtUiServices ui;
    // The program's executable name is not what a caption shows.
    const QString executable = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("qorven"));
    struct Case {
        unsigned icon;
        QMessageBox::Icon expected;
    };
    const Case icons[] = {{0, QMessageBox::NoIcon},
                          {MsgBox::IconError, QMessageBox::Critical},
                          {MsgBox::IconQuestion, QMessageBox::Question},
                          {MsgBox::IconWarning, QMessageBox::Warning},
                          {MsgBox::IconInformation, QMessageBox::Information}};
    for (const Case& c : icons) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text, title, labels;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                labels += box->button(b)->text() + "|";
            icon = box->icon();
            text = box->text();
            title = box->windowTitle();
            if (c.icon == MsgBox::IconQuestion) test::SaveScreenshot(*box, QStringLiteral("message-box"));
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(ui.MessageBox("文件已修改，是否保存？\r\n第二行", {}, MsgBox::YesNoCancel | c.icon),
                  MsgBox::IdNo);
        EXPECT_EQ(icon, c.expected);
        EXPECT_EQ(text, QStringLiteral("文件已修改，是否保存？\n第二行"));
        EXPECT_EQ(title, QStringLiteral("KVX-QORVEN")); // no caption: the product's name
        EXPECT_EQ(labels, QStringLiteral("是(&Y)|否(&N)|取消|"));
    }
    QString title;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    ui.MessageBox("x", "保存文件", MsgBox::Ok);
    EXPECT_EQ(title, QStringLiteral("保存文件"));
    // The keys of the labels answer too.
    WhenModal<QMessageBox>([&](QMessageBox* box) { QTest::keyClick(box, Qt::Key_N, Qt::AltModifier); });
    EXPECT_EQ(ui.MessageBox("x", {}, MsgBox::YesNo), MsgBox::IdNo);
    QCoreApplication::setApplicationName(executable);
}

// The buttons' labels come from the resource library in the display
// language, with the keys that answer them.
TEST(QtUiServices, MessageBoxButtonsInEachLanguage) {
    QtUiServices ui;
    const QString expected[] = {QStringLiteral("是(&Y)|否(&N)|取消|确定|"),
                                QStringLiteral("&Yes|&No|Cancel|OK|"),
                                QStringLiteral("是(&Y)|否(&N)|取消|確定|")};
    for (size_t i = 0; i < std::size(test::kInterfaceLanguages); ++i) {
        SCOPED_TRACE(test::kInterfaceLanguages[i].name);
        test::InterfaceLanguageScope scope(test::kInterfaceLanguages[i].language);
        QString labels;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                labels += box->button(b)->text() + "|";
            box->button(QMessageBox::Cancel)->click();
        });
        EXPECT_EQ(ui.MessageBox("x", {}, MsgBox::YesNoCancel), MsgBox::IdCancel);
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            labels += box->button(QMessageBox::Ok)->text() + "|";
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(ui.MessageBox("x", {}, MsgBox::OkCancel), MsgBox::IdOk);
        EXPECT_EQ(labels, expected[i]);
    }
}

// A short message under a caption: the box is as wide as a window manager's
// title bar needs to show the whole caption beside the frame's icon and
// buttons, and stays centred over the window it belongs to.
TEST(QtUiServices, MessageBoxIsAtLeastAsWideAsItsTitle) {
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        test::InterfaceLanguageScope scope(language.language);
        for (const char* caption : {"", "保存文件", "元件监控 - 连接状态与通信设置"}) {
            QString title;
            int width = 0;
            int room = 0;
            QPoint centre;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                title = box->windowTitle();
                width = box->width();
                room = test::TitleRoom(*box);
                centre = box->geometry().center();
                test::SaveScreenshot(*box, QStringLiteral("message_box_title_") + language.name);
                box->button(QMessageBox::Ok)->click();
            });
            QtUiServices::AskUser(QStringLiteral("OK!"), QString::fromUtf8(caption), MsgBox::Ok, &owner);
            ASSERT_FALSE(title.isEmpty());
            EXPECT_GE(width, room) << title.toStdString();
            EXPECT_LE(std::abs(centre.x() - owner.geometry().center().x()), 1) << title.toStdString();
        }
    }
}

// Counts the resizes a message box gets once it has shown.
class ResizesAfterShow : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<QMessageBox*>(watched)) {
            if (event->type() == QEvent::Show) shown = true;
            if (event->type() == QEvent::Resize && shown) ++resizes;
        }
        return false;
    }
    bool shown = false;
    int resizes = 0;
};

// A message box shows at its final size, its whole title's width and the
// height of its whole text, centred on its owner: nothing resizes it once
// it has shown, while a window manager frames it (a box resized then was
// placed by the frame's unsettled size, at the screen's corner).
TEST(QtUiServices, AMessageBoxShowsAtItsFinalSizeCentredOnItsOwner) {
    QWidget owner;
    owner.setGeometry(100, 100, 700, 500);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const char* const texts[] = {"Enter a program title!", "The file has been modified.\nSave it?"};
    for (const char* text : texts) {
        for (const char* caption : {"", "元件监控 - 连接状态与通信设置"}) {
            SCOPED_TRACE(std::string(text) + " / " + caption);
            ResizesAfterShow watch;
            qApp->installEventFilter(&watch);
            int resizes = -1;
            QRect placed;
            int room = 0;
            int textHeight = 0;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                // Once active it has laid itself out again, as when framed.
                EXPECT_TRUE(QTest::qWaitForWindowActive(box));
                QApplication::processEvents();
                resizes = watch.resizes;
                placed = box->geometry();
                room = test::TitleRoom(*box);
                if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    textHeight = label->height() - (label->wordWrap() ? label->heightForWidth(label->width())
                                                                      : label->sizeHint().height());
                box->button(QMessageBox::Ok)->click();
            });
            QtUiServices::AskUser(QString::fromUtf8(text), QString::fromUtf8(caption), MsgBox::Ok, &owner);
            qApp->removeEventFilter(&watch);
            EXPECT_EQ(resizes, 0);
            EXPECT_GE(placed.width(), room);
            EXPECT_GE(textHeight, 0) << "the text is cut";
            EXPECT_LE(std::abs(placed.center().x() - owner.geometry().center().x()), 1);
            EXPECT_LE(std::abs(placed.center().y() - owner.geometry().center().y()), 1);
        }
    }
}

// The chooser's parts that the user works.
QLineEdit* NameEdit(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
QComboBox* TypeCombo(QFileDialog* dialog) {
    return dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
}
// Types over the name field's text and presses Enter, closing the list of
// completions first when it shows.
void TypeName(QFileDialog* dialog, const QString& name) {
    // In the active window, as with a user: the chooser drops the file
    // picked in its list only when the name field has the focus.
    test::ShowActive(*dialog);
    QLineEdit* edit = NameEdit(dialog);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    test::TypeText(edit, name);
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
}

class QtFileChooser : public ::testing::Test {
protected:
    test::TempDir dir;
    QtUiServices ui;
    FileDialogRequest Project() const {
        return {"另存为", "工程文件(*.zrc)|*.zrc|所有文件 (*.*)|*.*||", "*.zrc", dir.File("start.zrc")};
    }
    void Touch(const std::string& name) { std::ofstream(dir.File(name)) << "x"; }
};

TEST_F(QtFileChooser, FiltersTitleAndStartingFile) {
    QStringList filters;
    QString title, start;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        title = d->windowTitle();
        start = NameEdit(d)->text();
        test::SaveScreenshot(*d, QStringLiteral("file-chooser"));
        d->reject();
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), "");
    EXPECT_EQ(filters, (QStringList{QStringLiteral("工程文件 (*.zrc)"), QStringLiteral("所有文件 (*.*)")}));
    EXPECT_EQ(title, QStringLiteral("另存为"));
    EXPECT_EQ(start, QStringLiteral("start.zrc"));

    WhenModal<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        d->reject();
    });
    ui.ChooseOpenFile({{}, "Text (*.txt;*.csv)|*.txt;*.csv|Text File(*.csv)|*.csv||", {}, {}});
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("Text (*.txt *.csv)"), QStringLiteral("Text File (*.csv)")}));
}

TEST_F(QtFileChooser, ATypedNameGetsTheExtension) {
    struct Case {
        const char* name;
        const char* typed;
        int filterDown; // presses of Down in the type list
        const char* expected;
    };
    const Case cases[] = {
        {"the filter's extension", "proj", 0, "proj.zrc"},
        {"all files: the default extension", "proj", 1, "proj.zrc"},
        {"an extension of its own", "notes.txt", 0, "notes.txt"},
    };
    for (const Case& c : cases) {
        WhenModal<QFileDialog>([&](QFileDialog* d) {
            for (int i = 0; i < c.filterDown; ++i)
                QTest::keyClick(TypeCombo(d), Qt::Key_Down);
            TypeName(d, QString::fromUtf8(c.typed));
        });
        EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File(c.expected)) << c.name;
    }
    // Without a default extension, "all files" adds none.
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        QTest::keyClick(TypeCombo(d), Qt::Key_Down);
        TypeName(d, QStringLiteral("bare"));
    });
    FileDialogRequest plain = Project();
    plain.defaultExtension.clear();
    EXPECT_EQ(ui.ChooseSaveFile(plain), dir.File("bare"));
}

// The open chooser says which filter entry was in force when the file was
// chosen, for a name typed with or without an extension; a cancelled
// chooser says nothing.
TEST_F(QtFileChooser, TheOpenChooserSaysTheFilterInForce) {
    Touch("prog");
    Touch("prog.txt");
    Touch("table.csv");
    struct Case {
        const char* typed;
        int filterDown; // presses of Down in the type list
        const char* expected;
    };
    const Case cases[] = {
        {"prog", 0, "prog"},
        {"prog", 1, "prog"},
        {"table.csv", 0, "table.csv"},
        {"table", 1, "table.csv"},
    };
    for (const Case& c : cases) {
        WhenModal<QFileDialog>([&](QFileDialog* d) {
            for (int i = 0; i < c.filterDown; ++i)
                QTest::keyClick(TypeCombo(d), Qt::Key_Down);
            TypeName(d, QString::fromUtf8(c.typed));
        });
        int chosen = -1;
        FileDialogRequest request{{}, "Text File(*.txt)|*.txt|Text File(*.csv)|*.csv||", {}, {}};
        request.initialFolder = dir.Path();
        request.chosenFilter = &chosen;
        EXPECT_EQ(ui.ChooseOpenFile(request), dir.File(c.expected)) << c.typed;
        EXPECT_EQ(chosen, c.filterDown) << c.typed;
    }
    WhenModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    int chosen = -1;
    FileDialogRequest request{{}, "Text File(*.txt)|*.txt|Text File(*.csv)|*.csv||", {}, {}};
    request.chosenFilter = &chosen;
    EXPECT_EQ(ui.ChooseOpenFile(request), "");
    EXPECT_EQ(chosen, -1);
}

TEST_F(QtFileChooser, ReplacingAFileIsAskedFirst) {
    Touch("proj.zrc");
    // No: back to the chooser, which then takes another name.
    QString question;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            WhenModal<QFileDialog>([&](QFileDialog* again) { TypeName(again, QStringLiteral("other")); });
            QTest::keyClick(box, Qt::Key_Escape);
        });
        TypeName(d, QStringLiteral("proj"));
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File("other.zrc"));
    EXPECT_EQ(question, QStringLiteral("“proj.zrc”已存在。\n要替换它吗？"));
    // Yes: the file is taken.
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        TypeName(d, QStringLiteral("proj"));
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File("proj.zrc"));
    // A new name is not asked about.
    bool asked = false;
    WhenModal<QFileDialog>([&](QFileDialog* d) { TypeName(d, QStringLiteral("fresh")); });
    const QPointer<QTimer> watch = WhenModal<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        box->reject();
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File("fresh.zrc"));
    EXPECT_FALSE(asked);
    delete watch.data();
}

// Saving under the name of an existing file without extension replaces that
// file, after the question, and never another one beside it.
TEST_F(QtFileChooser, SaveUnderAnExistingNameWithoutExtensionAsksForThatFile) {
    Touch("noext");
    Touch("noext.zrc");
    QString question;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        TypeName(d, QStringLiteral("noext"));
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File("noext"));
    EXPECT_EQ(question, QStringLiteral("“noext”已存在。\n要替换它吗？"));
}

TEST_F(QtFileChooser, TheOverwriteQuestionInEnglish) {
    Touch("proj.zrc");
    test::InterfaceLanguageScope english(GlossiaEnglish);
    QString question, caption;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            question = box->text();
            caption = box->windowTitle();
            box->button(QMessageBox::Yes)->click();
        });
        TypeName(d, QStringLiteral("proj"));
    });
    EXPECT_EQ(ui.ChooseSaveFile(Project()), dir.File("proj.zrc"));
    EXPECT_EQ(question, QStringLiteral("\"proj.zrc\" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(caption, QStringLiteral("Confirm Save As"));
}

TEST_F(QtFileChooser, OpenTakesAnExistingFileByItsNameWithoutExtension) {
    Touch("data.csv");
    Touch("noext");
    Touch("noext.csv");
    WhenModal<QFileDialog>([&](QFileDialog* d) { TypeName(d, QStringLiteral("data")); });
    const std::string filter = "文本文件(*.csv)|*.csv||";
    EXPECT_EQ(ui.ChooseOpenFile({{}, filter, {}, dir.File("x")}), dir.File("data.csv"));
    // A file that exists as typed is taken as it is, even with a file of
    // the filter's extension beside it.
    WhenModal<QFileDialog>([&](QFileDialog* d) { TypeName(d, QStringLiteral("noext")); });
    EXPECT_EQ(ui.ChooseOpenFile({{}, filter, {}, dir.File("x")}), dir.File("noext"));
    // A name of no file: told so, and back to the chooser.
    QString told;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            told = box->text();
            WhenModal<QFileDialog>([&](QFileDialog* again) { TypeName(again, QStringLiteral("data.csv")); });
            QTest::keyClick(box, Qt::Key_Return);
        });
        TypeName(d, QStringLiteral("missing"));
    });
    EXPECT_EQ(ui.ChooseOpenFile({{}, filter, {}, dir.File("x")}), dir.File("data.csv"));
    EXPECT_EQ(told, QStringLiteral("“missing.csv”\n找不到文件。\n请检查文件名是否正确，然后重试。"));
    WhenModal<QFileDialog>([](QFileDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_EQ(ui.ChooseOpenFile({{}, filter, {}, dir.File("x")}), "");
}

TEST_F(QtFileChooser, PathsStayFilesystemBytes) {
    // A folder name outside both code pages comes back as it is on disk.
    const std::string folder = dir.File("테스트");
    std::filesystem::create_directories(folder);
    WhenModal<QFileDialog>([&](QFileDialog* d) { TypeName(d, QStringLiteral("proj")); });
    FileDialogRequest request = Project();
    request.initialFile = folder + "/start.zrc";
    EXPECT_EQ(ui.ChooseSaveFile(request), folder + "/proj.zrc");
}

// A chooser given a starting folder starts there, wherever the chooser before
// it ended: a name typed alone lands in that folder.
TEST_F(QtFileChooser, AStartingFolderWinsOverTheFolderVisitedLast) {
    const std::string visited = dir.File("visited");
    const std::string start = dir.File("start");
    std::filesystem::create_directories(visited);
    std::filesystem::create_directories(start);
    std::ofstream(visited + "/old.zrc") << "x";
    WhenModal<QFileDialog>([&](QFileDialog* d) { TypeName(d, QStringLiteral("old")); });
    FileDialogRequest open = Project();
    open.initialFile = visited + "/old.zrc";
    ASSERT_EQ(ui.ChooseOpenFile(open), visited + "/old.zrc");

    std::string shownFolder;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        shownFolder = QFile::encodeName(d->directory().absolutePath()).toStdString();
        TypeName(d, QStringLiteral("p1"));
    });
    FileDialogRequest save = Project();
    save.initialFile.clear();
    save.initialFolder = start;
    EXPECT_EQ(ui.ChooseSaveFile(save), start + "/p1.zrc");
    EXPECT_EQ(shownFolder, start);
}

TEST(QtUiServices, ClipboardLineEndsAndCharacters) {
    QtUiServices ui;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(ui.SetClipboardText("LD X000\r\n中文"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("LD X000\n中文"));
    clipboard->setText(QStringLiteral("a\nb\r\nc한"));
    std::string text;
    ASSERT_TRUE(ui.GetClipboardText(text));
    EXPECT_EQ(text, "a\r\nb\r\nc한"); // a character the code page lacks too
    clipboard->clear();
    text = "kept";
    EXPECT_FALSE(ui.GetClipboardText(text));
    EXPECT_EQ(text, "kept");
}

TEST(QtUiServices, PostedWorkRunsLaterOnTheUiThreadInOrder) {
    QtUiServices ui;
    std::vector<int> order;
    std::atomic<int> wrongThread{0};
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            ui.PostToUiThread([i, &order, &wrongThread, uiThread] {
                if (std::this_thread::get_id() != uiThread) ++wrongThread;
                order.push_back(i);
            });
    });
    worker.join();
    EXPECT_TRUE(order.empty()); // nothing runs before the event loop does
    test::DeliverPostedEvents();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[size_t(i)], i);
    EXPECT_EQ(wrongThread, 0);
}

} // namespace
} // namespace qv
