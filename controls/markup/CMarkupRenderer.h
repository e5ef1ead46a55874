#pragma once
// Draws a text written in a small HTML-like mark-up: runs of text in changing
// fonts, colours and alignments, line breaks, tabs and rules, tables with
// borders and background fills, images and animated image strips, and
// hyperlinks that restyle themselves under the mouse and open an address when
// clicked. A style sheet gives the default look of the selector tags and of
// hyperlinks.
//
// Two passes read the same text: MeasureText lays it out without drawing,
// returns the size it needs and records, line by line and table by table,
// what the draw pass needs to align, justify and size; DrawMeasuredText lays
// it out again into a rectangle and draws it. Between and after the passes
// the renderer answers cursor, click and animation events.
//
// Texts are their characters (UTF-8), so entities give their characters
// whether a code page holds them or not.
#include "controls/CDrawManager.h"
#include "controls/markup/MarkupColourTable.h"
#include "controls/markup/MarkupRecords.h"
#include "controls/markup/MarkupStyle.h"
#include "controls/markup/MarkupStyleSheet.h"
#include "controls/markup/MarkupValues.h"
#include "platform/DrawContext.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct MarkupTagInfo;
struct MarkupTagText;

// The renderer's settings, fixed at construction.
struct MarkupSettings {
    bool coloursEnabled = true; // false: every colour is the disabled colour, images in one colour
    bool lineBreakMode = true;  // line feeds and tabs of the text break lines and tab
    int32_t tabSize = 32;
    int32_t maxWidth = 0; // above 0 text and images wrap at this width
    int32_t shadowOffsetX = 4;
    int32_t shadowOffsetY = 4;
    int32_t shadowDarkness = 50; // percent, at most 100
    bool softShadow = true;
    int32_t shadowDepthX = 7;
    int32_t shadowDepthY = 7;
};

class CMarkupRenderer : private MarkupUnits {
public:
    explicit CMarkupRenderer(const MarkupSettings& settings = {},
                             const SystemColours& systemColours = DefaultSystemColours());
    virtual ~CMarkupRenderer();
    CMarkupRenderer(const CMarkupRenderer&) = delete;
    CMarkupRenderer& operator=(const CMarkupRenderer&) = delete;

    // Prepares the text and lays it out without drawing; the size the draw pass
    // needs, each dimension one more than the content. A text without visible
    // content measures (1, 1) and is then not drawn.
    Size MeasureText(DrawContext& dc, std::string_view text);
    // Lays the text of the last MeasureText out into the rectangle and draws
    // it; the rectangle is expected to be at least as wide as measured.
    void DrawMeasuredText(DrawContext& dc, const Rect& rect);

    // Hyperlink hover at a point of the last drawn text: sends the hover
    // notification when the hovered link changes; true when the point is on a
    // link with a target, so that the owner shows the link cursor.
    bool HandleSetCursor(Point point);
    // Follows the hyperlink under the point: an address is opened through the
    // address opener, a message goes to the link-message notification.
    void HandleClick(Point point);
    // One animation tick; true when a frame changed and the owner should redraw.
    bool AdvanceAnimations();

    // Called with the hovered link's number (0 for the text's first link, -2
    // for none) whenever it changes; an empty function clears it.
    void SetHoverNotify(std::function<void(int32_t link)> notify);
    // Called with the target (UTF-8) of a clicked message link.
    void SetLinkMessageNotify(std::function<void(const std::string& target)> notify);
    // Opens the address (UTF-8) of a clicked address link.
    void SetAddressOpener(std::function<void(const std::string& address)> opener);
    // Loads the image file (UTF-8 path) of an image tag's "file" attribute.
    void SetImageFileLoader(std::function<Image(const std::string& path)> loader);

    // Line index of string resource id (lines separated by line feeds); empty
    // when there are fewer lines or no such string.
    static std::string ResourceTextLine(int32_t id, int32_t line);

    CDrawManager& DrawManager() { return m_drawManager; }

    // What the last passes left, for the owner and for tests.
    const std::vector<MarkupLine>& Lines() const { return m_lines; }
    const std::vector<MarkupTable>& Tables() const { return m_tables; }
    const std::vector<MarkupLinkArea>& LinkAreas() const { return m_links; }
    const std::vector<MarkupAnimation>& Animations() const { return m_animations; }
    int32_t HoveredLink() const { return m_hovered; }
    const MarkupSettings& Settings() const { return m_settings; }

private:
    enum class Pass { Measure, Draw };

    // What one stretch of flowing text is laid out with.
    struct Stretch {
        int32_t left = 0;
        int32_t top = 0;
        int32_t available = 0; // width of the stretch's rectangle
        int32_t x = 0;
        int32_t y = 0; // top of the current line
        int32_t lineStartX = 0;
        int32_t widest = 0;
        int32_t widthToDraw = 0; // draw pass: what the line's record has left to draw
        int32_t spacesToDraw = 0;
    };

    // Attributes of an image tag.
    struct ImageAttrs;

    // MarkupUnits, measured on the current pass's context and font.
    int32_t LogPixelsY() override;
    int32_t FontHeight() override;
    int32_t XHeight() override;

    MarkupValueContext ValueContext();
    bool IsMeasure() const { return m_pass == Pass::Measure; }

    // Document and stretches.
    Size LayOutDocument(const Rect& rect);
    Size LayOutFlow(std::string_view text, Rect& rect, bool inDocument);
    Size LayOutStretch(std::string_view text, const Rect& rect);
    void ReadTag(Stretch& s, const MarkupTagInfo& info, const MarkupTagText& tag);

    // Lines.
    int32_t BeginLine(Stretch& s, int32_t x);
    void EndLine(Stretch& s, int32_t count, bool wrapped);
    int32_t PlaceText(const Stretch& s, int32_t height);
    int32_t PlaceImage(const Stretch& s, int32_t height);
    void LayOutRun(Stretch& s, std::string run);
    void DrawPiece(Stretch& s, std::string piece, int32_t& width, int32_t y, int32_t remaining);
    // Places an object of the size in the line; true (with its top) when the
    // draw pass should draw it there.
    bool PlaceInline(Stretch& s, int32_t width, int32_t height, int32_t placeHeight, Point& at);
    void LayOutRule(Stretch& s, std::string_view attributes);
    void LayOutTab(Stretch& s, int32_t count);
    void LayOutString(Stretch& s, std::string_view attributes);

    // Styles.
    void StyleTag(const MarkupTagInfo& info, const MarkupTagText& tag);
    void ApplyFontAttributes(std::string_view attributes);
    void ApplyLink(std::string_view attributes);
    void PushStyle(std::string_view name);
    void PopStyle(std::string_view name);
    void UpdateDc();

    // Tables.
    Size LayOutTable(std::string_view tableText, const Rect& rect);
    void LayOutRow(std::string_view rowText, const Rect& inner, MarkupTable& table, int32_t row,
                   int32_t spacing);
    Size LayOutCell(std::string_view cellText, const Rect& cellRect, MarkupCell& cell);
    // Reads the attributes of a table, row or cell tag into the current style;
    // gives the spans.
    std::pair<int32_t, int32_t> ReadCellAttributes(std::string_view attributes, bool forTable);
    void FillBackground(const Rect& rect, const MarkupStyle& style);
    void DrawBackgroundImage(const std::string& source, const Rect& rect);

    // Images and links.
    void LayOutImage(Stretch& s, int32_t kind, std::string_view attributes);
    Image LoadImage(const ImageAttrs& attrs);
    void RecordLink(const Rect& rect);
    const MarkupLinkArea* LinkAt(Point point) const;

    MarkupSettings m_settings;
    Colour m_disabledColour;
    Colour m_shadowColour;
    MarkupColourTable m_colourTable;
    MarkupStyleSheet m_styleSheet;
    CDrawManager m_drawManager;
    std::function<void(int32_t)> m_hoverNotify;
    std::function<void(const std::string&)> m_linkMessageNotify;
    std::function<void(const std::string&)> m_addressOpener;
    std::function<Image(const std::string&)> m_imageFileLoader;

    std::string m_text; // prepared, UTF-8

    // The state of the pass under way.
    Pass m_pass = Pass::Measure;
    DrawContext* m_dc = nullptr;
    MarkupStyle m_style;
    std::vector<MarkupStyle> m_stack;
    TextMetrics m_metrics;
    int32_t m_justifyExtra = 0;
    int32_t m_justifyBreaks = 0;
    int32_t m_lineCount = 0;
    MarkupLine m_line;
    int32_t m_tableIndex = -1;
    int32_t m_linkCounter = -1;
    int32_t m_animationCounter = -1;

    // Kept from the measure pass (and the draw passes) until the next measure.
    std::vector<MarkupLine> m_lines;
    std::vector<MarkupTable> m_tables;
    std::vector<MarkupLinkArea> m_links;
    std::vector<MarkupAnimation> m_animations;
    int32_t m_hovered = -2;
};

} // namespace qv
