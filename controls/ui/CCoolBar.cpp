/*
 * Builds the bar from a caption strip, set as the dock widget's title bar, and a client widget
 * whose layout holds the one child. Geometry computes where the parts belong from the bar's size
 * and dock side, and UpdateClientMargins turns that into layout margins. It has to run again
 * whenever size or place changes.
 */
#include "controls/ui/CCoolBar.h"

#include "controls/ui/CoolBarCaption.h"
#include "platform/qt/QtColour.h"

#include <QVBoxLayout>

namespace qv {

CCoolBar::CCoolBar(const std::string& title, QMainWindow* parent, Size size, int id)
    : CSizingControlBar(title, parent, size, id), m_caption(new CoolBarCaption(*this)),
      m_client(new QWidget(this)) {
    setTitleBarWidget(m_caption);
    m_client->setAutoFillBackground(true);
    m_client->setBackgroundRole(QPalette::Button);
    auto* layout = new QVBoxLayout(m_client);
    layout->setSpacing(0);
    setWidget(m_client);
    UpdateClientMargins();
}

void CCoolBar::SetChild(QWidget* child) {
    if (m_child) {
        m_client->layout()->removeWidget(m_child);
        // Deleted later rather than at once, so a child may be replaced from within its own event
        // handler. Null just empties the bar.
        m_child->deleteLater();
    }
    m_child = child;
    if (child) m_client->layout()->addWidget(child);
}

ButtonColours CCoolBar::Colours() const {
    ButtonColours colours;
    colours.face = ToColour(palette().color(QPalette::Button));
    colours.highlight = ToColour(palette().color(QPalette::Light));
    colours.shadow = ToColour(palette().color(QPalette::Dark));
    colours.text = ToColour(palette().color(QPalette::ButtonText));
    return colours;
}

CoolBarGeometry CCoolBar::Geometry() const {
    DockSide side = State().Side();
    // A state that names no side is laid out as floating.
    if (side == DockSide::None) side = DockSide::Float;
    return CalcCoolBarGeometry({width(), height()}, side);
}

void CCoolBar::PlaceChanged() {
    // Across the window the caption runs down the left side.
    setFeatures(IsDockedHorizontally() ? features() | QDockWidget::DockWidgetVerticalTitleBar
                                       : features() & ~QDockWidget::DockWidgetVerticalTitleBar);
    UpdateClientMargins();
    m_caption->update();
}

void CCoolBar::resizeEvent(QResizeEvent* event) {
    CSizingControlBar::resizeEvent(event);
    UpdateClientMargins();
}

void CCoolBar::UpdateClientMargins() {
    // The client area less the caption strip that the dock widget already
    // sets aside.
    const CoolBarGeometry g = Geometry();
    const QRect area = m_client->geometry();
    // Margins are the gap between the client widget and the wanted area: a widget starting at x 0
    // with an area from 3 gets 3. Where the widget already starts further in, the difference is
    // negative and becomes 0.
    const int left = g.client.left - area.left(), top = g.client.top - area.top();
    const int right = area.right() + 1 - g.client.right, bottom = area.bottom() + 1 - g.client.bottom;
    m_client->layout()->setContentsMargins(std::max(left, 0), std::max(top, 0), std::max(right, 0),
                                           std::max(bottom, 0));
}

} // namespace qv
