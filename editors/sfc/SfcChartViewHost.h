#pragma once
// What the chart view's rules ask of the window around them: messages, the
// frame's block pane, the online state, undo snapshots, the element dialog
// and repainting. The chart view implements it over its frame; tests record
// the calls.
#include <cstdint>
#include <string>

namespace qv {

// The element under the cursor as the frame's block pane is told of it.
struct SFCBlockNotice {
    int32_t kind = -1;
    char number[20] = {}; // the number text, cut to 19 bytes
};

namespace SfcBlockPane {
enum : int32_t { None = -1, IL = 0, Ladder = 1 };
}

class SfcChartViewHost {
public:
    virtual ~SfcChartViewHost() = default;
    // The SFC error text of the code in a message box.
    virtual void ShowSfcError(int32_t code) = 0;
    // A message of the string table in a message box (caption 61633 when
    // asked).
    virtual void ShowMessage(int32_t id, bool errorCaption) = 0;
    // Makes the frame's block pane the active pane.
    virtual void ActivateBlockPane() = 0;
    // Shows the block of the cursor element (SfcBlockPane) in the right pane.
    virtual void ShowBlock(int32_t pane, const SFCBlockNotice& notice) = 0;
    virtual bool IsMonitoring() const = 0;
    virtual bool IsSimulating() const = 0;
    // False while the program is locked by its password.
    virtual bool ProgramVisible() const = 0;
    // Collects the devices on screen again (while monitoring).
    virtual void RefreshMonitor() = 0;
    virtual void Repaint() = 0;
    // The ladder pane's tool goes back to selection; its selection is cleared.
    virtual void ResetLadderTool() = 0;
    virtual void DeselectLadderPane() = 0;
    // Status pane 5 shows the overwrite mode.
    virtual void ShowOverwriteMode() = 0;
    virtual void TakeSnapshot() = 0;
    // Takes back the snapshot just taken, for an edit that changed nothing.
    virtual void DiscardSnapshot() = 0;
    virtual void MarkModified() = 0;
    // Opens the element dialog for a tool code (-1: edit the cursor cell).
    virtual void OpenElementDialog(int32_t toolCode) = 0;
    // Brings the cell after the cursor cell into the window.
    virtual void EnsureCellVisible() = 0;
};

} // namespace qv
