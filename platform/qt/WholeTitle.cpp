#include "platform/qt/WholeTitle.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace qv {

namespace {

// The frame's icon, buttons and gaps, in title-bar heights, and the share by
// which the frame's title font may run wider than the platform's.
constexpr int kTitleBarParts = 6;
constexpr int kTitleFontGrowthPercent = 125;

// The title bar's height as the style guesses it.
int GuessedTitleBarHeight(const QWidget& window) {
    return std::max(1, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window));
}

// The window's own frame above its contents, or 0 while it has none.
int FrameTitleBarHeight(const QWidget& window) {
    if (!window.isWindow() || !window.isVisible()) return 0;
    return std::max(0, window.geometry().top() - window.frameGeometry().top());
}

} // namespace

int WholeTitleWidth(const QWidget& window) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int guessed = GuessedTitleBarHeight(window);
    const int framed = FrameTitleBarHeight(window);
    const int titleBar = std::max(guessed, framed);
    const qint64 text = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle());
    const qint64 needed = text * kTitleFontGrowthPercent * titleBar / (100 * qint64(guessed)) +
                          qint64(kTitleBarParts) * titleBar;
    int width = int(std::min<qint64>(needed, QWIDGETSIZE_MAX));
    if (const QScreen* screen = window.screen())
        width = std::min(width, screen->availableGeometry().width() -
                                    (window.frameGeometry().width() - window.geometry().width()));
    return width;
}

namespace {

// Makes the window at least 'needed' wide, never narrower than it was;
// true when it is shown and has its new width.
bool WidenTo(QWidget& window, int needed) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        // The box takes its width from its layout's minimum each time it
        // lays itself out: the button row, which spans it, holds the room.
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QLayout* layout = box->layout();
        if (buttons && layout) {
            const QMargins margins = layout->contentsMargins();
            buttons->setMinimumWidth(
                std::max(buttons->minimumWidth(), needed - margins.left() - margins.right()));
            if (!box->isVisible()) return false;
            // Laid out at once: the caller keeps the centre of the new size.
            QEvent relayout(QEvent::LayoutRequest);
            QCoreApplication::sendEvent(box, &relayout);
            if (box->width() >= needed) return true;
        }
    }
    if (window.minimumWidth() == window.maximumWidth()) {
        if (window.minimumWidth() >= needed) return false;
        // A window of fixed size: as high as its layout needs at the new width.
        int height = window.height();
        if (QLayout* layout = window.layout()) {
            layout->activate();
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(needed)
                                                 : layout->totalMinimumSize().height();
            height = std::max(height, window.minimumSizeHint().height());
        }
        window.setFixedSize(needed, height);
    } else {
        if (window.minimumWidth() < needed) window.setMinimumWidth(needed);
        if (window.isVisible() && window.width() < needed) window.resize(needed, window.height());
    }
    return window.isVisible();
}

} // namespace

void ReserveTitleRoom(QWidget& window) {
    if (!window.isWindow()) return;
    WidenTo(window, WholeTitleWidth(window));
}

void KeepTitleWhole(QWidget& window) {
    if (!window.isWindow() || !window.isVisible()) return;
    const int needed = WholeTitleWidth(window);
    const int width = window.width();
    if (width >= needed) return;
    const QPoint placed = window.pos();
    if (!WidenTo(window, needed)) return;
    int left = placed.x() - (window.width() - width) / 2;
    if (const QScreen* screen = window.screen()) left = std::max(left, screen->availableGeometry().left());
    window.move(left, placed.y());
}

} // namespace qv
