/*
 * Stands in for the frame around an editor view, so a test can drive the view and then inspect
 * what it asked for. State queries are answered straight from public members, which a test sets
 * beforehand. Requests to the frame are not carried out: they end up in a counter, a list or a
 * map. ActivateProgram and SetProgramEditable also change the state that later queries return. One
 * object plays both host roles, so editing and printing see the same document, records and current
 * program.
 */
#pragma once
// An editor view's host without a main window: a document, records, online
// and print state of its own, a router of its own, and the calls a view makes
// of its frame recorded for the test to read.
#include "document/FindAllSearch.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/EditorHost.h"
#include "link/OnlineState.h"
#include "platform/CommandRouter.h"
#include "print/PrintHost.h"
#include "print/PrintState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv::test {

class FakeEditorHost : public EditorHost, public PrintHost {
public:
    // EditorHost (GetProjectDoc and ActivateProgram serve PrintHost too).
    ProjectDocument* GetProjectDoc() override { return doc.get(); }
    const ProjectRecords& Records() override { return records; }
    // Points at the same object Records() returns, so an edit made here shows at once there and in
    // the print settings, which live inside it.
    ProjectRecords* EditableRecords() override { return &records; }
    int32_t CurrentProgram() const override { return currentProgram; }
    // Logs the index and makes it current without a range check. Activating 2 twice leaves two
    // entries in activated and currentProgram at 2.
    void ActivateProgram(int32_t index) override {
        activated.push_back(index);
        currentProgram = index;
    }
    void SelectActiveProgramItem() override { ++treeSelections; }
    void MarkProjectModified() override { ++modifiedMarks; }
    bool ProgramEditable() const override { return editable; }
    // Leaves no trace of the call; only the final value of editable can be checked.
    void SetProgramEditable(bool on) override { editable = on; }
    void OnCompile() override { ++compiles; }
    const std::string& ProgramDir() const override { return programDir; }
    bool IsHexDisplay() const override { return hexDisplay; }
    bool IsMonitoring() const override { return online.monitoring.load(); }
    bool IsSimulating() const override { return online.simulating.load(); }
    OnlineState& GetOnlineState() override { return online; }
    PrintHost& Printing() override { return *this; }
    // Both output arguments stay untouched, so the caller's initial values stand as the result.
    void LookupProgramPosition(int32_t&, int32_t&) const override {}
    // Keeps just the latest text per pane; earlier texts are overwritten.
    void SetStatusPaneText(int32_t pane, const std::string& text) override { panes[pane] = text; }
    // The id is only stored and never reaches router, so no handler runs because of a post.
    void PostCommand(uint32_t id) override { posted.push_back(id); }
    CommandRouter& Router() override { return router; }
    void DestroyEditorFrame(int32_t kind) override { destroyedFrames.push_back(kind); }
    void SetLadderZoomItem(int32_t item) override { zoomItems.push_back(item); }
    void SetSfcZoomItem(int32_t item) override { sfcZoomItems.push_back(item); }
    void ShowFindHit(const FindHit& hit) override { findHits.push_back(hit); }
    void OpenFindAll(const std::string& preset) override { findAllPresets.push_back(preset); }
    void OpenInstructionHelp(const std::string& caption) override { helpCaptions.push_back(caption); }

    // PrintHost.
    PrintSettings& GetPrintSettings() override { return records.printSettings; }
    PrintState& GetPrintState() override { return print; }
    int32_t GetCurrentProgram() const override { return currentProgram; }
    PrintableView* GetActivePrintableView() override { return nullptr; }
    int32_t GetModelCode() const override { return modelCode; }
    std::string GetProjectPath() const override { return {}; }

    // Null until a test assigns it, and GetProjectDoc then returns null; the host owns the
    // document.
    std::unique_ptr<ProjectDocument> doc;
    ProjectRecords records;
    OnlineState online;
    PrintState print;
    CommandRouter router;
    std::string programDir;
    // Stays -1 until ActivateProgram runs or a test sets it.
    int32_t currentProgram = -1;
    int32_t modelCode = 0;
    bool editable = true;
    bool hexDisplay = false;

    // What the view asked of its frame, in order.
    std::vector<int32_t> activated;
    int32_t treeSelections = 0;
    int32_t modifiedMarks = 0;
    int32_t compiles = 0;
    std::map<int32_t, std::string> panes;
    std::vector<uint32_t> posted;
    std::vector<int32_t> destroyedFrames;
    std::vector<int32_t> zoomItems;
    std::vector<int32_t> sfcZoomItems;
    std::vector<FindHit> findHits;
    std::vector<std::string> findAllPresets;
    std::vector<std::string> helpCaptions;
};

} // namespace qv::test
