// The chart view's commands and their states.
#include "compile/SFCProgramCompile.h"
#include "core/services/CResTextService.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"
#include "editors/sfc/SfcChartLayout.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/UiServices.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QFocusEvent>

#include <cstdio>

namespace qv {

namespace {

namespace SfcCommand {
// A plain enum inside a namespace keeps the names qualified while the values still convert to
// uint32_t for the command map. Several operations have two ids, a plain one and a Menu one, and
// BuildCommands must register both.
enum : uint32_t {
    InsertRow = 32797,
    InsertRowMenu = 32851,
    DeleteRow = 32769,
    DeleteRowMenu = 32850,
    InsertColumn = 32829,
    InsertColumnMenu = 32852,
    DeleteColumn = 32830,
    DeleteColumnMenu = 32853,
    Cut = 57635,
    CutMenu = 32847,
    Copy = 57634,
    CopyMenu = 32848,
    Paste = 57637,
    PasteMenu = 32849,
    CheckChart = 32816,
    Compile = 32744,
    ShowComments = 32845,
    ToggleComments = 33038,
    Undo = 57643,
    Redo = 32796,
    ZoomIn = kSfcZoomInCommand,
    ZoomOut = kSfcZoomOutCommand,
    ParallelConvergenceKey = 32966,
    PrintChart = 32881,
    PrintPreview = 57609,
};
}

// The tool commands 32831-32840 and their tool codes.
struct SfcToolCommand {
    uint32_t id;
    int32_t tool;
};
// Each row gives BuildCommands both a run handler and a state handler, so a tool added here needs
// no further code there.
constexpr SfcToolCommand kSfcToolCommands[] = {
    {32831, SfcTool::InitialStep},
    {32832, SfcTool::Step},
    {32833, SfcTool::Jump},
    {32834, SfcTool::SelectionDivergence},
    {32835, SfcTool::SelectionConvergence},
    {32836, SfcTool::ParallelDivergence},
    {32837, SfcTool::ParallelConvergence},
    {32838, SfcTool::VerticalLine},
    {32839, SfcTool::Transition},
    {32840, SfcTool::End},
};

// Texts of the check error: the place, the row and the column.
constexpr int32_t kSfcErrorPlace = 61635;
constexpr int32_t kSfcErrorRow = 61636;
constexpr int32_t kSfcErrorColumn = 61637;
constexpr int32_t kSfcErrorCaptionText = 61633;
// Serves twice in OnCompile: as the document's error text and as the message shown.
constexpr int32_t kSfcProjectTooLarge = 61590;

} // namespace

// Fills m_commands with handlers that hold this view's pointer, so the map must not be used after
// the view is gone. Ids that get no OnUpdate here have no state rule of their own in this map.
void CQNPlcView::BuildCommands() {
    for (const SfcToolCommand& command : kSfcToolCommands) {
        // The handlers run long after the loop has ended, so they capture this copy of the tool
        // code by value.
        const int32_t tool = command.tool;
        m_commands.OnCommand(command.id, [this, tool] { m_editor.RunTool(tool); });
        m_commands.OnUpdate(command.id,
                            [this, tool](CommandUi& ui) { ui.Enable(m_editor.ToolEnabled(tool)); });
    }
    // Runs the same tool as 32837 but first asks ProgramVisible itself, since this id gets no
    // state handler that could disable it.
    m_commands.OnCommand(SfcCommand::ParallelConvergenceKey, [this] {
        if (ProgramVisible()) m_editor.RunTool(SfcTool::ParallelConvergence);
    });
    // Registers one chart edit under an id: run the editor method, then repaint, even if the
    // method changed nothing. The inner handlers copy the member pointer, so they stay valid after
    // this local helper is gone.
    const auto editing = [this](uint32_t id, void (SfcChartEditor::*operation)()) {
        m_commands.OnCommand(id, [this, operation] {
            (m_editor.*operation)();
            Repaint();
        });
        m_commands.OnUpdate(id, [this](CommandUi& ui) { ui.Enable(m_editor.Editable()); });
    };
    editing(SfcCommand::InsertRow, &SfcChartEditor::InsertRow);
    editing(SfcCommand::InsertRowMenu, &SfcChartEditor::InsertRow);
    editing(SfcCommand::DeleteRow, &SfcChartEditor::DeleteRow);
    editing(SfcCommand::DeleteRowMenu, &SfcChartEditor::DeleteRow);
    editing(SfcCommand::InsertColumn, &SfcChartEditor::InsertColumn);
    editing(SfcCommand::InsertColumnMenu, &SfcChartEditor::InsertColumn);
    editing(SfcCommand::DeleteColumn, &SfcChartEditor::DeleteColumn);
    editing(SfcCommand::DeleteColumnMenu, &SfcChartEditor::DeleteColumn);
    editing(SfcCommand::Cut, &SfcChartEditor::Cut);
    editing(SfcCommand::CutMenu, &SfcChartEditor::Cut);
    editing(SfcCommand::Paste, &SfcChartEditor::Paste);
    editing(SfcCommand::PasteMenu, &SfcChartEditor::Paste);
    // The paste ids get a second state handler here, after the one editing() gave them; this one
    // asks CanPaste rather than Editable.
    m_commands.OnUpdate(SfcCommand::Paste, [this](CommandUi& ui) { ui.Enable(m_editor.CanPaste()); });
    m_commands.OnUpdate(SfcCommand::PasteMenu, [this](CommandUi& ui) { ui.Enable(m_editor.CanPaste()); });
    // Copy changes nothing, so it runs while monitoring too.
    m_commands.OnCommand(SfcCommand::Copy, [this] { m_editor.Copy(); });
    m_commands.OnCommand(SfcCommand::CopyMenu, [this] { m_editor.Copy(); });
    m_commands.OnCommand(SfcCommand::CheckChart, [this] { OnCheckChart(); });
    m_commands.OnCommand(SfcCommand::Compile, [this] { OnCompile(); });
    m_commands.OnUpdate(SfcCommand::Compile, [](CommandUi& ui) { ui.Enable(); });
    m_commands.OnCommand(SfcCommand::ShowComments, [this] {
        // The new flag is worked out once, before the view changes, so the view and the program
        // get the same value: with comments shown, both get 0. Without a program only the view
        // changes.
        const int32_t flag = m_editor.showComments ? 0 : 1;
        ShowComments(flag);
        if (CSFCProgram* program = GetSFCProgram()) program->SetShowComments(flag);
    });
    m_commands.OnUpdate(SfcCommand::ShowComments,
                        [this](CommandUi& ui) { ui.SetCheck(m_editor.showComments == 1), ui.Enable(); });
    m_commands.OnCommand(SfcCommand::ToggleComments, [this] {
        const int32_t flag = m_editor.showComments ? 0 : 1;
        ShowComments(flag);
        if (CSFCProgram* program = GetSFCProgram()) program->SetShowComments(flag);
    });
    m_commands.OnCommand(SfcCommand::Undo, [this] { OnUndo(); });
    m_commands.OnUpdate(SfcCommand::Undo, [this](CommandUi& ui) { ui.Enable(CanUndo()); });
    m_commands.OnCommand(SfcCommand::Redo, [this] { OnRedo(); });
    m_commands.OnUpdate(SfcCommand::Redo, [this](CommandUi& ui) { ui.Enable(CanRedo()); });
    m_commands.OnCommand(SfcCommand::ZoomIn, [this] { OnZoomIn(); });
    m_commands.OnUpdate(SfcCommand::ZoomIn, [](CommandUi& ui) {
        // Only ever disables, at the end of the zoom range; otherwise the state stays as it came
        // in.
        if (!SfcCanZoomIn(SfcZoomFactor())) ui.Enable(false);
    });
    m_commands.OnCommand(SfcCommand::PrintChart, [this] { OnPrintChart(); });
    m_commands.OnCommand(SfcCommand::PrintPreview, [this] { PrintPreview(); });
    m_commands.OnCommand(SfcCommand::ZoomOut, [this] { OnZoomOut(); });
    m_commands.OnUpdate(SfcCommand::ZoomOut, [](CommandUi& ui) {
        if (!SfcCanZoomOut(SfcZoomFactor())) ui.Enable(false);
    });
}

void CQNPlcView::MakeCommandTarget() {
    // The router is handed the address of the view's own map, not a new one.
    m_host.Router().SetTarget(CommandLevel::View, &m_commands);
}

// Taking the focus makes this view's map the target, so with several chart views the commands go
// to the one focused last.
void CQNPlcView::focusInEvent(QFocusEvent* event) {
    MakeCommandTarget();
    QAbstractScrollArea::focusInEvent(event);
}

void CQNPlcView::ShowCheckError(const SfcErrorSlot& slot) {
    char text[512];
    // The texts follow their numbers: row 3, column 5 gives error text, place text, 3, row text,
    // 5, column text. A longer result is cut to 511 bytes plus the terminator.
    std::snprintf(text, sizeof text, "%s%s%d%s%d%s",
                  CResTextService::Instance()->FindSFCErrStr(slot.code).c_str(),
                  ToCodePage(ResourceText(kSfcErrorPlace)).c_str(), slot.row,
                  ToCodePage(ResourceText(kSfcErrorRow)).c_str(), slot.column,
                  ToCodePage(ResourceText(kSfcErrorColumn)).c_str());
    Ui().MessageBox(text, ToCodePage(ResourceText(kSfcErrorCaptionText)));
}

void CQNPlcView::OnCheckChart() {
    CSFCChart* chart = GetChart();
    if (!chart) return;
    // A negative answer means there is no error to show; any other leads to the chart's errorSlot.
    if (m_editor.CheckChart() < 0) return;
    ShowCheckError(chart->errorSlot);
}

void CQNPlcView::OnCompile() {
    CSFCProgram* program = GetSFCProgram();
    if (!program) return;
    SFCCompileReport report;
    report.showMessage = [this](int32_t id) { ShowMessage(id, false); };
    // Puts the cursor on the chart's error cell in every case, but shows the text only when
    // showText is nonzero.
    report.showChartError = [this](const CSFCChart& chart, int32_t showText) {
        m_editor.SetCursorCell(chart.errorSlot.row, chart.errorSlot.column);
        Repaint();
        if (showText) ShowSfcError(chart.errorSlot.code);
    };
    const bool compiled = CompileSFCProgram(*program, report) != 0;
    // The capacity test runs whatever the compile answered.
    ProjectDocument* doc = m_host.GetProjectDoc();
    if (!doc) return;
    int32_t words = 0;
    // Only statement entries count towards the size: statements of 3 and 2 steps with another kind
    // of entry between them make 5.
    for (const TextEntry& entry : program->m_steps)
        if (entry.kind == TextEntryKind::Statement) words += entry.stepCount;
    // A program that fills the capacity exactly still fits: 5 words pass at capacity 5 and fail at
    // 4. The size message takes precedence, so the warning below needs both a fitting program and
    // a successful compile.
    if (doc->programCapacity < words) {
        doc->SetErrorText(kSfcProjectTooLarge);
        ShowMessage(kSfcProjectTooLarge, false);
    } else if (compiled) {
        // A chart placed after the main program's END compiles but never runs.
        doc->WarnIfActiveProgramNeverRuns();
    }
}

} // namespace qv
