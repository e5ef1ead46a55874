/*
 * Passes the display switch's requests on to the main frame and its window. Project data and the
 * tree go through the frame, repainting and editor views through the window; the adapter keeps no
 * state beyond the two references, which must outlive it.
 */
#include "app/FrameDisplaySwitchHost.h"

#include "app/FrameWindow.h"
#include "app/MainFrame.h"
#include "document/ProjectDocument.h"
#include "editors/EditorView.h"

namespace qv {

bool FrameDisplaySwitchHost::SaveProject() {
    return m_frame.SaveProject();
}

ProjectDocument* FrameDisplaySwitchHost::GetProjectDoc() {
    return m_frame.GetProjectDoc();
}

PrintSettings& FrameDisplaySwitchHost::GetPrintSettings() {
    return m_frame.Records().printSettings;
}

std::vector<DeviceValueTable>& FrameDisplaySwitchHost::GetValueTables() {
    return m_frame.Records().valueTables;
}

std::vector<CNetworkNode>& FrameDisplaySwitchHost::GetCanNodes() {
    return m_frame.Records().canNodes;
}

int32_t FrameDisplaySwitchHost::ViewKind() const {
    return m_frame.ViewKind();
}

void FrameDisplaySwitchHost::MarkProjectModified() {
    m_frame.MarkProjectModified();
}

void FrameDisplaySwitchHost::ForgetEditHistories() {
    // Edit records lie in two places, the document and the editor windows. Without a project just
    // the windows have some to drop.
    if (ProjectDocument* doc = m_frame.GetProjectDoc()) doc->ForgetEditRecords();
    m_window.ForgetEditHistories();
}

void FrameDisplaySwitchHost::ShowDeviceCommentsAnew() {
    m_window.ShowDeviceCommentsAnew();
}

void FrameDisplaySwitchHost::InvalidateFrame() {
    m_window.InvalidateFrame();
}

void FrameDisplaySwitchHost::RebuildActiveViewList() {
    if (EditorView* view = m_window.ActiveView()) view->RebuildList();
}

void FrameDisplaySwitchHost::RebuildProjectTree() {
    // The tree is built first, so that the selection is made among the new items.
    m_frame.BuildProjectTree();
    m_frame.SelectActiveProgramItem();
}

} // namespace qv
