#pragma once
// The drawing surface logic paints on: pens, brushes, fonts, lines,
// rectangles, ellipses, text in a rectangle and text extents, in device
// pixels, with a stack of saved drawing states. The
// GUI implements it over its painter (screen, image or printer); tests use a
// recording implementation with fixed text metrics.
#include <cstdint>
#include <string>

namespace qv {

// A colour as 0x00BBGGRR, the layout of the platform's colour values.
using Colour = uint32_t;
constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Colour(red) | (Colour(green) << 8) | (Colour(blue) << 16);
}
constexpr uint8_t RedOf(Colour c) {
    return uint8_t(c & 0xFF);
}
constexpr uint8_t GreenOf(Colour c) {
    return uint8_t((c >> 8) & 0xFF);
}
constexpr uint8_t BlueOf(Colour c) {
    return uint8_t((c >> 16) & 0xFF);
}

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const Size&) const = default;
};

// Right and bottom are exclusive, as in the platform's rectangles.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    // Left and top edges belong to the rectangle, right and bottom do not.
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool operator==(const Rect&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, None };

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
    std::string face;     // family name
    int32_t height = 12;  // cell height (ascent plus descent) in pixels
    int32_t weight = 400; // 400 normal, 700 bold
    bool italic = false;
    bool operator==(const Font&) const = default;
};

enum class BackgroundMode { Transparent, Opaque };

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
};
} // namespace TextFormat

class DrawContext {
public:
    virtual ~DrawContext() = default;

    // The pen outlines lines and rectangles, the brush fills rectangles, the
    // font, text colour and background mode apply to text.
    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetFont(const Font& font) = 0;
    virtual void SetTextColour(Colour colour) = 0;
    virtual void SetBackgroundMode(BackgroundMode mode) = 0;

    // A line from one point to the other, the end point not drawn.
    virtual void DrawLine(Point from, Point to) = 0;
    // A rectangle outlined with the pen and filled with the brush.
    virtual void DrawRectangle(const Rect& rect) = 0;
    // The ellipse inscribed in the rectangle (a circle in a square), outlined
    // with the pen and filled with the brush.
    virtual void DrawEllipse(const Rect& rect) = 0;
    // A rectangle filled with one colour, without outline.
    virtual void FillRect(const Rect& rect, Colour colour) = 0;
    // Text (system code page) laid out in the rectangle by TextFormat flags;
    // without SingleLine, CR LF starts a new line.
    virtual void DrawText(const std::string& text, const Rect& rect, unsigned format) = 0;
    // The size the text takes in the current font.
    virtual Size GetTextExtent(const std::string& text) = 0;

    // Pushes the current pen, font, text colour and background mode; the
    // matching RestoreState makes them current again. Calls nest.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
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
