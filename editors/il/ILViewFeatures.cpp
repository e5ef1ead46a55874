/*
 * Joins the IL features to each other and to the main frame. Commands registered here run the row,
 * undo and comment features, while enable rules ask for the view state at each update. In the
 * other direction, the features reach the project document, the online state and the monitor
 * engine through the host interfaces implemented here. The document is fetched anew on each call,
 * and its absence yields null or no action.
 */
#include "editors/il/ILViewFeatures.h"

#include "document/ProjectDocument.h"
#include "editors/EditorHost.h"
#include "editors/il/ILEditor.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "link/OnlineState.h"
#include "platform/CommandRouter.h"
#include "print/PrintHost.h"

namespace qv {

// Members are initialised in the order the class declares them, not in the order of this list. The
// entry must therefore stay declared before the keys, and the values before the toggle, since the
// later one takes the earlier one. The print hooks capture this object and touch the comments only
// when they are called.
ILViewFeatures::ILViewFeatures(ILEditor& editor, EditorHost& host)
    : m_editor(editor), m_host(host), rows(editor), undo(editor), entry(editor, *this),
      keys(editor, entry, *this), comments(editor, *this), replace(editor, *this), values(editor, *this),
      toggle(editor, values),
      printJob(editor, host.Printing(),
               ILPrintHooks{[this] { comments.OnToggleComments(); },
                            [this] { return ILPrintProjectLocked(m_host.Records()); }}) {}

void ILViewFeatures::RegisterCommands(CommandMap& commands, const ILCommandRegistrar& on,
                                      std::function<ILViewState()> state) {
    // The context menu's entries reach these through the popup table's main
    // commands.
    on(IlCmdInsertRow, [this] { rows.OnInsertRow(); });
    on(IlCmdDeleteRow, [this] { rows.OnDeleteRows(); });
    on(IlCmdCopy, [this] { rows.OnCopy(); });
    on(IlCmdCut, [this] { rows.OnCut(); });
    on(IlCmdPaste, [this] { rows.OnPaste(); });
    on(IlCmdSelectAll, [this] { rows.OnSelectAll(); });
    on(IlCmdUndo, [this] { undo.OnUndo(); });
    on(IlCmdRedo, [this] { undo.OnRedo(); });
    on(IlCmdDeviceComment, [this] { comments.OnDeviceComment(); });
    on(IlCmdOutputComment, [this] { comments.OnOutputComment(); });
    on(IlCmdLineComment, [this] { comments.OnLineComment(); });
    on(IlMenuCommentDisplay, [this] { comments.OnToggleComments(); });
    on(32845, [this] { comments.OnShowAllComments(); });

    // The rule holds its own copy of the state function and calls it on every update, so it must
    // stay callable as long as the command map keeps the rule.
    auto rule = [state](CommandUi& ui) { ui.Enable(IsILCommandEnabled(int32_t(ui.Id()), state())); };
    const uint32_t ruled[] = {IlCmdUndo,      IlCmdRedo,        IlCmdPaste,         IlCmdInsertRow,
                              IlCmdDeleteRow, IlCmdLineComment, IlCmdOutputComment, IlCmdDeviceComment,
                              IlCmdCut,       IlCmdCopy,        IlCmdSelectAll};
    for (uint32_t id : ruled)
        commands.OnUpdate(id, rule);
    auto display = [](CommandUi& ui, CommandState shown) {
        ui.Enable(shown.enabled);
        ui.SetCheck(shown.checked);
    };
    // The two comment display commands take both their enabled state and their check mark from the
    // comments feature, so they are left out of the ruled list above.
    commands.OnUpdate(IlMenuCommentDisplay,
                      [this, display](CommandUi& ui) { display(ui, comments.OnUpdateToggleComments()); });
    commands.OnUpdate(32845,
                      [this, display](CommandUi& ui) { display(ui, comments.OnUpdateShowAllComments()); });
}

void ILViewFeatures::ShowAllComments(int32_t shown) {
    if (ProjectDocument* doc = m_host.GetProjectDoc()) doc->ShowAllComments(shown);
}

// The pointer leads into the document's own list, so it must not be kept beyond the document's
// life.
std::vector<ProgramEntry>* ILViewFeatures::Programs() {
    ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? &doc->programs : nullptr;
}

int32_t ILViewFeatures::CurrentProgramIndex() {
    return m_host.CurrentProgram();
}

ProgramUndoSteps* ILViewFeatures::PendingUndo() {
    ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? &doc->pendingUndo : nullptr;
}

const SimulationImageReader* ILViewFeatures::SimulationImage() {
    // The qualifier is needed: the member of the same name hides the free function, and an
    // unqualified call would call itself without end.
    return qv::SimulationImage();
}

bool ILViewFeatures::HexDisplay() {
    return m_host.IsHexDisplay();
}

void ILViewFeatures::SetMonitoring(bool on) {
    m_host.GetOnlineState().monitoring = on;
}

void ILViewFeatures::SetWatchList(std::vector<std::string> texts) {
    // The copy is taken before the text list is moved on to the host; in the reverse order the
    // kept list could end up empty.
    watchList = texts;
    m_host.SetMonitorWatchList(std::move(texts));
}

void ILViewFeatures::SetWatchTexts(std::vector<std::string> texts) {
    watchTexts = texts;
    m_host.SetMonitorWatchTexts(std::move(texts));
}

} // namespace qv
