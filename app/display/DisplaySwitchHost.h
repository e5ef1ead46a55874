#pragma once
// What the display switch needs of the main frame: saving the project, the
// open project, its print settings, device value tables and CANopen nodes,
// the editor shown, and marking the project modified, emptying the undo histories and
// refreshing the frame, the views, the active view's list and the project
// tree afterwards.
#include <cstdint>
#include <vector>

namespace qv {

class ProjectDocument;
struct CNetworkNode;
struct DeviceValueTable;
struct PrintSettings;

class DisplaySwitchHost {
public:
    virtual ~DisplaySwitchHost() = default;

    // Saves the project (asking for a file name when it has none); false
    // when the save failed or was cancelled.
    virtual bool SaveProject() = 0;
    // The open project, null when none is open.
    virtual ProjectDocument* GetProjectDoc() = 0;
    virtual PrintSettings& GetPrintSettings() = 0;
    virtual std::vector<DeviceValueTable>& GetValueTables() = 0;
    virtual std::vector<CNetworkNode>& GetCanNodes() = 0;
    // The editor shown: -1 none, 0 IL, 1 ladder, 2 SFC, 3 FBD, 4 network.
    virtual int32_t ViewKind() const = 0;

    // The project's texts have changed.
    virtual void MarkProjectModified() = 0;
    // The switch rewrote the project's texts: the editors' undo and redo
    // histories, which hold them as they were, are emptied.
    virtual void ForgetEditHistories() = 0;
    // Every view that shows device comments shows them anew.
    virtual void ShowDeviceCommentsAnew() = 0;
    // Repaints the whole frame.
    virtual void InvalidateFrame() = 0;
    // Has the active view rebuild its list from its program.
    virtual void RebuildActiveViewList() = 0;
    // Builds the project tree again, with its program items and the
    // selection of the current program.
    virtual void RebuildProjectTree() = 0;
};

} // namespace qv
