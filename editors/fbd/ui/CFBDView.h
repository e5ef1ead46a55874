#pragma once
// The FBD editor's view: a scrolling view of the document's active FBD
// program. It installs the element environment (the blocks' fonts, pens and
// text widths), paints the networks and the marks of the mouse operations
// through the back buffer, keeps the diagram's extent from the last layout
// for its scroll sizes, turns Qt's mouse, key and menu input into the
// editor's rules and prints the program through the shell's print commands.
// The main frame shows it in its FBD child frame (RegisterFbdEditor).
#include "core/program/ViewKind.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/fbd/FBDViewPainter.h"
#include "editors/fbd/FBDViewStyle.h"
#include "editors/fbd/ui/CFBDFrame.h"
#include "platform/CommandRouter.h"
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
    static constexpr uint32_t kLineCommentMenu = 33004;
    static constexpr uint32_t kShowComments = 32845;
    static constexpr int32_t kPopupMenu = 245;
    // Messages: the program is locked; status pane texts of the insert mode.
    static constexpr int32_t kLockedText = 62861;
    static constexpr int32_t kOverwriteText = 62768;
    static constexpr int32_t kInsertText = 62769;
    static constexpr int32_t kInsertPane = 5;
    // The in-place edit keeps 14 characters.
    static constexpr int kEditLimit = 14;

    CFBDView(EditorHost& host, QWidget* parent = nullptr);
    ~CFBDView() override;

    // EditorView.
    int32_t Kind() const override { return ViewKind::FBD; }
    void ReleaseProgram() override;
    void OnProgramActivated() override;
    void ClearUndoHistory() override;
    void Refresh() override;
    void ShowCompileError() override;
    void DeselectAll() override;
    void OnSimulatedScan() override { viewport()->update(); }
    void OnSimulationSwitched() override { viewport()->update(); }
    int32_t PlacementTool() const override { return m_marks.toolCode; }
    void SetPlacementTool(int32_t toolCode) override;

    // The document's active FBD program; the program bound at the last
    // paint or press.
    CFBDProgram* GetProgram() const;
    CFBDProgram* Program() const { return m_program; }
    // Binds the document's program, lays it out and sizes the scroll area.
    void AttachProgram();
    // The diagram's extent since the last layout, and the scroll sizes from it.
    void UpdateScrollSizes();
    const FBDExtent& Extent() const { return m_extent; }
    int32_t GetMaxNetworkWidth() const { return m_extent.maxWidth; }
    // Brings the current element (or network) into view and selects it.
    void ScrollToCurrent();
    // The find-all window made one of its hits current.
    void OnShowCursor();

    const FBDViewStyle& Style() const { return m_style; }
    const FBDViewMarks& Marks() const { return m_marks; }
    const CommandMap& Commands() const { return m_commands; }
    // The resource number of the cursor shown (0: the arrow).
    int32_t CursorResource() const { return m_cursorResource; }
    int32_t InsertMode() const { return m_insertMode; }
    CFBDEdit* InPlaceEdit() const { return m_edit; }
    FBDOperandTipWindow& OperandTip() { return *m_tip; }

    // Paints the view as it shows at the scroll origin into a painter of
    // the viewport's size (the offscreen bench and the pictures use it).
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
    void SetPrintPrompt(int32_t value) { m_printPrompt = value; }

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

private:
    void InstallCommands();
    void RegisterCommands();
    void UpdateScrollBars();
    // The viewport point in the view's logical pixels.
    Point LogicalPoint(QPoint viewportPoint) const;
    QPoint ScrollOrigin() const;
    // The visible rectangle in logical pixels.
    Rect VisibleRect() const;
    void SetCursorResource(int32_t resource);
    void ChooseToolCursor();
    bool EditingAllowed() const;
    void OnRightPress();
    void ShowPopupMenu();
    void ShowInsertMode();

    EditorHost& m_host;
    FBDViewStyle m_style;
    std::unique_ptr<FBDViewEnvironment> m_environment;
    std::unique_ptr<FBDOperandTipWindow> m_tip;
    CFBDFrame m_frameHooks;
    CFBDProgram* m_program = nullptr;
    FBDExtent m_extent;
    FBDViewMarks m_marks;
    CommandMap m_commands;
    CommandRouter* m_router = nullptr;
    CFBDEdit* m_edit = nullptr;
    int32_t m_cursorResource = 0;
    bool m_linkRefused = true;
    int32_t m_insertMode = 0;
    int32_t m_printPrompt = 1;
    bool m_printing = false;
};

// Registers the FBD view as the editor of FBD programs.
void RegisterFbdEditor();

} // namespace qv
