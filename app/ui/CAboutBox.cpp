/*
 * Fills the message box with the version line, the application's icon and a single OK button.
 */
#include "app/ui/CAboutBox.h"

#include "app/CommandLine.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QAbstractButton>
#include <QApplication>

namespace qv {

CAboutBox::CAboutBox(QWidget* parent) : WholeTitleWindow<QMessageBox>(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    setText(ToQString(VersionText()));
    setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    setStandardButtons(QMessageBox::Ok);
    // The button exists only once setStandardButtons has run, so its text comes last.
    button(QMessageBox::Ok)->setText(ResourceText(kOkButtonText));
}

int CAboutBox::CaptionWidth() const {
    return WholeTitleWidth(*this);
}

} // namespace qv
