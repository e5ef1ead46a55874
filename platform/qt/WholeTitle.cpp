#include "platform/qt/WholeTitle.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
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

void KeepTitleWhole(QWidget& window, bool keepCentre) {
    if (!window.isWindow() || !window.isVisible()) return;
    const int needed = WholeTitleWidth(window);
    const int width = window.width();
    if (width >= needed) return;
    const QPoint placed = window.pos();
    if (window.minimumWidth() == window.maximumWidth()) {
        // A box of fixed size: as high as its layout needs at the new width.
        int height = window.height();
        if (QLayout* layout = window.layout()) {
            layout->activate();
            height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(needed)
                                                 : layout->totalMinimumSize().height();
            height = std::max(height, window.minimumSizeHint().height());
        }
        window.setFixedSize(needed, height);
    } else {
        window.setMinimumWidth(needed);
        window.resize(needed, window.height());
    }
    if (!keepCentre) return;
    int left = placed.x() - (needed - width) / 2;
    if (const QScreen* screen = window.screen()) left = std::max(left, screen->availableGeometry().left());
    window.move(left, placed.y());
}

} // namespace qv
