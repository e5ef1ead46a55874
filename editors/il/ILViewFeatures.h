#pragma once
// The IL view's features over its editor core: statement entry and keys,
// row commands, undo, comments, replace, the value display with its monitor
// toggle and printing, and what they need of the main frame and document
// (the hosts of the features). The Qt view owns one and passes keys, double
// clicks and commands to it; everything here is free of Qt.
#include "editors/il/ILComments.h"
#include "editors/il/ILCommentsHost.h"
#include "editors/il/ILKeyCommands.h"
#include "editors/il/ILKeyHandler.h"
#include "editors/il/ILMonitorHost.h"
#include "editors/il/ILMonitorToggle.h"
#include "editors/il/ILPrintJob.h"
#include "editors/il/ILReplace.h"
#include "editors/il/ILReplaceHost.h"
#include "editors/il/ILRowCommands.h"
#include "editors/il/ILStatementEntry.h"
#include "editors/il/ILUndoCommands.h"
#include "editors/il/ILValueDisplay.h"
#include "editors/il/ILViewCommands.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

class CommandMap;
class EditorHost;

// Puts the handler of one command into the view's command map.
using ILCommandRegistrar = std::function<void(uint32_t id, std::function<void()> handler)>;
class ILEditor;
class ProjectDocument;

class ILViewFeatures : public ILKeyCommands,
                       public ILCommentsHost,
                       public ILReplaceHost,
                       public ILMonitorHost {
public:
    ILViewFeatures(ILEditor& editor, EditorHost& host);

    // The handlers of the editing, comment and display commands, each put in
    // through 'on' (the view runs its own step first); 'state' gives the
    // enable rules their view state.
    void RegisterCommands(CommandMap& commands, const ILCommandRegistrar& on,
                          std::function<ILViewState()> state);

    // ILKeyCommands.
    void OnInsertRow() override { rows.OnInsertRow(); }
    void OnDeleteRows() override { rows.OnDeleteRows(); }
    void OnSelectAll() override { rows.OnSelectAll(); }
    void OnCopy() override { rows.OnCopy(); }
    void OnPaste() override { rows.OnPaste(); }
    void OnCut() override { rows.OnCut(); }
    void OnUndo() override { undo.OnUndo(); }
    void EditTextRow(int32_t kind, int32_t item) override { comments.EditTextRow(kind, item); }

    // ILCommentsHost.
    void ShowAllComments(int32_t shown) override;
    void DeleteSelectedRows() override { rows.OnDeleteRows(); }

    // ILReplaceHost.
    std::vector<ProgramEntry>* Programs() override;
    int32_t CurrentProgramIndex() override;
    ProgramUndoSteps* PendingUndo() override;

    // ILMonitorHost.
    bool HexDisplay() override;
    const SimulationImageReader* SimulationImage() override;
    void SetWatchList(std::vector<std::string> texts) override;
    void SetWatchTexts(std::vector<std::string> texts) override;
    void SetMonitoring(bool on) override;

    // The watch lists handed to the monitor engine, as last set.
    std::vector<std::string> watchList;
    std::vector<std::string> watchTexts;

private:
    ILEditor& m_editor;
    EditorHost& m_host;

public:
    ILRowCommands rows;
    ILUndoCommands undo;
    ILStatementEntry entry;
    ILKeyHandler keys;
    ILComments comments;
    ILReplace replace;
    ILValueDisplay values;
    ILMonitorToggle toggle;
    ILPrintJob printJob;
};

} // namespace qv
