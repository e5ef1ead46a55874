#pragma once
// Draws one SFC chart element into its cell rectangle: the boxes of steps
// and block nodes, the bar of a transition, the arrow of a jump, the triangle
// of an end and the line pieces of divergences and convergences, with the
// number label, the step comment, the selection fill and, while monitoring or
// simulating, the filled box of an active step. It knows nothing of the grid: the
// element hands it its rectangle, texts and marks. Every length is scaled by
// the SFC zoom factor with the fraction dropped after the cell's own
// coordinate has been added.
#include "platform/DrawContext.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class SfcLiveValues;

inline constexpr Colour kSfcSelectionColour = 0xFFE3C8;
// An active step's box is filled, as a ladder contact that is on: blue while
// monitoring, green while simulating. The cursor is a blue outline of the
// whole cell, so an active step under it still shows as one.
inline constexpr Colour kSfcActiveStepColour = 0xFF0000;
inline constexpr Colour kSfcSimulatedStepColour = 0x00AA00;
// Bytes of a comment line before it is broken.
inline constexpr size_t kSfcCommentLineBytes = 14;
inline constexpr int32_t kSfcCommentMaxLines = 4;

class CSFCPainter {
public:
    CSFCPainter();

    // Both fonts follow the zoom; the chart view sets them after each change.
    void SetFont(const Font& font) { textFont = font; }
    void SetLabelFont(const Font& font) { labelFont = font; }
    // Both fonts built for the current zoom: labels in "Times New Roman" of
    // 15 z, comments in "Courier New" of 18 z by 6.3 z.
    void ApplyZoomFonts();

    // The figure of a kind (0-4, 9-23); kinds 5-8 and others draw nothing.
    void DrawKind(int32_t kind, DrawContext& dc, const Rect& cell, int32_t questionMark);

    void DrawInitialStep(DrawContext& dc, const Rect& cell, int32_t questionMark);
    void DrawStep(DrawContext& dc, const Rect& cell, int32_t questionMark);
    void DrawTransition(DrawContext& dc, const Rect& cell, int32_t questionMark);
    void DrawJump(DrawContext& dc, const Rect& cell);
    void DrawEnd(DrawContext& dc, const Rect& cell);
    // Kinds 9 to 21.
    void DrawLinePiece(int32_t kind, DrawContext& dc, const Rect& cell);
    // Kinds 22 ("L") and 23 ("B").
    void DrawBlockNode(int32_t kind, DrawContext& dc, const Rect& cell);

    // A one-line text centred vertically on the band; alignment 0 starts it
    // at left, 1 centres it. Clears the label; an empty text writes nothing.
    void DrawLabel(DrawContext& dc, const std::string& text, const Rect& band, int32_t alignment);
    // Up to four lines of 14 bytes (13 when the 14th byte would split a
    // double-byte character), 16 pixels apart at zoom 1, stopping at bottom.
    void DrawComment(DrawContext& dc, const std::string& text, const Rect& area);

    // ---- Fields ----------------------------------------------------------------
    int32_t jumpTargetMark = 0;
    std::string label;
    std::string comment;
    int32_t showComments = 0;
    int32_t selected = 0;
    Pen framePen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
    Brush highlightBrush{false, kSfcSelectionColour};
    Pen highlightPen{PenStyle::Solid, 1, kSfcSelectionColour};
    Font textFont{"Courier New", 15, 400};
    Font labelFont{"Times New Roman", 15, 400};
    // Monitored and simulated values; null shows no step active.
    const SfcLiveValues* live = nullptr;

private:
    // Fills the cell when selected; leaves the frame pen, a hollow brush and,
    // for a selected cell, a transparent background.
    void BeginFigure(DrawContext& dc, const Rect& cell);
    // The fill of the step of that number's box while it is active; none
    // when it is not.
    std::optional<Colour> ActiveStepFill(const std::string& number) const;
    std::string LabelText(int32_t questionMark) const;
    void DrawStepFigure(DrawContext& dc, const Rect& cell, int32_t questionMark, bool initial);
};

// Where a figure lies in a cell at the current zoom.
struct SfcCellFigure {
    int32_t spineX = 0;
    int32_t middleY = 0;
    Rect box; // the step box: (L + 1, T + 1) to (L + 25 z, T + 25 z)
};
SfcCellFigure SfcFigureOf(const Rect& cell);

// The bytes (in memory) of the next comment line of the text from 'from':
// 14 bytes as the text is written in the project's code page, 13 when a
// double-byte character would cross the 14th; the whole rest when it takes
// fewer than 14.
size_t SfcCommentLineLength(const std::string& text, size_t from);
// The bytes the rest of the text from 'from' takes once written.
size_t SfcCommentBytesLeft(const std::string& text, size_t from);

} // namespace qv
