/*
 * Shows modal message boxes and choosers, exchanges text with the desktop clipboard and queues
 * work for the UI thread. Opening and saving share ChooseFile, which loops until a path is
 * acceptable or the user cancels, and puts its own questions through AskUser. Choosers return an
 * empty string when nothing was chosen. Paths cross to Qt through QFile's name encoding, while
 * titles and messages go through the text conversion; mixing the two could change a file name.
 */
#include "platform/qt/QtUiServices.h"

#include "platform/CodePage.h"
#include "platform/FileFilter.h"
#include "platform/ShownPath.h"
#include "platform/UiThreadCall.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/FileListTexts.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WholeTitle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMetaObject>
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

namespace qv {
namespace {

// Null when none of the application's windows is active; the dialog then has no parent.
QWidget* DialogParent() {
    return QApplication::activeWindow();
}

// The text of a filter entry as the chooser lists it, ending in its
// patterns in parentheses (from which the chooser reads them); patterns the
// text already ends with are not repeated.
QString NameFilter(const FileFilterEntry& entry) {
    QString text = ToQString(entry.text).trimmed();
    QStringList patterns;
    for (const std::string& p : entry.patterns)
        patterns << QString::fromStdString(p);
    // Only parentheses that close the text can be a pattern list, so the last opening one is taken
    // and a bracket earlier in the description is left alone.
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open >= 0 && text.endsWith(QLatin1Char(')'))) {
        QString shown = text.mid(open + 1, text.size() - open - 2);
        shown.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The lists must match in content and order. "Maps (*.a;*.b)" with patterns *.a and *.b is
        // cut to "Maps " and ends up as "Maps (*.a *.b)"; with differing patterns the original
        // parentheses stay and the real list follows them.
        if (shown.split(QLatin1Char(' '), Qt::SkipEmptyParts) == patterns) text.truncate(open);
    }
    return text.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// The chooser's and message boxes' texts in the resource library.
namespace ChooserText {
enum : int32_t {
    Yes = 66003,
    No = 66004,
    OverwriteCaption = 66005,
    OverwriteQuestion = 66006,
    NotFound = 66007
};
}

// The name of the file at path as a message names it (see QuotedPath).
QString QuotedFileName(const QString& path) {
    // Only the last part of the path is named, without its folder.
    return ToQString(QuotedPath(QFile::encodeName(QFileInfo(path).fileName()).toStdString()));
}

QString OverwriteQuestion(const QString& path) {
    // The library text needs a place marker such as %1, which arg replaces with the name.
    return ResourceText(ChooserText::OverwriteQuestion).arg(QuotedFileName(path));
}

QString NotFoundMessage(const QString& path) {
    return ResourceText(ChooserText::NotFound).arg(QuotedFileName(path));
}

// The buttons' texts in the display language.
QString ButtonText(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return ResourceText(kOkButtonText);
    case QMessageBox::Cancel:
        return ResourceText(kCancelButtonText);
    case QMessageBox::Yes:
        return ResourceText(ChooserText::Yes);
    case QMessageBox::No:
        return ResourceText(ChooserText::No);
    default:
        return {};
    }
}

QString OverwriteCaption() {
    return ResourceText(ChooserText::OverwriteCaption);
}

} // namespace

int QtUiServices::AskUser(const QString& text, const QString& caption, unsigned flags, QWidget* parent) {
    WholeTitleWindow<QMessageBox> box(parent ? parent : DialogParent());
    box.setText(text);
    box.setWindowTitle(caption.isEmpty() ? ProductName() : caption);
    // Bits 4 to 7 of the flags choose the icon and bits 0 to 3, read further down, the buttons. An
    // icon value not listed leaves the box without one.
    switch (flags & 0xF0) {
    case MsgBox::IconError:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgBox::IconQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgBox::IconWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgBox::IconInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Button {
        QMessageBox::StandardButton button;
        int result;
    };
    // Order matters here: the first entry becomes the default button, and the last answers Escape
    // and also serves as the fallback result.
    std::vector<Button> buttons;
    switch (flags & 0xF) {
    case MsgBox::OkCancel:
        buttons = {{QMessageBox::Ok, MsgBox::IdOk}, {QMessageBox::Cancel, MsgBox::IdCancel}};
        break;
    case MsgBox::YesNoCancel:
        buttons = {{QMessageBox::Yes, MsgBox::IdYes},
                   {QMessageBox::No, MsgBox::IdNo},
                   {QMessageBox::Cancel, MsgBox::IdCancel}};
        break;
    case MsgBox::YesNo:
        buttons = {{QMessageBox::Yes, MsgBox::IdYes}, {QMessageBox::No, MsgBox::IdNo}};
        break;
    default:
        buttons = {{QMessageBox::Ok, MsgBox::IdOk}};
        break;
    }
    // Standard buttons arrive with Qt's own labels, which are replaced by the library's texts.
    for (const Button& b : buttons)
        box.addButton(b.button)->setText(ButtonText(b.button));
    box.setDefaultButton(buttons.front().button);
    box.setEscapeButton(box.button(buttons.back().button));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Buttons are matched by identity. If none matches, the last one's result is returned, so a
    // Yes/No box falls back to IdNo.
    for (const Button& b : buttons)
        if (clicked == box.button(b.button)) return b.result;
    return buttons.back().result;
}

int QtUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    QV_ASSERT_UI_THREAD();
    // Windows-style line ends show as one break.
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return AskUser(shown, ToQString(caption), flags);
}

std::string QtUiServices::ChooseFile(const FileDialogRequest& request, bool save) {
    const std::vector<FileFilterEntry> entries = ParseFileFilter(request.filter);
    // Filled in the order of entries, so a position in one list is valid in the other; extensionOf
    // and the reported filter number depend on this.
    QStringList filters;
    for (const FileFilterEntry& e : entries)
        filters << NameFilter(e);

    QFileDialog dialog(DialogParent(), ToQString(request.title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    UseLocaleFileListTexts(dialog);
    // Qt would ask about the name before the loop below has added an extension, and the user could
    // be asked twice, so its own question is turned off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The extension of the filter in force is given to a typed name of no
    // file here, and the open chooser's check that the file exists comes
    // after that.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    const auto extensionOf = [&](const QString& nameFilter) {
        // A filter that is not in the list gives -1 and a null entry, which leaves
        // ExtensionForFilter only the request's default extension to go by.
        const qsizetype i = filters.indexOf(nameFilter);
        const FileFilterEntry* entry = i >= 0 ? &entries[size_t(i)] : nullptr;
        return QString::fromStdString(ExtensionForFilter(entry, request.defaultExtension));
    };
    // The folder comes before the file, because selecting a file by absolute path moves the
    // chooser to that file's folder, and a later setDirectory would undo it.
    if (!request.initialFolder.empty()) dialog.setDirectory(QFile::decodeName(request.initialFolder.c_str()));
    if (!request.initialFile.empty()) dialog.selectFile(QFile::decodeName(request.initialFile.c_str()));

    // Each pass reopens the same dialog, so the folder and filter the user picked are kept after a
    // refusal. Cancelling ends the loop and gives the empty result.
    while (dialog.exec() == QDialog::Accepted) {
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty()) return {};
        const std::string typed = QFile::encodeName(chosen.front()).toStdString();
        // A file that exists under the typed name is the one meant, to open
        // or to replace (which is asked below); only a name of no file gets
        // the filter's extension.
        const std::string path =
            QFileInfo(chosen.front()).isFile()
                ? typed
                : WithExtension(typed, extensionOf(dialog.selectedNameFilter()).toStdString());
        const QString shown = QFile::decodeName(path.c_str());
        // Checked on the final path, extension included. A folder does not count as a file to
        // open.
        if (!save && !QFileInfo(shown).isFile()) {
            AskUser(NotFoundMessage(shown), dialog.windowTitle(), MsgBox::Ok | MsgBox::IconWarning, &dialog);
            dialog.selectFile(shown);
            continue;
        }
        // The question is about the path that will be returned: typing "plan" with the extension
        // txt asks about plan.txt if that exists, even though no "plan" does.
        if (save && QFileInfo::exists(shown) &&
            AskUser(OverwriteQuestion(shown), OverwriteCaption(), MsgBox::YesNo | MsgBox::IconWarning,
                    &dialog) != MsgBox::IdYes) {
            // Back to the chooser, on the same name.
            dialog.selectFile(shown);
            continue;
        }
        // Written only on success, so a cancelled chooser leaves the caller's value alone. The
        // number counts from 0, and is -1 when the filter in force is not in the list.
        if (request.chosenFilter) *request.chosenFilter = int(filters.indexOf(dialog.selectedNameFilter()));
        return path;
    }
    return {};
}

std::string QtUiServices::ChooseOpenFile(const FileDialogRequest& request) {
    return ChooseFile(request, false);
}

std::string QtUiServices::ChooseSaveFile(const FileDialogRequest& request) {
    return ChooseFile(request, true);
}

std::string QtUiServices::ChooseFolder(const std::string& title, const std::string& startFolder) {
    QFileDialog dialog(DialogParent(), ToQString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    UseLocaleFileListTexts(dialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!startFolder.empty()) dialog.setDirectory(QFile::decodeName(startFolder.c_str()));
    // Unlike ChooseFile this needs no loop, as the chosen folder gets no extension and no further
    // question.
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen.front()).toStdString();
}

bool QtUiServices::SetClipboardText(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(shown);
    return true;
}

namespace {

// The clipboard's text with CR LF line ends; false when it holds none.
bool ClipboardText(QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Both the clipboard and its data can be null, and data such as a picture may have no text;
    // each case reports false.
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data || !data->hasText()) return false;
    text = clipboard->text();
    // Existing CR LF pairs are first reduced to LF. Expanding straight away would turn "a\r\nb"
    // into "a\r\r\nb"; this way mixed line ends all come out as one CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return true;
}

} // namespace

bool QtUiServices::GetClipboardText(std::string& text) {
    QString shown;
    // On failure the caller's text is left as it was.
    if (!ClipboardText(shown)) return false;
    text = TextOfQString(shown);
    return true;
}

QtUiServices::QtUiServices() {
    MarkUiThread();
}

void QtUiServices::PostToUiThread(std::function<void()> fn) {
    QCoreApplication* app = QCoreApplication::instance();
    // Without an application object, or with an empty function, the request is dropped silently.
    if (!app || !fn) return;
    // Queued even when called on the UI thread itself, so fn runs from the event loop after this
    // call has returned, not inside it.
    QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

} // namespace qv
