#pragma once
// The drawing surface logic paints on: pens, brushes, fonts, lines,
// rectangles, ellipses, polygons, regions, images, text in a rectangle or at a
// point, text extents and metrics, clipping and a stack of saved drawing
// states. Coordinates are device pixels, or tenths of a millimetre with y
// growing upwards in the metric mode printed pages use. The GUI implements it
// over its painter (screen, image or printer); tests use a recording
// implementation with fixed text metrics.
#include "platform/CodePage.h"
#include "platform/DrawGeometry.h"
#include "platform/Image.h"
#include "platform/Region.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The numeric values of the first four are stored and recorded; new styles
// come after them.
enum class PenStyle { Solid, Dash, Dot, None, DashDot, DashDotDot };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    Colour colour = Rgb(0, 0, 0);
    bool operator==(const Pen&) const = default;
};

struct Brush {
    bool hollow = false; // a hollow brush fills nothing
    Colour colour = Rgb(255, 255, 255);
    bool operator==(const Brush&) const = default;
};

struct Font {
    // Family name. Faces of the platform the
    // programs were written for ("宋体", "Courier New", "Verdana" ...) are
    // mapped to installed families by the GUI.
    std::string face;
    // Above 0 the cell height (ascent plus descent), below 0 the character
    // height (cell height less the internal leading), as the platform's
    // font heights; in the context's units.
    int32_t height = 12;
    int32_t weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    // Average character width; 0 keeps the face's own proportions.
    int32_t width = 0;
    bool operator==(const Font&) const = default;
};

// What the current font measures, in the context's units.
struct TextMetrics {
    int32_t height = 0;  // ascent plus descent
    int32_t ascent = 0;  // above the base line
    int32_t descent = 0; // below the base line
    int32_t averageCharWidth = 0;
    bool operator==(const TextMetrics&) const = default;
};

enum class BackgroundMode { Transparent, Opaque };

// Units of the coordinates: device pixels with y downwards, or tenths of a
// millimetre with y upwards (page content lies at negative y below the top
// of the printable area), as printed pages are laid out.
enum class MapMode { Pixels, LowMetric };

// How an image's pixels meet what is already drawn.
enum class ImageBlend {
    Copy,         // every pixel replaces the one below; the alpha byte is ignored
    AlphaChannel, // each pixel is laid over by its alpha byte (0 clear, 255 solid)
};

// Flags of DrawText, with the platform's values.
namespace TextFormat {
enum : unsigned {
    Left = 0x0,
    Top = 0x0,
    Center = 0x1,
    Right = 0x2,
    VCenter = 0x4,
    Bottom = 0x8,
    WordBreak = 0x10,
    SingleLine = 0x20,
    NoClip = 0x100,
    NoPrefix = 0x800, // '&' is drawn as it is, not as an underline mark
    // A single line too long for the rectangle is cut to whole characters
    // ending in "...", as EllipsisText cuts it.
    EndEllipsis = 0x8000,
};
} // namespace TextFormat

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // The pen outlines lines, rectangles and polygons, the brush fills them,
    // the font, text colour, background colour and background mode apply to
    // text (an opaque background fills the text's cells).
    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    virtual void SetBackgroundColour(Colour colour) = 0;
    virtual void SetBackgroundMode(BackgroundMode mode) = 0;

    // A line from one point to the other, the end point not drawn.
    virtual void DrawLine(Point from, Point to) = 0;
    // Connected lines through the points, the last point not drawn.
    virtual void DrawPolyline(const std::vector<Point>& points) = 0;
    // A rectangle outlined with the pen and filled with the brush.
    virtual void DrawRectangle(const Rect& rect) = 0;
    // The ellipse inscribed in the rectangle (a circle in a square), outlined
    // with the pen and filled with the brush.
    virtual void DrawEllipse(const Rect& rect) = 0;
    // The closed polygon, outlined with the pen and filled with the brush by
    // the alternate (even-odd) rule.
    virtual void DrawPolygon(const std::vector<Point>& points) = 0;
    // A rectangle filled with one colour, without outline.
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // The pixels of a region filled with one colour.
    virtual void FillRegion(const Region& region, Colour colour) = 0;

    // The source rectangle of the image drawn into the destination rectangle
    // (stretched when their sizes differ), blended as asked and then laid over
    // what is below with the opacity (100 solid, 0 nothing).
    virtual void DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend blend,
                           int32_t opacityPercent) = 0;

    // Text laid out in the rectangle by TextFormat flags;
    // without SingleLine, CR LF starts a new line.
    virtual void DrawText(const std::string& text, const Rect& rect, unsigned format) = 0;
    // Text on one line with its top-left corner at the
    // point; not clipped, no prefix processing.
    virtual void TextOut(Point topLeft, const std::string& text) = 0;
    // The size the text takes in the current font.
    virtual Size GetTextExtent(const std::string& text) = 0;
    virtual TextMetrics GetTextMetrics() = 0;
    // Pixels per inch of the device (screens 96, printers their resolution).
    virtual Size GetLogicalDpi() = 0;

    // Drawing is limited to the clip: the whole surface until set. The clip
    // is given in the units current when it is set.
    virtual void SetClip(const Region& region) = 0;
    virtual void IntersectClip(const Rect& rect) = 0;
    virtual void ResetClip() = 0;

    // Selects the units of all later coordinates, sizes, pen widths and
    // font heights.
    virtual void SetMapMode(MapMode mode) = 0;

    // Pushes the current pen, font, text and background colours, background
    // mode, clip and map mode; the matching RestoreState makes them current
    // again. Calls nest. The brush is not part of the saved state.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    // The whole image at a point, copied or blended by its alpha channel.
    void DrawImage(const Image& image, Point at, ImageBlend blend = ImageBlend::Copy) {
        DrawImage(image, {at.x, at.y, at.x + image.Width(), at.y + image.Height()}, image.Bounds(), blend,
                  100);
    }
};

// Saves the drawing state for the lifetime of a scope.
class SavedDrawState {
public:
    explicit SavedDrawState(DrawContext& dc) : m_dc(dc) { m_dc.SaveState(); }
    ~SavedDrawState() { m_dc.RestoreState(); }
    SavedDrawState(const SavedDrawState&) = delete;
    SavedDrawState& operator=(const SavedDrawState&) = delete;

private:
    DrawContext& m_dc;
};

} // namespace qv
