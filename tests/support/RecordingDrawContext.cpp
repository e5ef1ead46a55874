/*
 * Turns each drawing call into a line of text and keeps the current drawing state beside it, so a
 * test can compare either. Setters change the state and record themselves; text calls also go
 * through RecordText, which notes the colour and font in force. Measuring records nothing.
 * SaveState and RestoreState move copies of the state on and off a stack.
 */
#include "support/RecordingDrawContext.h"

#include "platform/ByteString.h"
#include "platform/EllipsisText.h"
#include "platform/TextCodec.h"

#include <cstdlib>

namespace qv::test {

namespace {
std::string RectText(const Rect& r) {
    return Format("%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
}
std::string ColourText(Colour c) {
    return Format("#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
}
// Each point brings its own leading space, so callers append the result straight to the call's
// name. An empty list leaves the name alone.
std::string PointsText(const std::vector<Point>& points) {
    std::string out;
    for (const Point& p : points)
        out += Format(" %d,%d", p.x, p.y);
    return out;
}
std::string RegionText(const Region& region) {
    std::string out;
    for (const Rect& r : region.Rects())
        out += " " + RectText(r);
    return out;
}
} // namespace

void RecordingDrawContext::SetPen(const Pen& p) {
    pen = p;
    calls.push_back(Format("pen %d %d %s", int(p.style), p.width, ColourText(p.colour).c_str()));
}

void RecordingDrawContext::SetBrush(const Brush& b) {
    brush = b;
    calls.push_back(b.hollow ? std::string("brush hollow") : "brush " + ColourText(b.colour));
}

void RecordingDrawContext::SetFont(const Font& f) {
    font = f;
    calls.push_back(Format("font %s %d %d", f.face.c_str(), f.height, f.weight));
}

void RecordingDrawContext::SetTextColour(Colour colour) {
    textColour = colour;
    calls.push_back("text colour " + ColourText(colour));
}

void RecordingDrawContext::SetBackgroundColour(Colour colour) {
    backgroundColour = colour;
    calls.push_back("background colour " + ColourText(colour));
}

void RecordingDrawContext::SetBackgroundMode(BackgroundMode mode) {
    backgroundMode = mode;
    calls.push_back(mode == BackgroundMode::Transparent ? "background transparent" : "background opaque");
}

void RecordingDrawContext::DrawLine(Point from, Point to) {
    calls.push_back(Format("line %d,%d-%d,%d", from.x, from.y, to.x, to.y));
}

void RecordingDrawContext::DrawPolyline(const std::vector<Point>& points) {
    calls.push_back("polyline" + PointsText(points));
}

void RecordingDrawContext::DrawRectangle(const Rect& rect) {
    calls.push_back("rectangle " + RectText(rect));
}

void RecordingDrawContext::DrawEllipse(const Rect& rect) {
    calls.push_back("ellipse " + RectText(rect));
}

void RecordingDrawContext::DrawPolygon(const std::vector<Point>& points) {
    calls.push_back("polygon" + PointsText(points));
}

void RecordingDrawContext::FillRect(const Rect& rect, Colour colour) {
    calls.push_back("fill " + RectText(rect) + " " + ColourText(colour));
}

void RecordingDrawContext::FillRegion(const Region& region, Colour colour) {
    calls.push_back("region" + RegionText(region) + " " + ColourText(colour));
}

void RecordingDrawContext::DrawImage(const Image& image, const Rect& dest, const Rect& source,
                                     ImageBlend blend, int32_t opacityPercent) {
    // Images and "image" lines are added together, so the nth image belongs to the nth such line.
    images.push_back(image);
    calls.push_back(Format("image %s from %s %s %d", RectText(dest).c_str(), RectText(source).c_str(),
                           blend == ImageBlend::Copy ? "copy" : "alpha", opacityPercent));
}

// Both lists grow together, so the same index in texts and styledTexts means the same drawn text.
// The style is taken at this moment; later changes of font or colour do not touch it.
void RecordingDrawContext::RecordText(const std::string& text) {
    texts.push_back(text);
    styledTexts.push_back(Format("'%s' %s %d", text.c_str(), ColourText(textColour).c_str(), font.height));
}

void RecordingDrawContext::DrawText(const std::string& text, const Rect& rect, unsigned format) {
    // Recorded as it would show: cut as every context cuts it.
    const std::string shown = (format & TextFormat::EndEllipsis) && (format & TextFormat::SingleLine)
                                  ? EllipsisText(*this, text, rect.Width())
                                  : text;
    RecordText(shown);
    calls.push_back(Format("text '%s' %s %#x", shown.c_str(), RectText(rect).c_str(), format));
}

void RecordingDrawContext::TextOut(Point topLeft, const std::string& text) {
    RecordText(text);
    calls.push_back(Format("textout '%s' %d,%d", text.c_str(), topLeft.x, topLeft.y));
}

TextMetrics RecordingDrawContext::GetTextMetrics() {
    if (!metricsFollowFont) return {kLineHeight, kAscent, kLineHeight - kAscent, kCharWidth};
    // Heights may be negative, so the magnitude counts, and at least 1 keeps every line visible to
    // layout code. A font height of -16 gives height 16, ascent 12, descent 4 and width 8; a
    // height of 0 gives 1, 1, 0 and 1.
    const int32_t height = std::max(1, std::abs(font.height));
    const int32_t ascent = height - height / 4;
    return {height, ascent, height - ascent, std::max(1, height / 2)};
}

Size RecordingDrawContext::GetTextExtent(const std::string& text) {
    const TextMetrics m = GetTextMetrics();
    // A fixed-pitch font: a column for each byte the text takes once
    // written, a double-byte character two.
    return Size{int32_t(EncodedLength(text, SystemCodePage())) * m.averageCharWidth, m.height};
}

void RecordingDrawContext::SetClip(const Region& region) {
    // An empty region still counts as a clip, recorded as a bare "clip"; only ResetClip takes the
    // limit away.
    clip = region;
    calls.push_back("clip" + RegionText(region));
}

void RecordingDrawContext::IntersectClip(const Rect& rect) {
    const Region r(rect);
    // Without a clip the rectangle itself becomes the clip. The line below records the rectangle
    // asked for, not the outcome: with a clip of 0,0-10,10, a call with 5,5-20,20 leaves 5,5-10,10
    // but records "clip to 5,5-20,20".
    clip = clip ? clip->Intersected(r) : r;
    calls.push_back("clip to " + RectText(rect));
}

void RecordingDrawContext::ResetClip() {
    clip.reset();
    calls.push_back("clip reset");
}

void RecordingDrawContext::SetMapMode(MapMode mode) {
    mapMode = mode;
    calls.push_back(mode == MapMode::Pixels ? "map pixels" : "map low metric");
}

void RecordingDrawContext::SaveState() {
    // The values must stand in the order of State's fields. The clip is saved as an optional, so
    // having no clip comes back as well.
    m_saved.push_back({pen, font, textColour, backgroundColour, backgroundMode, mapMode, clip});
    calls.push_back("save");
}

void RecordingDrawContext::RestoreState() {
    calls.push_back("restore");
    // A restore without a save is counted and changes no state, though its "restore" line is
    // already recorded.
    if (m_saved.empty()) {
        ++unbalancedRestores;
        return;
    }
    const State& s = m_saved.back();
    // The fields are assigned directly rather than through the setters, which would add lines for
    // calls the drawing code never made. The entry is popped last because s refers to it.
    pen = s.pen;
    font = s.font;
    textColour = s.textColour;
    backgroundColour = s.backgroundColour;
    backgroundMode = s.backgroundMode;
    mapMode = s.mapMode;
    clip = s.clip;
    m_saved.pop_back();
}

// The prefix is matched as plain text, so "text" also finds "textout" and "text colour" lines;
// "text '" finds those of DrawText alone.
std::vector<std::string> RecordingDrawContext::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : calls)
        if (StartsWith(call, prefix)) out.push_back(call);
    return out;
}

} // namespace qv::test
