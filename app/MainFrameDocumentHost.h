#pragma once
// What the document's project-wide commands ask of the frame: its state for
// their enable rules, compile-all's report of a failed program, the error
// list and the dialogs they open.
#include "app/MainFrame.h"
#include "compile/LadderToolReset.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "platform/UiThreadCheck.h"

namespace qv {

class MainFrame::DocumentHost : public ProjectCommandHost {
public:
    explicit DocumentHost(MainFrame& frame) : m_frame(frame) {}

    int32_t CurrentViewKind() const override { return m_frame.m_viewKind; }
    bool IsMonitoring() const override { return m_frame.IsMonitoring(); }
    bool IsSimulating() const override { return m_frame.IsSimulating(); }
    int32_t ProgramAccess() const override { return m_frame.m_programEditable ? 1 : 0; }
    std::string ProjectPath() const override { return m_frame.m_projectPath; }
    int32_t ModelCode() const override { return m_frame.GetModelCode(); }

    void FocusMainFrame() override { m_frame.m_window.FocusFrame(); }
    void SetCompileAllFlag(int32_t flag) override { m_frame.m_compileAllFlag = flag; }
    void RequestToolReset() override { RequestLadderToolReset(); }

    void ShowFailedProgram(int32_t index, int32_t kind, int32_t errorRow) override {
        m_frame.ActivateProgram(index);
        m_frame.m_curProgram = index;
        m_frame.SelectActiveProgramItem();
        if (kind == ProgramKind::IL) {
            if (EditorView* view = m_frame.m_window.ActiveView()) view->GotoStep(errorRow);
        } else if (kind == ProgramKind::Ladder || kind == ProgramKind::FBD) {
            // The compile command of the program's editor shows where it fails.
            m_frame.OnCompile();
        } else if (kind == ProgramKind::SFC) {
            // Compile-all kept the chart's compile silent; the chart's own
            // compile command puts its cursor on the error cell and says why.
            m_frame.m_window.PostCommand(FrameCommand::Compile);
        }
    }
    void RepaintAfterCompileAll(int32_t viewKind) override {
        EditorView* view = m_frame.m_window.ActiveView();
        if (view && view->Kind() == viewKind) view->Refresh();
    }

    void SetErrorList(const std::vector<CheckError>& errors) override {
        QV_ASSERT_UI_THREAD();
        m_frame.m_errorList = errors;
    }
    void ShowErrorList(const std::vector<std::string>& texts) override {
        QV_ASSERT_UI_THREAD();
        MainFrame* frame = &m_frame;
        m_frame.m_window.RunErrorListDialog(
            texts, [frame](int32_t position) { frame->GotoErrorPosition(position); });
    }

    void ShowDialog(DocumentDialog dialog) override { m_frame.m_window.RunDocumentDialog(dialog); }
    void ResetFindAll(const std::string* text) override { m_frame.m_window.ResetFindAll(text); }

private:
    MainFrame& m_frame;
};

} // namespace qv
