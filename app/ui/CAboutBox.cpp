#include "app/ui/CAboutBox.h"

#include "app/CommandLine.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

namespace qv {

namespace {

// A title bar's own parts beside its text (window icon, minimise, maximise
// and close buttons, padding), and the share by which a bold title font may
// run wider than the application's.
constexpr int kTitleBarButtonsWidth = 160;
constexpr int kTitleFontGrowthPercent = 125;

} // namespace

CAboutBox::CAboutBox(QWidget* parent) : QMessageBox(parent) {
    setWindowTitle(DialogText(kIdd, 0));
    setText(ToQString(VersionText()));
    setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    setStandardButtons(QMessageBox::Ok);
    button(QMessageBox::Ok)->setText(ResourceText(kOkButtonText));
    // The box takes the width of its layout; a spacer across its last row
    // holds that width open for the caption.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addItem(new QSpacerItem(CaptionWidth(), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

int CAboutBox::CaptionWidth() const {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(windowTitle());
    return text * kTitleFontGrowthPercent / 100 + kTitleBarButtonsWidth;
}

} // namespace qv
