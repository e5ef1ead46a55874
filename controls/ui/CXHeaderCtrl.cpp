/*
 * Paints a horizontal header itself: the visible sections become items with a rectangle and a code
 * page text, and the painter draws them in colours taken from the palette. A paint event goes
 * through a pixmap the size of the clip box, or straight to the viewport when buffering is off;
 * both ways share the same drawing call.
 */
#include "controls/ui/CXHeaderCtrl.h"

#include "controls/ui/ListQtInput.h"
#include "platform/qt/QtColour.h"
#include "platform/qt/QtDrawContext.h"
#include "platform/qt/QtText.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>

namespace qv {

CXHeaderCtrl::CXHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // The painting covers the whole header; nothing is erased before it.
    viewport()->setAutoFillBackground(false);
    // Palette change events report later changes, so the first colours are taken here.
    LoadColours();
}

void CXHeaderCtrl::LoadColours() {
    const QPalette& p = palette();
    m_painter.colours =
        XHeaderColours{ToColour(p.color(QPalette::Light)), ToColour(p.color(QPalette::Dark)),
                       ToColour(p.color(QPalette::Button)), ToColour(p.color(QPalette::ButtonText))};
}

void CXHeaderCtrl::changeEvent(QEvent* event) {
    QHeaderView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) LoadColours();
}

std::vector<XHeaderItem> CXHeaderCtrl::Items() const {
    std::vector<XHeaderItem> items;
    if (!model()) return items;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        // Hidden sections leave no gap, so an index into the result need not match a visual or
        // logical column.
        if (isSectionHidden(logical)) continue;
        XHeaderItem item;
        const int left = sectionViewportPosition(logical);
        // Positions are relative to the viewport and follow horizontal scrolling: a section at 30
        // that is 50 wide spans 30 to 80.
        item.rect = Rect{left, 0, left + sectionSize(logical), viewport()->height()};
        item.text = ToCodePage(model()->headerData(logical, orientation(), Qt::DisplayRole).toString());
        items.push_back(std::move(item));
    }
    return items;
}

void CXHeaderCtrl::DrawCtrl(DrawContext& dc, const QRect& clipBox) {
    const QFont f = font();
    const Font headerFont{ToCodePage(f.family()), fontMetrics().height(), int32_t(f.weight()), f.italic()};
    m_painter.DrawCtrl(dc, ToRect(viewport()->rect()), ToRect(clipBox), Items(), headerFont);
}

void CXHeaderCtrl::paintEvent(QPaintEvent* event) {
    const QRect clip = event->rect();
    if (clip.isEmpty()) return;
    if (!m_bDoubleBuffer) {
        QPainter painter(viewport());
        QtDrawContext dc(painter);
        DrawCtrl(dc, clip);
        return;
    }
    QPixmap buffer(clip.size());
    {
        QPainter painter(&buffer);
        // The drawing uses header coordinates, so a clip box starting at x 40 has its left edge
        // moved to pixel 0 of the buffer.
        painter.translate(-clip.topLeft());
        QtDrawContext dc(painter);
        DrawCtrl(dc, clip);
    }
    QPainter(viewport()).drawPixmap(clip.topLeft(), buffer);
}

} // namespace qv
