/*
 * Hooks the events of two other widgets: mouse moves over the list tell the owner the row under
 * the mouse, and moves or resizes of the window put the open list back in place. showPopup brings
 * both hooks up to date and then places the list.
 */
#include "controls/ui/CIOComboBox.h"

#include "controls/ComboListPlacement.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QScreen>

namespace qv {

CIOComboBox::CIOComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // What is typed is an instruction to check, not an item to keep.
    setInsertPolicy(QComboBox::NoInsert);
    // Qt delivers the mouse events of an item view to its viewport, so the hook goes there and not
    // on the view.
    m_listHook.HookWindow(view()->viewport());
}

void CIOComboBox::showPopup() {
    // The list may have been replaced since.
    if (m_listHook.HookedWindow() != view()->viewport()) m_listHook.HookWindow(view()->viewport());
    QComboBox::showPopup();
    // The window is looked up at each opening, because the box can be given a parent in another
    // window after its construction.
    if (m_windowHook.HookedWindow() != window()) m_windowHook.HookWindow(window());
    PlaceList();
}

void CIOComboBox::PlaceList() {
    QWidget* list = view()->window();
    // When the view has no popup window of its own, its window is the dialog, and moving that
    // would drag the whole dialog along.
    if (list == window() || !list->isVisible()) return;
    const QScreen* shown = screen();
    if (!shown) return;
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const QRect area = shown->availableGeometry();
    // Right and bottom edges are passed as one past the last pixel. QRect::right() is one less: an
    // area from 0 with width 1920 gives 1920 here, against 1919.
    const Point place =
        ComboListPlace({origin.x(), origin.y(), origin.x() + width(), origin.y() + height()},
                       {list->width(), list->height()},
                       {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    if (list->pos() != QPoint(place.x, place.y)) list->move(place.x, place.y);
}

bool CIOComboBox::WindowHook::WindowProc(QObject* window, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) m_combo.PlaceList();
    return CSubclassWnd::WindowProc(window, event);
}

bool CIOComboBox::ListHook::WindowProc(QObject* window, QEvent* event) {
    if (event->type() == QEvent::MouseMove && m_combo.m_owner) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        const QModelIndex index = m_combo.view()->indexAt(at);
        if (index.isValid()) m_combo.m_owner->OnInstructionPicked(index.row());
    }
    return CSubclassWnd::WindowProc(window, event);
}

} // namespace qv
