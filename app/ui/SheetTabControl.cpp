/*
 * Shows one page at a time below a tab bar and paints the frame around it. The tab bar holds the
 * current index, and its currentChanged signal runs ShowPage, so a click and SetCurrentIndex take
 * the same path. Page placement, SizeAround and painting all start from the bar's size hint and so
 * agree.
 */
#include "app/ui/SheetTabControl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace qv {

namespace {
// Between the panel's frame and the pages.
constexpr int kPanelMargin = 4;
} // namespace

SheetTabControl::SheetTabControl(QWidget* parent) : QWidget(parent), m_tabBar(new QTabBar(this)) {
    // paintEvent draws the frame, so the bar leaves out its own base line.
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    m_tabBar->move(2, 0);
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) { ShowPage(index); });
}

void SheetTabControl::AddPage(QWidget* page, const QString& title) {
    page->setParent(this);
    // Stored before addTab, because the first tab becomes current at once and ShowPage then runs
    // inside that call.
    m_pages.push_back(page);
    m_tabBar->addTab(title);
    m_tabBar->resize(m_tabBar->sizeHint());
    page->move(PageOrigin());
    page->setVisible(Count() - 1 == m_tabBar->currentIndex());
}

QWidget* SheetTabControl::Page(int index) const {
    return index >= 0 && index < Count() ? m_pages[size_t(index)] : nullptr;
}

int SheetTabControl::CurrentIndex() const {
    return m_tabBar->currentIndex();
}

void SheetTabControl::SetCurrentIndex(int index) {
    m_tabBar->setCurrentIndex(index);
}

QPoint SheetTabControl::PageOrigin() const {
    return QPoint(kPanelMargin, m_tabBar->sizeHint().height() + kPanelMargin);
}

QSize SheetTabControl::SizeAround(const QSize& page) const {
    const QPoint origin = PageOrigin();
    // With a bar 24 high the origin is (4, 28), so a 300 by 200 page needs 308 by 232.
    return QSize(page.width() + origin.x() + kPanelMargin, page.height() + origin.y() + kPanelMargin);
}

void SheetTabControl::ShowPage(int index) {
    if (onPageActivating) onPageActivating(index);
    for (int i = 0; i < Count(); ++i)
        m_pages[size_t(i)]->setVisible(i == index);
}

void SheetTabControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // The frame starts on the bar's last pixel row, so tabs and panel join without a gap.
    const int top = m_tabBar->sizeHint().height() - 1;
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_tabBar->size();
    frame.tabBarRect = m_tabBar->geometry();
    frame.selectedTabRect = m_tabBar->tabRect(m_tabBar->currentIndex()).translated(m_tabBar->pos());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace qv
