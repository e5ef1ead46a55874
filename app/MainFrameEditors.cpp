// The main frame's program management: which editor shows the current
// program, making a program current, inserting and deleting programs, and
// the view commands that convert the current program into another notation.
#include "app/ChartConversionStep.h"
#include "app/FbdPaletteTree.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcLadderBlocks.h"
#include "document/ProjectDocument.h"
#include "editors/il/ILUndo.h"
#include "platform/ShownPath.h"
#include "platform/UiServices.h"

#include <filesystem>

namespace qv {

namespace {

constexpr int32_t kConversionFailed = 61685; // "出错!"
// View > IL on an SFC program: the chart is not kept; convert it?
constexpr int32_t kConvertChartQuestion = 70550;

// The title of an editor while the project has no file name.
int32_t UntitledTextOf(int32_t kind) {
    switch (kind) {
    case ViewKind::IL:
        return 61585;
    case ViewKind::Ladder:
        return 61586;
    case ViewKind::SFC:
        return 61584;
    case ViewKind::FBD:
        return 62874;
    default:
        return 62964;
    }
}

} // namespace

std::string MainFrame::ProjectTitle(int32_t kind) const {
    // A recovered copy shows the name of the project it belongs to.
    std::string name = GetProjectFileName();
    if (name.empty()) name = std::filesystem::path(RecoveredProjectPath()).filename().string();
    name = ShownPath(name);
    return name.empty() ? ResourceString(UntitledTextOf(kind)) : name;
}

bool MainFrame::CreateEditorFrame(int32_t kind) {
    if (!m_window.CreateEditorFrame(kind)) return false;
    const std::string title = ProjectTitle(kind);
    m_window.SetChildFrameTitle(title);
    m_window.SetStatusPaneText(0, title);
    m_window.ShowEditingToolbars(kind == ViewKind::SFC, kind != ViewKind::IL);
    if (kind != ViewKind::Network) PrintIfPrintingAll();
    return true;
}

void MainFrame::DestroyEditorFrame(int32_t kind) {
    m_window.DestroyEditorFrame(kind);
}

bool MainFrame::ShowEditor(int32_t kind) {
    if (kind == m_viewKind && kind != ViewKind::SFC && m_window.HasEditorFrame(kind)) return true;
    if (m_viewKind != ViewKind::None) DestroyEditorFrame(m_viewKind);
    bool made = true;
    const bool paletteWas = m_viewKind == ViewKind::FBD;
    if (kind >= ViewKind::IL && kind <= ViewKind::Network) made = CreateEditorFrame(kind);
    m_viewKind = kind;
    // The project tree holds the FBD palette while the FBD editor is shown.
    if (paletteWas != (kind == ViewKind::FBD))
        m_window.SetTreePalette(kind == ViewKind::FBD ? FbdPaletteTreeItems()
                                                      : std::vector<ProjectTreeItem>{});
    if (kind != ViewKind::Network) CheckProgramPassword(false);
    return made;
}

void MainFrame::ActivateProgram(int32_t index) {
    if (!m_doc || !m_doc->IsValidProgramIndex(index)) return;
    if (index == m_curProgram) {
        // A print run prints the program shown too: a new editor frame
        // prints as it opens, the one already there prints here.
        if (!m_window.HasEditorFrame(ActiveProgramKind()))
            CreateEditorFrame(ActiveProgramKind());
        else
            PrintIfPrintingAll();
        m_viewKind = ActiveProgramKind();
    } else {
        const int32_t oldKind = ActiveProgramKind();
        if (EditorView* view = m_window.ActiveView()) view->ReleaseProgram();
        m_doc->SelectProgram(index);
        m_curProgram = index;
        const int32_t newKind = ActiveProgramKind();
        // An IL program keeps its undo actions itself: edits made in it
        // while another program was shown join them now.
        if (newKind == ViewKind::IL)
            if (CBooleanProgram* il = m_doc->GetActiveILProgram())
                ILUndo::AdoptPendingSteps(*il, m_doc->pendingUndo);
        if (newKind != oldKind || !m_window.HasEditorFrame(newKind)) {
            ShowEditor(newKind);
        } else if (newKind == ViewKind::SFC) {
            ShowEditor(ViewKind::SFC);
        } else {
            if (EditorView* view = m_window.ActiveView()) {
                if (newKind != ViewKind::IL) view->ClearUndoHistory();
            }
            RefreshActiveEditor();
        }
    }
    CheckProgramPassword(true);
}

void MainFrame::RefreshActiveEditor() {
    EditorView* view = m_window.ActiveView();
    if (!view) return;
    if (ActiveProgramKind() == ViewKind::SFC) {
        DestroyEditorFrame(ViewKind::SFC);
        CreateEditorFrame(ViewKind::SFC);
        return;
    }
    view->OnProgramActivated();
    if (m_print.m_bPrintAll)
        PrintIfPrintingAll();
    else
        view->Refresh();
}

void MainFrame::OnInsertProgram() {
    if (!m_doc || ProjectHeld()) return;
    const int32_t data = TreeCommandItem();
    if (data == TreeData::None || data > TreeData::LastProgram - 1) return;
    std::string name;
    int32_t language = 1;
    if (!m_window.RunInsertProgramDialog(name, language)) return;
    m_lastTreeItem = data + 1;
    // On the root or the program branch the new program goes to the end.
    const int32_t position = m_doc->InsertNewProgram(data - TreeData::FirstProgram, name, language);
    if (position < 0) {
        Ui().MessageBox(ResourceString(kConversionFailed));
        return;
    }
    m_records.printSettings.ProgramInserted(position);
    if (!m_doc->programs.empty())
        SetCommentDisplay(m_doc->programs[size_t(position)], CommentDisplayOf(m_doc->programs.front()));
    BuildProjectTree();
    ActivateProgram(position);
    MarkProjectModified();
    SelectActiveProgramItem();
}

void MainFrame::OnDeleteProgram() {
    if (!m_doc || ProjectHeld()) return;
    const int32_t data = TreeCommandItem();
    if (data < TreeData::FirstProgram + 1 || data > TreeData::LastProgram) return;
    const int32_t index = data - TreeData::FirstProgram;
    if (!m_doc->IsValidProgramIndex(index)) return;
    // The program before the deleted one becomes current when the current
    // one is the deleted one or follows it.
    if (m_curProgram >= index) ActivateProgram(index - 1);
    m_doc->DeleteProgram(index);
    m_records.printSettings.ProgramDeleted(index);
    m_curProgram = m_doc->activeProgramIndex;
    MarkProjectModified();
    BuildProjectTree();
    m_lastTreeItem = data - 1;
    m_window.SetTreeCaretData(m_lastTreeItem);
}

void MainFrame::OnLadderToIL() {
    if (!m_doc || ActiveProgramKind() != ViewKind::Ladder) return;
    // The program keeps its protection, password and display settings, as
    // the IL view command does; a plain conversion would unlock it.
    const ProgramSettings settings = TakeProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)]);
    if (m_doc->ConvertLadderToIL()) {
        GiveProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)], settings);
        ShowEditor(ViewKind::IL);
        return;
    }
    if (EditorView* view = m_window.ActiveView()) view->Refresh();
    Ui().MessageBox(m_doc->compileErrorText);
}

bool MainFrame::ConvertActiveToLadder(const ProgramSettings& settings) {
    if (!m_doc->ConvertILToLadder()) {
        Ui().MessageBox(ResourceString(kConversionFailed));
        return false;
    }
    ProgramEntry& entry = m_doc->programs[size_t(m_doc->activeProgramIndex)];
    GiveProgramSettings(entry, settings);
    auto& ladder = static_cast<CLadderProgram&>(*entry.program);
    ladder.LayoutNetworks();
    ladder.RebuildRowGroups();
    ShowEditor(ViewKind::Ladder);
    m_curProgram = m_doc->activeProgramIndex;
    BuildProjectTree();
    SelectActiveProgramItem();
    return true;
}

void MainFrame::OnILToLadder() {
    if (!m_doc || ActiveProgramKind() != ViewKind::IL) return;
    ConvertActiveToLadder(TakeProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)]));
}

void MainFrame::OnILToSFC() {
    if (!m_doc || ActiveProgramKind() != ViewKind::IL) return;
    const ProgramSettings settings = TakeProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)]);
    if (!m_doc->ConvertToSFC()) {
        Ui().MessageBox(ResourceString(kConversionFailed));
        return;
    }
    ProgramEntry& entry = m_doc->programs[size_t(m_doc->activeProgramIndex)];
    GiveProgramSettings(entry, settings);
    // Every ladder body of the program is laid out for its new columns.
    auto& sfc = static_cast<CSFCProgram&>(*entry.program);
    for (CLadderProgram* ladder : ChartLadderBlocks(*sfc.GetChart())) {
        ladder->LayoutNetworks();
        ladder->RebuildRowGroups();
    }
    ShowEditor(ViewKind::SFC);
    m_curProgram = m_doc->activeProgramIndex;
    BuildProjectTree();
    SelectActiveProgramItem();
}

void MainFrame::OnViewIL() {
    // The redo of an undone View > IL on a chart was asked before.
    const bool redo = m_postedChartStep && !m_postedChartUndo;
    m_postedChartStep.reset();
    if (!m_doc || m_window.HasEditorFrame(ViewKind::IL)) return;
    if (m_viewKind != ViewKind::IL) {
        const bool chart = m_viewKind == ViewKind::SFC;
        if (chart && !redo &&
            Ui().MessageBox(ResourceString(kConvertChartQuestion), {},
                            MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
            return;
        const ProgramSettings settings =
            TakeProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)]);
        const int32_t converted =
            m_viewKind == ViewKind::Ladder ? m_doc->ConvertLadderToIL() : m_doc->CompileActiveProgram();
        if (!converted) {
            if (m_viewKind == ViewKind::Ladder || m_viewKind == ViewKind::FBD) {
                if (EditorView* view = m_window.ActiveView()) view->ShowCompileError();
                Ui().MessageBox(m_doc->compileErrorText);
            }
            m_window.ShowFirstTabPage();
            return;
        }
        std::unique_ptr<CProgramUnit> former = m_doc->MakeILFromActive();
        ProgramEntry& entry = m_doc->programs[size_t(m_doc->activeProgramIndex)];
        GiveProgramSettings(entry, settings);
        // The chart goes into the IL program's undo, which can put it back.
        if (chart && former) {
            auto* il = static_cast<CBooleanProgram*>(entry.program.get());
            ILUndo::RecordStep(
                *il, std::make_shared<ChartConversionStep>(
                         std::move(former), il, [this](std::shared_ptr<ChartConversionStep> step, bool undo) {
                             PostChartConversionStep(std::move(step), undo);
                         }));
        }
    }
    ShowEditor(ViewKind::IL);
    m_doc->syncUpdate = 0;
    m_window.ShowEditingToolbars(false, false);
    m_window.ShowFirstTabPage();
}

void MainFrame::PostChartConversionStep(std::shared_ptr<ChartConversionStep> step, bool undo) {
    m_postedChartStep = std::move(step);
    m_postedChartUndo = undo;
    m_window.PostCommand(undo ? FrameCommand::ViewSFC : FrameCommand::ViewIL);
}

void MainFrame::OnRestoreChart() {
    std::shared_ptr<ChartConversionStep> step = std::move(m_postedChartStep);
    m_postedChartStep.reset();
    if (!step || !m_postedChartUndo || !m_doc || ActiveProgramKind() != ViewKind::IL) return;
    ProgramEntry& entry = m_doc->programs[size_t(m_doc->activeProgramIndex)];
    if (entry.program.get() != step->Converted()) return;
    std::unique_ptr<CProgramUnit> chart = step->TakeChart();
    if (!chart) return;
    const ProgramSettings settings = TakeProgramSettings(entry);
    if (EditorView* view = m_window.ActiveView()) view->ReleaseProgram();
    m_doc->ReplaceActiveProgram(ProgramKind::SFC, std::move(chart));
    GiveProgramSettings(entry, settings);
    // The chart's view offers the conversion again as its redo.
    m_doc->pendingUndo.Add(entry.program.get(), step, true);
    ShowEditor(ViewKind::SFC);
    m_curProgram = m_doc->activeProgramIndex;
    BuildProjectTree();
    SelectActiveProgramItem();
    MarkProjectModified();
    m_window.ShowFirstTabPage();
}

void MainFrame::OnViewLadder() {
    if (!m_doc || m_window.HasEditorFrame(ViewKind::Ladder)) return;
    const ProgramSettings settings = TakeProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)]);
    if (!m_doc->CompileActiveProgram()) {
        if (m_viewKind == ViewKind::FBD) {
            if (EditorView* view = m_window.ActiveView()) view->ShowCompileError();
            Ui().MessageBox(m_doc->compileErrorText);
        }
        m_window.ShowFirstTabPage();
        return;
    }
    if (!m_doc->CheckCurrentProgram(1)) {
        Ui().MessageBox(m_doc->compileErrorText);
        return;
    }
    m_doc->MakeILFromActive();
    GiveProgramSettings(m_doc->programs[size_t(m_doc->activeProgramIndex)], settings);
    // A failed conversion leaves the program in its IL form: the IL editor
    // shows it then.
    if (!ConvertActiveToLadder(settings)) {
        ShowEditor(ViewKind::IL);
        m_window.ShowFirstTabPage();
        return;
    }
    m_window.ShowEditingToolbars(false, true);
    m_window.ShowFirstTabPage();
}

} // namespace qv
