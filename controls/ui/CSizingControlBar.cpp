/*
 * Keeps a dock widget's size separately for each kind of place. Qt's docking signals lead to
 * FollowPlace, which switches m_state to the new side and applies the size remembered there, while
 * resizeEvent feeds new sizes back into m_state. m_saved is the baseline that tells whether the
 * sizes need writing.
 */
#include "controls/ui/CSizingControlBar.h"

#include "platform/qt/QtText.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QResizeEvent>

namespace qv {

CSizingControlBar::CSizingControlBar(const std::string& title, QMainWindow* parent, Size size, int id)
    : QDockWidget(ToQString(title), parent), m_id(id), m_state(size), m_saved(size) {
    setObjectName(QString::number(id));
    // One signal covers floating and docking, the other a move between dock areas. When both fire
    // for one move, the second call finds the side unchanged and returns.
    connect(this, &QDockWidget::topLevelChanged, this, &CSizingControlBar::FollowPlace);
    connect(this, &QDockWidget::dockLocationChanged, this, &CSizingControlBar::FollowPlace);
}

void CSizingControlBar::EnableDocking(Qt::DockWidgetAreas areas) {
    setAllowedAreas(areas);
}

// A bar whose parent is not a QMainWindow answers None unless it floats.
DockSide CSizingControlBar::ActualSide() const {
    if (isFloating()) return DockSide::Float;
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    switch (window ? window->dockWidgetArea(const_cast<CSizingControlBar*>(this)) : Qt::NoDockWidgetArea) {
    case Qt::TopDockWidgetArea:
        return DockSide::Top;
    case Qt::BottomDockWidgetArea:
        return DockSide::Bottom;
    case Qt::LeftDockWidgetArea:
        return DockSide::Left;
    case Qt::RightDockWidgetArea:
        return DockSide::Right;
    default:
        return DockSide::None;
    }
}

void CSizingControlBar::FollowPlace() {
    const DockSide side = ActualSide();
    if (side == m_state.Side()) return;
    // The side changes before any resizing: resizeEvent ignores sizes while m_state and the actual
    // side differ, and the size applied below is looked up by side.
    m_state.SetSide(side);
    const Size minimum = m_state.MinimumSize();
    setMinimumSize(minimum.cx, minimum.cy);
    PlaceChanged();
    ApplyRememberedSize();
}

void CSizingControlBar::ApplyRememberedSize() {
    const Size size = m_state.CurrentSize();
    if (m_state.IsFloating()) {
        if (m_state.Side() == DockSide::Float) resize(size.cx, size.cy);
        return;
    }
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (!window) return;
    // Across the dock area and along it.
    window->resizeDocks({this}, {size.cx}, Qt::Horizontal);
    window->resizeDocks({this}, {size.cy}, Qt::Vertical);
}

QSize CSizingControlBar::sizeHint() const {
    const Size size = m_state.CurrentSize();
    return QSize(size.cx, size.cy);
}

void CSizingControlBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    // A size given while the bar changes places belongs to neither place.
    if (ActualSide() != m_state.Side() || m_state.Side() == DockSide::None) return;
    m_state.Remember({event->size().width(), event->size().height()});
}

void CSizingControlBar::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void CSizingControlBar::LoadState(const Settings& settings, const std::string& profileName) {
    m_state.LoadState(settings, profileName, m_id);
    // The loaded sizes become the baseline, so loading alone does not cause a write.
    m_saved = m_state;
    ApplyRememberedSize();
}

// Leaves m_saved as it is, so a later SaveStateIfChanged can write the same sizes once more.
bool CSizingControlBar::SaveState(Settings& settings, const std::string& profileName) const {
    return m_state.SaveState(settings, profileName, m_id);
}

bool CSizingControlBar::SaveStateIfChanged(Settings& settings, const std::string& profileName) {
    if (m_state.SameSizes(m_saved) || QGuiApplication::mouseButtons() != Qt::NoButton) return true;
    m_saved = m_state;
    return SaveState(settings, profileName);
}

} // namespace qv
