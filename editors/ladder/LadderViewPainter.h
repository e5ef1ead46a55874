#pragma once
// The screen painting of the ladder view, without Qt: the rows of the
// visible range (element rows through CLadderCell::Paint, block and output
// comment rows), the power rails, the vertical links, the cursor frame and
// the step numbers, over any DrawContext. The view hands it the program, the
// visible part of the drawing and what it knows of the main frame; printing
// reuses the row painters.
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderViewGeometry.h"
#include "editors/ladder/LadderZoom.h"
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>

namespace qv {

class DeviceCommentSource;
class LadderCellPainter;

// What a paint needs from outside the program.
struct LadderPaintInput {
    // False while a protected program is locked: only lockedMessage shows,
    // in red, from the middle of the client area.
    bool editingAllowed = true;
    std::string lockedMessage;
    // The visible part of the drawing, in drawing coordinates.
    Rect visible;
    // Client size, for the scrollable size.
    Size client;
    // Step numbers show for project files of format version 2 and later.
    int32_t formatVersion = 2;
    const DeviceCommentSource* deviceComments = nullptr;
    const DeviceCommentSource* specialNotes = nullptr;
    // A pending cursor of the program is applied only while nothing is
    // selected.
    bool selectionEmpty = true;
};

// The colours of the view.
inline constexpr Colour kLadderEditedRowColour = Rgb(200, 200, 200);
inline constexpr Colour kLadderMarkedRowColour = Rgb(255, 255, 112);
inline constexpr Colour kLadderLockedColour = Rgb(255, 0, 0);
inline constexpr Colour kLadderCursorColour = Rgb(255, 0, 0);

class LadderViewPainter {
public:
    explicit LadderViewPainter(LadderCellPainter& cellPainter) : m_cellPainter(cellPainter) {}

    // Paints the view (see the file comment). Widens the program's short
    // rows, lays its rows out and may apply its pending cursor; returns true
    // when the pending cursor was applied (the caller scrolls to it and
    // paints again).
    bool Paint(DrawContext& dc, CLadderProgram* program, const LadderPaintInput& input, double zoom);

    // Lines of cells added in front of the output of every element row
    // narrower than the widest one, so that all outputs end in one column.
    static void WidenShortRows(CLadderProgram& program);

    // The row painters, for the program last prepared by Paint or Prepare.
    void DrawElementRow(DrawContext& dc, const CLadderProgram& program, const CLadderRow& row);
    void DrawCommentRow(DrawContext& dc, const CLadderProgram& program, const CLadderRow& row);
    // An output comment ends endGap units before the end of its coil's row:
    // 2 on screen, more on paper, where the right rail is drawn wider.
    void DrawOutputCommentRow(DrawContext& dc, const CLadderProgram& program, const CLadderRow& row,
                              int32_t endGap = 2);
    void DrawVerticalLinks(DrawContext& dc, const CLadderProgram& program, const CLadderRow& row);
    void DrawPowerRails(DrawContext& dc, int32_t cellWidth);
    void DrawScreenStepNumbers(DrawContext& dc, const CLadderProgram& program);
    // The red outline of the cursor; for a comparison contact or box the
    // program's cursor column moves to the element's head.
    void DrawCursorFrame(DrawContext& dc, CLadderProgram& program, LadderRowKind rowKind, int32_t row,
                         int32_t column);

    // Binds the metrics and the used width of the program without painting
    // (monitor collection, go to, printing); false when no row has cells.
    bool Prepare(CLadderProgram& program, double zoom);

    const LadderViewGeometry& Geometry() const { return m_geometry; }
    LadderViewGeometry& Geometry() { return m_geometry; }
    int32_t LastUsedColumn() const { return m_lastUsedColumn; }
    int32_t RowSlots() const { return m_rowSlots; }
    Size DocumentSize() const { return m_documentSize; }
    // The first and last row painted by the last Paint (-1 when none).
    int32_t FirstPaintedRow() const { return m_firstPainted; }
    int32_t LastPaintedRow() const { return m_lastPainted; }
    // Font weight of comment texts: 700 while printing, which draws them black.
    int32_t commentWeight = 400;
    const DeviceCommentSource* deviceComments = nullptr;
    const DeviceCommentSource* specialNotes = nullptr;

private:
    Font CellFont() const;
    int32_t RightEdge(int32_t columns) const;
    void FillBackground(DrawContext& dc, const Rect& rect, Colour colour);

    LadderCellPainter& m_cellPainter;
    // Bound at every paint from the shared zoom and the program.
    void Bind(const CLadderProgram& program, double zoom);
    // The scroll sizes for the client area, kept when the program has no used column.
    void UpdateDocumentSize(CLadderProgram& program, Size client);
    void UpdateDocumentSize(CLadderProgram& program, Size client, int32_t usedColumns);
    // The program's widest used column, its shorter rows widened to it.
    // Measured again only when a row of any program took a new version, the
    // program noted a bulk change or the row count changed since the last
    // measure: a paint that follows no edit does not walk every row.
    int32_t WidenedUsedColumns(CLadderProgram& program);
    struct WidthStamp {
        const CLadderProgram* program = nullptr;
        uint64_t rowVersion = 0;
        uint64_t bulkChanges = 0;
        size_t rows = 0;
        bool operator==(const WidthStamp&) const = default;
    };
    static WidthStamp StampOf(const CLadderProgram& program);
    WidthStamp m_widthStamp;
    int32_t m_widthStampColumns = -3;
    LadderViewGeometry m_geometry;
    LadderMetrics m_metrics;
    double m_zoom = 1.0;
    int32_t m_lastUsedColumn = 9;
    int32_t m_rowSlots = 8000;
    Size m_documentSize;
    int32_t m_firstPainted = -1;
    int32_t m_lastPainted = -1;
};

} // namespace qv
