/*
 * Shows a row of tabs and one page window at a time. Layout measures the titles, places the tabs
 * and stores the rectangles that painting and hit testing then use, so it must run after pages are
 * added; Refresh and a resize do that. A click asks the owner first and then goes to
 * SetActivePage, which shows the page at once or, in the slide-in style, starts a timer whose
 * ticks move the page into place.
 */
#include "controls/ui/CCoolTabCtrl.h"

#include "controls/CoolTabPainter.h"
#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtText.h"

#include <QFontInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

namespace qv {

CCoolTabCtrl::CCoolTabCtrl(unsigned style, QWidget* parent, int id)
    : QWidget(parent), m_style(CoolTabStyleBits(style)) {
    setObjectName(QString::number(id));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
}

Font CCoolTabCtrl::TabFont() const {
    // The interface font of the running language, as every other text of
    // the windows shows (a fixed face and height would draw the Chinese
    // titles smaller than the rest).
    const QFontInfo info(font());
    Font tab;
    tab.face = ToCodePage(info.family());
    // QFontInfo gives the size in pixels even for a font set in points. It is stored negated, so
    // 12 pixels become -12.
    tab.height = -info.pixelSize();
    tab.weight = info.weight();
    tab.italic = info.italic();
    return tab;
}

Rect CCoolTabCtrl::ClientRect() const {
    return Rect{0, 0, width(), height()};
}

Rect CCoolTabCtrl::GetPageRect() const {
    return CoolTabPageRect(ClientRect(), m_style);
}

// The rectangle is the one from the last Layout; an index out of range gives an empty one.
Rect CCoolTabCtrl::TabRect(int index) const {
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)].tab : Rect{};
}

QWidget* CCoolTabCtrl::GetPageWindow(int index) const {
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)].window.data() : nullptr;
}

int32_t CCoolTabCtrl::TabWidth(const Page& page) const {
    // Text can be measured only through a painter, and this runs outside paint events, so a
    // one-pixel image serves as its device.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    QtDrawContext dc(painter);
    dc.SetFont(TabFont());
    return CoolTabNaturalWidth(dc.GetTextExtent(page.title).cx, !page.icon.isNull());
}

void CCoolTabCtrl::AddPage(QWidget* page, const std::string& title, const QIcon& icon) {
    // The tab's rectangle stays empty until the next Layout.
    m_pages.push_back({page, title, icon, {}});
    if (page) {
        page->setGeometry(ToQRect(GetPageRect()));
        page->hide();
    }
}

void CCoolTabCtrl::SetActivePage(int index) {
    // The active index does nothing here, so clicking the active tab does not restart its slide.
    if (index == m_activePage || index < 0 || index >= PageCount()) return;
    if (QWidget* old = GetPageWindow(m_activePage)) old->hide();
    m_activePage = index;
    QWidget* page = GetPageWindow(index);
    if (m_style & CoolTabStyle::SlideIn) {
        // A page activated while another slides in starts its own slide.
        m_slide.Start();
        // The new page stays hidden for now; timerEvent shows it when a step says so.
        m_slideTimer.start(kSlidePeriodMs, this);
    } else if (page) {
        page->show();
    }
    // The tabs show which page is active: a page changed from code (the
    // frame going back to its first page) repaints them as a click does.
    update();
}

void CCoolTabCtrl::Refresh() {
    // Layout comes first because a slide started by SetActivePage runs towards the page rectangle
    // stored there.
    Layout();
    SetActivePage(m_activePage == -1 ? 0 : m_activePage);
    update();
}

void CCoolTabCtrl::Layout() {
    if (m_pages.empty()) return;
    std::vector<int32_t> widths;
    for (const Page& page : m_pages)
        widths.push_back(TabWidth(page));
    // The widths go in page order, and the tabs come back in the same order, matched by index.
    const CoolTabLayout layout = LayoutCoolTabs(ClientRect(), m_style, widths);
    m_pageWindow = layout.pageWindow;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i].tab = layout.tabs[i];
        if (QWidget* page = m_pages[i].window) {
            page->setGeometry(ToQRect(m_pageWindow));
            page->update();
        }
    }
}

void CCoolTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
    update();
}

void CCoolTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtDrawContext dc(painter);
    CoolTabPaint paint;
    paint.style = m_style;
    paint.pageRect = GetPageRect();
    paint.activePage = m_activePage;
    paint.font = TabFont();
    paint.colours.face = ToColour(palette().color(QPalette::Button));
    paint.colours.shadow = ToColour(palette().color(QPalette::Dark));
    for (const Page& page : m_pages)
        paint.tabs.push_back({page.tab, page.title, !page.icon.isNull()});
    const auto icons = PaintCoolTabs(dc, paint);
    // Icons are drawn after the tabs, on top of them; a tab without an icon rectangle is skipped.
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i]) m_pages[i].icon.paint(&painter, ToQRect(*icons[i]));
}

void CCoolTabCtrl::mousePressEvent(QMouseEvent* event) {
    std::vector<Rect> tabs;
    for (const Page& page : m_pages)
        tabs.push_back(page.tab);
    const QPoint at = event->position().toPoint();
    const int index = HitCoolTab(tabs, {at.x(), at.y()});
    // The owner can refuse the change by returning false; without an owner each hit tab is
    // activated.
    if (index >= 0 && (!m_owner || m_owner->OnTabClick(index))) {
        SetActivePage(index);
        update();
    }
    QWidget::mousePressEvent(event);
}

void CCoolTabCtrl::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_slideTimer.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    QWidget* page = GetPageWindow(m_activePage);
    const TabSlideIn::Step step = m_slide.Tick(m_pageWindow);
    // The timer stops even when the page has no window, so it cannot go on ticking for nothing.
    if (step.done) m_slideTimer.stop();
    if (!page) return;
    page->setGeometry(ToQRect(step.place));
    if (step.show) page->show();
}

} // namespace qv
