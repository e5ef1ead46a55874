#pragma once
// The ladder editor's view: a scrolling view of the document's active ladder
// program, which it asks the document for at every paint, monitor
// collection and cursor scroll, so a program switch needs only a redraw.
// Painting goes through LadderViewPainter over a QtDrawContext on the
// viewport; go to and jump to error move the program's cursor. The main
// frame shows it in its ladder child frame (RegisterLadderEditor).
#include "app/EditorView.h"
#include "core/ladder/LadderCellPainter.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderViewPainter.h"
#include "editors/ladder/LadderVisibleCells.h"
#include "editors/ladder/MonitorValueLists.h"
#include "platform/CommandRouter.h"

#include <QAbstractScrollArea>

#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace qv {

class MainFrame;

class CLadderView : public QAbstractScrollArea, public EditorView {
    Q_OBJECT
public:
    static constexpr uint32_t kGotoCommand = 32802;
    static constexpr uint32_t kZoomInCommand = 32980;
    static constexpr uint32_t kZoomOutCommand = 32981;

    CLadderView(MainFrame& frame, QWidget* parent = nullptr);
    ~CLadderView() override;

    // EditorView.
    int32_t Kind() const override { return ViewKind::Ladder; }
    void OnProgramActivated() override;
    void Refresh() override;
    void GotoStep(int32_t step) override;
    void ShowCompileError() override;
    void RefreshMonitorValues() override;

    // The document's active ladder program (null when the current program
    // is no ladder program and no SFC program with a ladder block); the
    // program as bound at the last paint.
    CLadderProgram* GetCurrentProgram() const;
    CLadderProgram* GetProgram() const { return m_program; }

    // Command 32802: asks for a step and goes to its network.
    void OnGoto();
    // Moves the cursor to the place of statement n of the compiled program.
    void GotoError(int32_t statementIndex);
    // A new list of monitored or simulated values (the sender keeps its list).
    void OnMonitorValues(const std::vector<MonitorValueRecord>& values);
    const MonitorValueLists& MonitorValues() const { return m_monitorValues; }
    const MonitorValueLists* MonitorLists() const override { return &m_monitorValues; }
    // Hands every cell of the visible rows to the sink (the SFC frame's
    // watch lists for a ladder block).
    void CollectVisibleDevices(const VisibleCellSink& sink);
    // Receives the statement texts of the visible cells at each monitor
    // refresh (the monitor engine's watch list).
    void SetWatchListSink(std::function<void(std::vector<std::string>)> sink) {
        m_watchSink = std::move(sink);
    }
    // Scrolls so that the program's cursor cell shows.
    void EnsureCursorVisible();
    // Paints now, outside the paint event.
    void DrawViewNow();
    // The keys the view takes before the menus (Ctrl+F4, Ctrl+F6, Ctrl or
    // Shift+F5, F10) go to this handler as Windows key codes.
    void SetKeyHandler(std::function<void(int32_t key)> handler) { m_keyHandler = std::move(handler); }

    // The view's commands (go to, the editing commands' states), installed
    // in the main window's router while the view is shown or focused.
    const CommandMap& Commands() const { return m_commands; }

    // Paints the part of the drawing at scroll position 'origin' with the
    // viewport's size onto any painter (the paint event and offscreen images).
    void PaintInto(QPainter& painter, QPoint origin, QSize size);
    // The painter's geometry of the last paint.
    const LadderViewPainter& Painter() const { return m_painter; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // Moves the cursor to the place and shows it.
    void MoveCursorTo(int32_t row, int32_t column, LadderRowKind kind, bool drawNow);
    void UpdateScrollBars();
    double Zoom() const;
    bool HandlePreTranslatedKey(QKeyEvent& key);
    void InstallCommands();

    MainFrame& m_frame;
    CLadderCellPainter m_cellPainter;
    LadderViewPainter m_painter{m_cellPainter};
    MonitorValueLists m_monitorValues;
    CLadderProgram* m_program = nullptr;
    CommandMap m_commands;
    std::function<void(std::vector<std::string>)> m_watchSink;
    std::function<void(int32_t)> m_keyHandler;
    // The main window's router while the view's commands are installed in it.
    CommandRouter* m_router = nullptr;
};

// Makes the ladder view the main frame's editor of ladder programs; the
// application calls it once at start-up.
void RegisterLadderEditor();

} // namespace qv
