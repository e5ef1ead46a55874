#pragma once
// The width a window needs for a window manager's title bar to show its whole
// title, as measured under a real one (openbox: a title bar 20 pixels high
// took 110 pixels beside the title's text for its icon, its minimise,
// maximise and close buttons and the gaps, five and a half title-bar
// heights). The text is measured in the platform's title font made bold,
// no smaller than the frame's own title font was there.
#include <QtGui/QFontDatabase>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace qv::test {

inline int TitleRoom(const QWidget& window) {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + titleBar * 11 / 2;
}

} // namespace qv::test
