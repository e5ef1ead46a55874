#pragma once
// A DrawContext that records every call as a line of text and measures text
// with fixed metrics: every byte of a text once written in the project's
// code page (a double-byte character two) 8 pixels wide, every line 16
// pixels high (ascent 13, descent 3). With metricsFollowFont set, the metrics follow the
// font instead: a line is the font's height (its magnitude), the ascent three
// quarters of it, every byte half of it wide, so runs in different fonts
// measure differently. Saved states are kept on a stack, so a restore puts
// the recorded current pen, font, colours, background mode, clip and map mode
// back. A single line drawn with the end-ellipsis flag is recorded as it
// shows, cut to its width.
#include "platform/DrawContext.h"

#include <optional>
#include <string>
#include <vector>

namespace qv::test {

class RecordingDrawContext : public DrawContext {
public:
    static constexpr int32_t kCharWidth = 8;
    static constexpr int32_t kLineHeight = 16;
    static constexpr int32_t kAscent = 13;

    using DrawContext::DrawImage;

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void SetFont(const Font& font) override;
    void SetTextColour(Colour colour) override;
    void SetBackgroundColour(Colour colour) override;
    void SetBackgroundMode(BackgroundMode mode) override;
    void DrawLine(Point from, Point to) override;
    void DrawPolyline(const std::vector<Point>& points) override;
    void DrawRectangle(const Rect& rect) override;
    void DrawEllipse(const Rect& rect) override;
    void DrawPolygon(const std::vector<Point>& points) override;
    void FillRect(const Rect& rect, Colour colour) override;
    void FillRegion(const Region& region, Colour colour) override;
    void DrawImage(const Image& image, const Rect& dest, const Rect& source, ImageBlend blend,
                   int32_t opacityPercent) override;
    void DrawText(const std::string& text, const Rect& rect, unsigned format) override;
    void TextOut(Point topLeft, const std::string& text) override;
    Size GetTextExtent(const std::string& text) override;
    TextMetrics GetTextMetrics() override;
    Size GetLogicalDpi() override { return {96, 96}; }
    void SetClip(const Region& region) override;
    void IntersectClip(const Rect& rect) override;
    void ResetClip() override;
    void SetMapMode(MapMode mode) override;
    void SaveState() override;
    void RestoreState() override;

    // The recorded calls, such as "line 0,29-73,29", "fill 0,0-74,59 #c8e3ff",
    // "ellipse 22,26-29,33", "polygon 0,0 9,0 4,6", "region 0,0-4,1 1,1-3,2
    // #ff0000", "image 0,0-8,8 from 0,0-8,8 alpha 50", "textout 'AB' 3,4",
    // "clip 0,0-10,10", "save" or "restore".
    std::vector<std::string> calls;
    // The drawn texts alone, in order (DrawText and TextOut).
    std::vector<std::string> texts;
    // Copies of the images drawn, in order.
    std::vector<Image> images;
    Pen pen;
    Brush brush;
    Font font;
    Colour textColour = Rgb(0, 0, 0);
    Colour backgroundColour = Rgb(255, 255, 255);
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    MapMode mapMode = MapMode::Pixels;
    // The clip in force; none while drawing is not limited.
    std::optional<Region> clip;
    // Each drawn text with the text colour and font height it was drawn in,
    // such as "'X000' #ff0000 16".
    std::vector<std::string> styledTexts;
    // Metrics from the font rather than fixed (see above).
    bool metricsFollowFont = false;

    // Depth of the saved-state stack (0 when every save was restored).
    size_t SavedDepth() const { return m_saved.size(); }
    // Restores without a matching save.
    int32_t unbalancedRestores = 0;

    // Recorded calls that start with the prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

private:
    struct State {
        Pen pen;
        Font font;
        Colour textColour;
        Colour backgroundColour;
        BackgroundMode backgroundMode;
        MapMode mapMode;
        std::optional<Region> clip;
    };
    void RecordText(const std::string& text);
    std::vector<State> m_saved;
};

} // namespace qv::test
