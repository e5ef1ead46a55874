#pragma once
// The FBD editor's view: a scrolling view of the document's active FBD
// program. Its rules live in CFBDViewController (no Qt): the view hands it
// logical points, keys and commands and carries out what it answers
// (repaint, scroll sizes, scroll, pointer, operand tip, in-place edit,
// context menu). The view installs the element environment (the blocks'
// fonts, pens and text widths), paints through the back buffer only the
// networks on screen, prints the program through the shell's print commands
// and answers the palette of the project tree. The main frame shows it in
// its FBD child frame (RegisterFbdEditor).
#include "core/program/ViewKind.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewStyle.h"
#include "editors/fbd/ui/CFBDFrame.h"
#include "editors/fbd/ui/FBDPrintJob.h"
#include "editors/fbd/ui/FBDViewHostAdapter.h"
#include "platform/CommandRouter.h"
#include "print/ListPrintJob.h"
#include "print/PrintJobClient.h"

#include <QAbstractScrollArea>

#include <memory>
#include <string>

namespace qv {

class CFBDEdit;
class CFBDProgram;
class FBDOperandTipWindow;
class FBDViewEnvironment;

class CFBDView : public QAbstractScrollArea, public EditorView, public PrintableView {
    Q_OBJECT
public:
    // Commands of the view (menu 245 and the frame's menus).
    static constexpr uint32_t kUndo = 57643;
    static constexpr uint32_t kRedo = 32796;
    static constexpr uint32_t kCopy = 57634;
    static constexpr uint32_t kCut = 57635;
    static constexpr uint32_t kPaste = 57637;
    static constexpr uint32_t kSelectAll = 32879;
    static constexpr uint32_t kDelete = 33009;
    static constexpr uint32_t kGoto = 32802;
    static constexpr uint32_t kGotoOther = 32804;
    static constexpr uint32_t kPrintPreview = 57609;
    static constexpr uint32_t kListFind = 33001;
    static constexpr uint32_t kPrint = 33002;
    static constexpr uint32_t kLineComment = 32805;
    // The context menu's line comment: an id of its own, since the frame's
    // maximum-columns item holds 33004, which the view would answer first.
    static constexpr uint32_t kLineCommentMenu = 32893;
    static constexpr uint32_t kShowComments = 32845;
    static constexpr int32_t kPopupMenu = 245;
    // The program is locked (its password was not given).
    static constexpr int32_t kLockedText = 62861;
    // The line-comment dialog's title.
    static constexpr int32_t kLineCommentTitle = 62706;
    // The print question, and the preview refused while not compiled.
    static constexpr int32_t kPrintQuestion = 62879;
    static constexpr int32_t kPreviewRefused = 62880;

    CFBDView(EditorHost& host, QWidget* parent = nullptr);
    ~CFBDView() override;

    // EditorView.
    int32_t Kind() const override { return ViewKind::FBD; }
    void ReleaseProgram() override;
    void OnProgramActivated() override;
    void ClearUndoHistory() override;
    void Refresh() override;
    void ShowDeviceCommentsAnew() override;
    void ShowCompileError() override;
    void DeselectAll() override;
    void OnSimulatedScan() override { viewport()->update(); }
    // Each monitor tick: the engine's watch lists from every network.
    void RefreshMonitorValues() override;
    // F3: stops monitoring, or asks the frame to start it after its checks.
    void OnMonitorToggle() override;
    void ShowMonitorValues(const std::vector<MonitorValueRecord>& values) override;
    // Block widths follow the simulation mode: the program is laid out again.
    void OnSimulationSwitched() override;
    void SendFind(const FindRequest& request) override;
    void SendReplace(const ReplaceRequest& request, int32_t param) override;
    int32_t PlacementTool() const override { return m_controller.ToolCode(); }
    void SetPlacementTool(int32_t toolCode) override;

    // The document's active FBD program; the program bound at the last
    // paint or press.
    CFBDProgram* GetProgram() const;
    CFBDProgram* Program() const { return m_controller.Program(); }
    // Binds the document's program, lays it out and sizes the scroll area.
    void AttachProgram();
    // The scroll sizes from the extent of the last layout.
    void UpdateScrollSizes();
    // Brings the current element (or network) into view and selects it.
    void ScrollToCurrent();
    // The find-all window made one of its hits current.
    void OnShowCursor();

    CFBDViewController& Controller() { return m_controller; }
    const FBDViewStyle& Style() const { return m_style; }
    const CommandMap& Commands() const { return m_commands; }
    // The resource number of the cursor shown (0: the arrow).
    int32_t CursorResource() const { return m_cursorResource; }
    CFBDEdit* InPlaceEdit() const { return m_edit; }
    FBDOperandTipWindow& OperandTip() { return *m_tip; }
    // The print question is asked (1) or skipped (0, the print-all command).
    void SetPrintPrompt(int32_t value) { m_printPrompt = value; }

    // Paints the exposed part of the viewport (device pixels) at the scroll
    // origin; the paint event and the offscreen pictures use it.
    void PaintInto(QPainter& painter, const QRect& exposed);

    // PrintableView.
    void PrintNow() override;
    void PrintPreview() override;
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;
    // The print command: asks 62879 unless the print-all command cleared the
    // prompt.
    void OnFilePrintCommand();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void InstallCommands();
    void RegisterCommands();
    void UpdateScrollBars();
    void SyncViewport();
    // Carries out what a rule answered.
    void Carry(const FBDViewResponse& response);
    void OpenEdit(const FBDOperandEditRequest& request);
    void FinishEdit(CFBDEdit& edit, const std::string& text, bool cancelled);
    // Commits an open in-place edit before a press, a command or a scroll.
    void CommitOpenEdit();
    Point LogicalPoint(QPoint viewportPoint) const;
    QPoint ScrollOrigin() const;
    void SetCursorResource(int32_t resource);
    void ShowPopupMenu();
    void OnLineComment();
    bool RunPrint(bool preview);

    EditorHost& m_host;
    FBDViewStyle m_style;
    FBDViewHostAdapter m_viewHost;
    CFBDViewController m_controller;
    std::unique_ptr<FBDViewEnvironment> m_environment;
    std::unique_ptr<FBDOperandTipWindow> m_tip;
    CFBDFrame m_frameHooks;
    FBDPrintJob m_printJob;
    ListPrintJob m_listJob;
    CommandMap m_commands;
    CommandRouter* m_router = nullptr;
    CFBDEdit* m_edit = nullptr;
    int32_t m_cursorResource = 0;
    int32_t m_printPrompt = 1;
    bool m_printing = false;
    bool m_grabbing = false;
};

// Registers the FBD view as the editor of FBD programs.
void RegisterFbdEditor();

} // namespace qv
