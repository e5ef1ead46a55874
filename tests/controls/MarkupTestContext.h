/*
 * Setters keep the current pen, font, colours and background mode, and each drawing call combines
 * its arguments with that state into one string in calls, so tests can compare plain text. Text
 * and image output is also kept in structured form, in texts and images, for checks of positions
 * and pixels. Measuring depends on nothing but the current font, so the font must be set before
 * text is measured. Clipping, brushes and map modes have no effect on what is recorded.
 */
#pragma once
// A drawing context for the mark-up renderer's tests: it records what is
// drawn as lines of text and measures text with fixed metrics that follow
// the font's height h: every character h / 2 wide, ascent h - h / 4, descent
// h / 4, 96 dots per inch.
#include "controls/markup/MarkupText.h"
#include "platform/ByteString.h"
#include "platform/DrawContext.h"

#include <string>
#include <vector>

namespace qv::test {

class MarkupTestContext : public DrawContext {
public:
    // Font heights may be negative by platform convention; the sign is dropped so that -16 and 16
    // measure alike.
    static int32_t Height(const Font& f) { return f.height < 0 ? -f.height : f.height; }

    void SetPen(const Pen& p) override { pen = p; }
    void SetBrush(const Brush&) override {}
    void SetFont(const Font& f) override { font = f; }
    void SetTextColour(Colour c) override { textColour = c; }
    void SetBackgroundColour(Colour c) override { backgroundColour = c; }
    void SetBackgroundMode(BackgroundMode m) override { backgroundMode = m; }
    void DrawLine(Point a, Point b) override {
        calls.push_back(
            Format("line %d,%d-%d,%d w%d %s", a.x, a.y, b.x, b.y, pen.width, Hex(pen.colour).c_str()));
    }
    // Records the pen's colour but not its width, unlike DrawLine.
    void DrawPolyline(const std::vector<Point>& points) override {
        std::string s = "polyline";
        for (const Point& p : points)
            s += Format(" %d,%d", p.x, p.y);
        calls.push_back(s + " " + Hex(pen.colour));
    }
    void DrawRectangle(const Rect& r) override { calls.push_back("rectangle " + RectText(r)); }
    void DrawEllipse(const Rect& r) override { calls.push_back("ellipse " + RectText(r)); }
    void DrawPolygon(const std::vector<Point>&) override { calls.push_back("polygon"); }
    void FillRect(const Rect& r, Colour c) override { calls.push_back("fill " + RectText(r) + " " + Hex(c)); }
    // Only the bounds are kept, so two regions of different shape with equal bounds give the same
    // line.
    void FillRegion(const Region& region, Colour c) override {
        calls.push_back("fill region " + RectText(region.Bounds()) + " " + Hex(c));
    }
    void DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend,
                   int32_t opacity) override {
        calls.push_back(Format("image %dx%d %s from %s %d", image.Width(), image.Height(),
                               RectText(dest).c_str(), RectText(source).c_str(), opacity));
        // The copy holds just the source rectangle, so pixel 0,0 of the record is the source's top
        // left corner wherever that lay in the image.
        images.push_back(CopyImageRect(image, source));
    }
    void DrawText(const std::string& text, const Rect& r, unsigned) override {
        calls.push_back("drawtext '" + text + "' " + RectText(r));
    }
    void TextOut(Point at, const std::string& text) override {
        // Font, colour and mode are captured at the time of the call, so later setters do not
        // alter the record. The line in calls has only the text and its position.
        texts.push_back(Text{text, at, font, textColour, backgroundMode == BackgroundMode::Opaque});
        calls.push_back(Format("text '%s' %d,%d", text.c_str(), at.x, at.y));
    }
    Size GetTextExtent(const std::string& text) override {
        // Counts characters, not UTF-8 bytes, so a Chinese character is as wide as a letter. The
        // halving drops the remainder: at height 13 each character is 6 wide.
        return {int32_t(Utf8CharCount(text)) * (Height(font) / 2), Height(font)};
    }
    TextMetrics GetTextMetrics() override {
        const int32_t h = Height(font);
        // Ascent is what the descent leaves over, so the two always add up to h: 16 gives 12 and
        // 4, 13 gives 10 and 3.
        return {h, h - h / 4, h / 4, h / 2};
    }
    Size GetLogicalDpi() override { return {96, 96}; }
    void SetClip(const Region&) override {}
    void IntersectClip(const Rect&) override {}
    void ResetClip() override {}
    void SetMapMode(MapMode) override {}
    // The pen is not part of the saved state, so one set after SaveState stays in force after
    // RestoreState.
    void SaveState() override { saved.push_back({font, textColour, backgroundColour, backgroundMode}); }
    void RestoreState() override {
        // A restore without a matching save changes nothing.
        if (saved.empty()) return;
        font = saved.back().font;
        textColour = saved.back().textColour;
        backgroundColour = saved.back().backgroundColour;
        backgroundMode = saved.back().backgroundMode;
        saved.pop_back();
    }

    struct Text {
        std::string text;
        Point at;
        Font font;
        Colour colour;
        bool opaque;
    };
    struct State {
        Font font;
        Colour textColour;
        Colour backgroundColour;
        BackgroundMode backgroundMode;
    };

    // The recorded calls that start with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> out;
        // Matching at the start keeps "line" from finding "polyline", but "fill" does find "fill
        // region" as well. Hits stay in drawing order.
        for (const std::string& c : calls)
            if (StartsWith(c, prefix)) out.push_back(c);
        return out;
    }
    // Empties the records but leaves the font, pen, colours and saved states, so a test can
    // measure, clear, and then see only what drawing produced.
    void Clear() {
        calls.clear();
        texts.clear();
        images.clear();
    }

    static std::string RectText(const Rect& r) {
        return Format("%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
    }
    // Red comes first whatever the byte order inside Colour, so these strings read like the
    // colours in the mark-up.
    static std::string Hex(Colour c) { return Format("#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c)); }

    Pen pen;
    Font font{"Default", 16};
    Colour textColour = 0;
    Colour backgroundColour = Rgb(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Transparent;
    std::vector<State> saved;
    std::vector<std::string> calls;
    std::vector<Text> texts;
    // The part of each drawn image that was drawn.
    std::vector<Image> images;
};

} // namespace qv::test
