#include "editors/il/ILMonitorToggle.h"

#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILValueDisplay.h"

namespace qv {

ILMonitorToggle::ILMonitorToggle(ILEditor& editor, ILValueDisplay& values)
    : m_editor(editor), m_values(values) {}

void ILMonitorToggle::StopMonitoring() {
    m_values.StopMonitoring();
}

void ILMonitorToggle::OnStarted() {
    CollapseSelection();
    m_values.UpdateMonitorCells(1);
    m_values.RefreshMonitorValues();
}

void ILMonitorToggle::CollapseSelection() {
    ILGridSelection& selection = m_editor.Selection();
    if (selection.Selected().size() >= 2) {
        selection.DeselectAll();
        selection.Select(0);
        m_editor.Host().SelectionChanged();
    }
}

} // namespace qv
