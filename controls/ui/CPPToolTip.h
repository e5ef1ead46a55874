#pragma once
// The rich tooltip: a frameless tool window, shaped by its region, that shows
// a mark-up text in a balloon or rectangle with elliptic corners and an
// anchor pointing at a screen point, over a filled background, with a border,
// a soft shadow and fading. Its window is translucent: the shadow darkens
// whatever lies behind it and fading blends the tip with it, without a copy
// of the screen. Hyperlinks and animated images are the renderer's.
//
// The owner passes its mouse and keyboard events to RelayEvent and shows help
// tips with ShowHelpTooltip.
#include "controls/markup/CMarkupRenderer.h"
#include "controls/tooltip/ToolTipController.h"
#include "controls/tooltip/ToolTipGeometry.h"
#include "controls/tooltip/ToolTipShadow.h"
#include "platform/Image.h"
#include "platform/Region.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace qv {

class CPPToolTip : public QWidget, private ToolTipHost {
    Q_OBJECT
public:
    // Its timers come from the timer source in force (the event loop in the
    // application, a manual clock in tests).
    CPPToolTip();
    ~CPPToolTip() override;

    // Remembers the owner, takes the balloon or the rectangle sizes and
    // starts the animation timer.
    bool Create(QWidget* parent, bool balloon);
    // Hides at once and stops the animation timer.
    void DestroyTooltip();

    // Reacts to an event the owner received: mouse moves, presses, the wheel
    // and keys.
    void RelayEvent(QEvent* event);
    // Shows the text (mark-up) at the screen point at once,
    // beside the registered icon when a handle is given.
    void ShowHelpTooltip(QPoint screenPoint, const std::string& text, uint32_t iconHandle = 0);
    void HideTooltip();

    // Size parameter by index (0 to 8; others are ignored).
    void SetSize(int32_t index, int32_t value);
    void SetDefaultSizes(bool balloon);
    void SetDelayTime(int32_t kind, int32_t milliseconds) { m_controller.SetDelayTime(kind, milliseconds); }
    void SetColorBk(Colour colour) { SetColorBk(colour, colour, colour); }
    void SetColorBk(Colour begin, Colour mid, Colour end);
    void SetEffectBk(uint32_t effect, uint8_t granularity = 0) {
        m_controller.SetDefaultEffect(effect, granularity);
    }
    // A border of the colour, width x height pixels; no border when either is 0.
    void SetBorder(Colour colour, int32_t width = 1, int32_t height = 1);
    void RemoveBorder() { m_borderWidth = m_borderHeight = 0; }
    void SetTooltipShadow(int32_t offsetX, int32_t offsetY, int32_t darkenPercent = 50, bool gradient = true,
                          int32_t depthX = 7, int32_t depthY = 7);
    void SetDefaultBehaviour(uint32_t behaviour) { m_controller.SetDefaultBehaviour(behaviour); }
    void SetDefaultDirection(uint32_t direction) { m_controller.SetDefaultDirection(direction); }
    void SetRepaintOnRequest(bool repaint) { m_repaintOnRequest = repaint; }
    void SetDebugMode(bool debug) { m_controller.SetDebugMode(debug); }
    // Told before each tip is displayed, with its point and record to change.
    void SetNotify(std::function<void(Point&, ToolTipInfo&)> notify) {
        m_controller.SetDisplayNotify(std::move(notify));
    }

    ToolTipController& Controller() { return m_controller; }
    CMarkupRenderer& Renderer() { return m_renderer; }
    const CMarkupRenderer& Renderer() const { return m_renderer; }
    // Where the last tip went: its placement and shape (window coordinates).
    const ToolTipPlacement& Placement() const { return m_placement; }
    const Region& Shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // ToolTipHost
    bool IsTipVisible() override;
    Point CursorPosition() override;
    bool IsOverTip(Point screenPoint) override;
    void DisplayTip(const ToolTipInfo& tip, Point screenPoint) override;
    void RedrawTip() override;
    void HideTipWindow() override;
    void ClickTip(Point screenPoint) override;
    bool AdvanceTipAnimations() override;
    std::string DebugText(Point screenPoint) override;

    // The tip without its shadow: background, text and border.
    QImage RenderTip();

    std::unique_ptr<Timers> m_timers;
    ToolTipController m_controller;
    CMarkupRenderer m_renderer;
    QWidget* m_parent = nullptr;
    ToolTipSizes m_sizes;
    bool m_repaintOnRequest = true;
    bool m_drawOpaque = false; // the next paint draws at step 0 (a hovered link changed)
    Colour m_borderColour;
    int32_t m_borderWidth = 1;
    int32_t m_borderHeight = 1;
    ToolTipShadowStyle m_shadow;

    ToolTipInfo m_tip;
    ToolTipPlacement m_placement;
    Region m_shape;
    Image m_background; // the body's fill and the anchor's strip
    QImage m_tipImage;  // background, text and border, redrawn when the text changes its look
    bool m_tipDirty = true;
};

} // namespace qv
