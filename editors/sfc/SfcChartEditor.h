#pragma once
// The chart view's rules without the window: the cursor and mouse cells, the
// drag selection, the tool flags, the element tools and the keys, the commit
// of the cursor element's ladder block before the cursor leaves it, and the
// editing commands (rows, columns, delete, cut, copy, paste, check). The
// chart comes from the program each time, since undo replaces it. Messages,
// the block pane, snapshots and repainting go through the host.
#include "editors/sfc/SfcChartDrawing.h"
#include "editors/sfc/SfcChartLayout.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CSFCChart;
class CSFCElement;
class CSFCProgram;
class SfcChartViewHost;

// Tool codes of the element tools (the chart's placing codes).
namespace SfcTool {
enum : int32_t {
    InitialStep = 0,
    Step = 1,
    Transition = 2,
    Jump = 3,
    End = 4,
    SelectionDivergence = 5,
    SelectionConvergence = 6,
    ParallelDivergence = 7,
    ParallelConvergence = 8,
    VerticalLine = 9,
};
}

// Keys the view passes on.
enum class SfcKey { Left, Up, Right, Down, F5, F6, F7, F8, F9, F10, Delete };

// The keyboard cursor stays within these rows and columns.
inline constexpr int32_t kSfcCursorRowLimit = 100;
inline constexpr int32_t kSfcCursorColumnLimit = 10;

// SFC error codes the view reports.
namespace SfcViewError {
enum : int32_t { DeleteRefused = 0, BlockDoesNotCompile = 1, NoDialogHere = 6, PasteRefused = 11 };
}

// Messages of the editing commands.
namespace SfcMessage {
enum : int32_t {
    CannotDeleteElement = 61578,
    DeleteFailed = 61579,
    CannotDeleteFirstColumn = 61631,
    CannotInsertRow = 61632,
    CannotInsertColumn = 61634,
    ProjectTooLarge = 61590,
};
}

class SfcChartEditor {
public:
    explicit SfcChartEditor(SfcChartViewHost& host);
    ~SfcChartEditor();
    SfcChartEditor(const SfcChartEditor&) = delete;
    SfcChartEditor& operator=(const SfcChartEditor&) = delete;

    // The program whose master chart is edited; null detaches.
    void SetProgram(CSFCProgram* program);
    CSFCProgram* Program() const { return m_program; }
    CSFCChart* Chart() const;
    // Takes the cursor from the chart (after opening, undo and redo),
    // recomputes the tools and tells the frame.
    void Reinitialise();

    // ---- Cursor ----------------------------------------------------------------
    // Moves the cursor without committing; asks for a scroll to it.
    void SetCursorCell(int32_t row, int32_t column);
    // The keyboard move: commits the cursor block first (refused with error
    // 1), then stays within rows 1-100 and columns 1-10.
    void MoveCursor(int32_t row, int32_t column);
    // 1 when the cursor may leave its element: the ladder block of a step,
    // transition or ladder node compiles (a transition's gets TRAN).
    int32_t CommitCursorBlock();
    void ClearCursorHighlight();
    // Tells the frame which block to show; refreshes the monitor.
    void NotifyFrame();
    void UpdateToolFlags();
    // Whether a tool's command is enabled (never while monitoring or
    // simulating).
    bool ToolEnabled(int32_t toolCode) const;
    // The chart may be changed: shown, and neither monitored nor simulated.
    // The cursor moves in any case, so that each block can be watched.
    bool Editable() const;

    // ---- Mouse -----------------------------------------------------------------
    // Points in chart pixels, with the layout the view drew with.
    void LeftPress(const SfcChartLayout& layout, Point point);
    void MouseMove(const SfcChartLayout& layout, Point point);
    void LeftRelease() { buttonDown = 0; }
    // False when the press is refused (block commit) or in the margins; the
    // mouse cell is set otherwise, the cursor moves to a cell that was hit
    // and the view shows its menu.
    bool RightPress(const SfcChartLayout& layout, Point point, Point windowPoint);
    void DoubleClick();
    void BuildSelection();
    void ClearSelection();

    // ---- Tools and keys ----------------------------------------------------------
    void RunTool(int32_t toolCode);
    // Places at the cursor; 1 when placed. Refusals report error r + 2.
    int32_t InsertElement(int32_t toolCode, const std::string& number, const std::string& comment);
    // The dialog's OK: 1 when placed (the dialog then closes).
    int32_t ApplyElementDialog(int32_t kind, const std::string& number, const std::string& name);
    void Key(SfcKey key);

    // ---- Editing commands ----------------------------------------------------------
    // Rows and columns of the cursor cell.
    void InsertRow();
    void DeleteRow();
    void InsertColumn();
    void DeleteColumn();
    void DeleteCursorElement();
    void DeleteSelection();
    void Copy();
    void Cut();
    void Paste();
    bool CanPaste() const;
    // Runs the chart check; on a failure moves the cursor to it and returns
    // the error slot's code (-1 when it passed).
    int32_t CheckChart();
    void ClearClipboard();

    // ---- State -------------------------------------------------------------------------
    int32_t cursorRow = 1;
    int32_t cursorColumn = 1;
    int32_t cursorHasElement = 0;
    CSFCElement* cursorElement = nullptr;
    int32_t mouseRow = -1;
    int32_t mouseColumn = -1;
    int32_t dragging = 0;
    int32_t buttonDown = 0;
    int32_t anchorRow = 0, anchorColumn = 0, endRow = 0, endColumn = 0;
    std::vector<SFCSelectionEntry> selection;
    // Copies owned by the editor until a paste hands them to the chart.
    std::vector<SFCSelectionEntry> clipboard;
    int32_t clipboardRows = 0;
    int32_t clipboardColumns = 0;
    // initial step, step, jump, end, transition, selection divergence,
    // selection convergence, parallel divergence, parallel convergence
    std::array<int32_t, 9> toolFlags{};
    int32_t scrollRequest = 0;
    int32_t showComments = 0;

private:
    void TakeCursorElement();
    // Puts the cursor frame on a cell and shows it there.
    void MoveCursorTo(int32_t row, int32_t column);
    // Drops selection entries whose element is gone from the chart.
    void DropStaleSelection();
    SfcChartViewHost& m_host;
    CSFCProgram* m_program = nullptr;
};

// The index in the tool flags of a tool code; -1 for the vertical line.
int32_t SfcToolFlagIndex(int32_t toolCode);

} // namespace qv
