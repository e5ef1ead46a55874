#pragma once
// What an editor view asks of the frame that shows it: the open project and
// its programs, the frame's display and online state, printing, the status
// pane, the command routing, the find results and the instruction help.
// Editors know the frame only through this interface; the main window
// implements it and hands it to every view it makes (RegisterEditorView), and
// tests may hand a view a fake one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

class CommandRouter;
class PrintHost;
class ProjectDocument;
struct FindHit;
class OnlineState;
struct ProjectRecords;
struct SetValueRequest;

class EditorHost {
public:
    virtual ~EditorHost() = default;

    // ---- Document and programs ----------------------------------------------
    // The open project; null when none is open.
    virtual ProjectDocument* GetProjectDoc() = 0;
    // The project's records (passwords, print settings ...).
    virtual const ProjectRecords& Records() = 0;
    // The same records to change in place (the network view edits the
    // CANopen node list the project saves); null when the frame lends none.
    virtual ProjectRecords* EditableRecords() { return nullptr; }
    // The index of the current program, -1 when none.
    virtual int32_t CurrentProgram() const = 0;
    // Makes the program current and shows it in its editor (which may
    // replace the calling view).
    virtual void ActivateProgram(int32_t index) = 0;
    // Selects the current program's item in the project tree.
    virtual void SelectActiveProgramItem() = 0;
    // Sets the project's modified flag and clears its compiled flag.
    virtual void MarkProjectModified() = 0;
    // Whether the current program may be edited (its password check).
    virtual bool ProgramEditable() const = 0;
    // The view shows a block of an SFC chart whose chart has a transition
    // under its cursor (TRAN is then a statement of the block).
    virtual bool ChartTransitionSelected() const { return false; }
    virtual void SetProgramEditable(bool editable) = 0;
    // The compile command of the current program.
    virtual void OnCompile() = 0;
    // The data folder (help files, the hot-key file).
    virtual const std::string& ProgramDir() const = 0;

    // ---- Display and online state -------------------------------------------
    virtual bool IsHexDisplay() const = 0;
    virtual bool IsMonitoring() const = 0;
    virtual bool IsSimulating() const = 0;
    // The frame's online state (link, station, monitoring flag).
    virtual OnlineState& GetOnlineState() = 0;
    // While simulating: inverts a bit device in the simulated image, on a
    // worker that waits for the image; an image busy for the whole wait is
    // reported when the wait ends. False when nothing was started (a device
    // without coil is no bit to force).
    virtual bool ForceSimulatedBit(const std::string& device) {
        (void)device;
        return false;
    }
    // An online double click on an operand: the set-value dialog for its
    // devices (while connected or simulating).
    virtual void OpenSetValueDialog(const SetValueRequest& request) { (void)request; }

    // ---- Monitoring ---------------------------------------------------------------
    // Starts monitoring for the active view: the controller's model and
    // password checks run on the link worker (the password is asked through
    // the prompt); started(true) once monitoring is on, started(false) when a
    // check refused it (its message shown). Returns at once.
    virtual void StartMonitoring(std::function<void(bool)> started) {
        if (started) started(false);
    }
    // Clears the monitoring flag; the frame tears the monitor down after the
    // cycle in flight.
    virtual void StopMonitoring() {}
    // The monitor engine's lists: plain watch texts and composite texts
    // (ignored while not monitoring).
    virtual void SetMonitorWatchList(std::vector<std::string> texts) { (void)texts; }
    virtual void SetMonitorWatchTexts(std::vector<std::string> texts) { (void)texts; }
    // While monitoring: inverts the controller's bit device, on the link worker.
    virtual void ForceMonitoredBit(const std::string& device) { (void)device; }

    // ---- Printing -------------------------------------------------------------
    // The frame as the print jobs use it: print state, settings, model.
    virtual PrintHost& Printing() = 0;
    // The print range of the current program, when the print settings hold
    // one; the outputs are left as they are otherwise.
    virtual void LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const = 0;

    // ---- Status pane, commands, child frame -------------------------------------
    virtual void SetStatusPaneText(int32_t pane, const std::string& text) = 0;
    // Runs a command of the command table later, from the event loop.
    virtual void PostCommand(uint32_t id) = 0;
    // The router of menu and toolbar commands, whose view level the active
    // view takes.
    virtual CommandRouter& Router() = 0;
    // Closes the child frame of an editor kind.
    virtual void DestroyEditorFrame(int32_t kind) = 0;
    // Shows an item of the frame's ladder zoom box (-1 or out of range: none)
    // without running the box's change handler.
    virtual void SetLadderZoomItem(int32_t item) = 0;
    // The same for the SFC zoom box.
    virtual void SetSfcZoomItem(int32_t item) = 0;

    // ---- Find results and help --------------------------------------------------
    // Makes a hit's program current and shows its row in its editor.
    virtual void ShowFindHit(const FindHit& hit) = 0;
    // The find-in-all-programs window, its results cleared and its text preset.
    virtual void OpenFindAll(const std::string& preset) = 0;
    // A new instruction help sheet with this caption (system code page).
    virtual void OpenInstructionHelp(const std::string& caption) = 0;
};

} // namespace qv
