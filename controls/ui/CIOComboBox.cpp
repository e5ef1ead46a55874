#include "controls/ui/CIOComboBox.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace qv {

CIOComboBox::CIOComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // What is typed is an instruction to check, not an item to keep.
    setInsertPolicy(QComboBox::NoInsert);
    m_listHook.HookWindow(view()->viewport());
}

void CIOComboBox::showPopup() {
    // The list may have been replaced since.
    if (m_listHook.HookedWindow() != view()->viewport()) m_listHook.HookWindow(view()->viewport());
    QComboBox::showPopup();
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
