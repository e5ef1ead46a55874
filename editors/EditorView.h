#pragma once
// What the main frame asks of the editor view shown in a child frame. Each
// editor (IL, ladder, SFC, FBD, CANopen network) implements the hooks it has;
// the rest do nothing. Until an editor is registered for a kind, a stand-in
// view shows the program's name and kind. The find and replace requests of
// the replace dialog go to the active view, which searches and edits its own
// program.
#include "core/program/ViewKind.h"
#include "document/ReplaceTarget.h"

#include <cstdint>
#include <vector>

namespace qv {

class MonitorValueLists;
struct MonitorValueRecord;

class EditorView : public ReplaceTarget {
public:
    ~EditorView() override = default;

    // The kind of editor this view is.
    virtual int32_t Kind() const = 0;

    // Lets go of the program before another one becomes current (the IL view
    // stores its selected row, the ladder and FBD views clear their
    // selections).
    virtual void ReleaseProgram() {}
    // Brings the view up to date for the document's current program.
    virtual void OnProgramActivated() {}
    // Another program of the same kind became current: undo and redo
    // snapshots are of the old one.
    virtual void ClearUndoHistory() {}
    // The project's device comments changed: the view shows them anew.
    virtual void ShowDeviceCommentsAnew() {}
    // Repaints the whole view and scrolls its cursor or current element into
    // view.
    virtual void Refresh() {}
    // The menu commands go to this view again, once a hold of the project
    // that took them has ended while the focus stayed where it was.
    virtual void TakeCommands() {}
    // Moves to a step of the current program.
    virtual void GotoStep(int32_t /*step*/) {}
    // Shows a find hit at a node of the current program's chart (SFC: the
    // chart cursor moves to the node, the block pane shows its block).
    virtual void ShowFoundNode(int32_t /*row*/, int32_t /*column*/) {}
    // Shows the statement at this position of the current program's step
    // list (an error the check or the controller reported there); an IL
    // view's rows are its statements.
    virtual void GotoError(int32_t statement) { GotoStep(statement); }
    // Clears the selection (a compile marks its error only on a view
    // without one).
    virtual void DeselectAll() {}
    // Refreshes monitored values (each monitor tick).
    virtual void RefreshMonitorValues() {}
    // The monitor command (F3): the view starts or stops monitoring.
    virtual void OnMonitorToggle() {}
    // Monitoring was started (1) or stopped (0) by the window that holds the
    // view: a view that shows values in rows of their own adds or removes
    // them.
    virtual void UpdateMonitorCells(int32_t insert) { (void)insert; }
    // A monitor cycle's values, copied by the view.
    virtual void ShowMonitorValues(const std::vector<MonitorValueRecord>& values) { (void)values; }
    // A simulated scan ended: the view repaints its values from the
    // simulation image.
    virtual void OnSimulatedScan() {}
    // Simulation was switched on or off.
    virtual void OnSimulationSwitched() {}
    // Rebuilds the view's list from the program (the display switch).
    virtual void RebuildList() {}
    // A compile of the active program failed at this element or cell.
    virtual void ShowCompileError() {}
    // A find or replace request of the replace dialog (editors without a
    // search ignore it).
    void SendFind(const FindRequest& /*request*/) override {}
    void SendReplace(const ReplaceRequest& /*request*/, int32_t /*param*/) override {}
    // The placement tool code (FBD: above 6100 while a block is placed).
    virtual int32_t PlacementTool() const { return 0; }
    // The project tree's palette chose a tool (FBD: 0 for a group entry).
    virtual void SetPlacementTool(int32_t /*toolCode*/) {}
    // The monitored values the view shows (the ladder view's lists, which
    // every ladder cell reads while monitoring); null for other views.
    virtual const MonitorValueLists* MonitorLists() const { return nullptr; }
};

} // namespace qv
