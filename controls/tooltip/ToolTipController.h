#pragma once
// When a rich tooltip shows, fades and hides: the states hidden, showing
// (fading in), shown and hiding (fading out), the tip that waits while
// another goes away, the help tip shown at a point, and the reactions to the
// owner's mouse and keyboard events and to the tooltip's timers:
//   256 initial delay: show the next tip       257 automatic hiding
//   258 one fade-in step                       259 one fade-out step
//   260 animation tick of the tip's images
// The window itself (measuring, placing, drawing) is the host's.
#include "controls/tooltip/ToolTipInfo.h"
#include "platform/Timers.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// What the controller needs of the tooltip's window.
class ToolTipHost {
public:
    virtual ~ToolTipHost() = default;
    virtual bool IsTipVisible() = 0;
    // The mouse cursor in screen coordinates.
    virtual Point CursorPosition() = 0;
    // True when the screen point lies on the visible tip.
    virtual bool IsOverTip(Point screenPoint) = 0;
    // Measures the tip's text, places the window for the point and shows it
    // without activating it, drawn at the controller's transparency step; the
    // tip is then the displayed one.
    virtual void DisplayTip(const ToolTipInfo& tip, Point screenPoint) = 0;
    virtual void RedrawTip() = 0;
    virtual void HideTipWindow() = 0;
    // A click on the tip at the screen point (for its hyperlinks).
    virtual void ClickTip(Point screenPoint) = 0;
    // One animation tick of the tip's images; true when it must be redrawn.
    virtual bool AdvanceTipAnimations() = 0;
    // The debug display's text for the window under the screen point.
    virtual std::string DebugText(Point screenPoint) = 0;
};

namespace ToolTipTimer {
enum : uint32_t { Show = 256, Hide = 257, FadeIn = 258, FadeOut = 259, Animation = 260 };
}

// The events of the owner that reach the tooltip.
enum class ToolTipEvent {
    MouseMove,
    LeftButtonDown,
    OtherButtonDown, // right and middle presses, double clicks, also outside the client area
    MouseWheel,
    KeyDown, // keys and system keys
};

class ToolTipController {
public:
    enum class State { Hidden, Showing, Shown, Hiding };

    // The timers are the tooltip window's; their owner calls OnTimer.
    ToolTipController(ToolTipHost& host, Timers& timers);

    // Starts the animation timer.
    void Start();
    // Hides at once and stops the animation timer.
    void Stop();

    // Shows the text at the screen point at once; with an icon handle (of a
    // registered image) the text goes into a table beside the icon. A help tip
    // is not hidden automatically and ignores mouse moves.
    void ShowHelpTooltip(Point screenPoint, const std::string& text, uint32_t iconHandle = 0);
    // Starts hiding the tip (fading out when a fade-out time is set).
    void HideTooltip();
    // Hides at once, without fading.
    void HideNow();

    void RelayEvent(ToolTipEvent event, Point screenPoint);
    void OnTimer(uint32_t id);
    // The application lost (false) or gained the activation.
    void OnActivateApp(bool active);

    // Times in milliseconds: 2 automatic hiding, 3 initial delay, 4 fade-in,
    // 5 fade-out, 6 the animation period (0 stops the animation timer).
    void SetDelayTime(int32_t kind, int32_t milliseconds);
    void SetFadeEnabled(bool fadeIn, bool fadeOut);
    void SetDefaultBehaviour(uint32_t behaviour) { m_defaults.behaviour = behaviour; }
    void SetDefaultDirection(uint32_t direction) { m_defaults.direction = direction; }
    void SetDefaultEffect(uint32_t effect, uint8_t granularity);
    void SetDefaultColours(Colour begin, Colour mid, Colour end);
    void SetDefaultTransparency(uint8_t transparency) { m_defaults.transparency = transparency; }
    // In debug mode every mouse move asks for a tip about the window under it.
    void SetDebugMode(bool debug) { m_debug = debug; }
    // Called before a tip is displayed with the point it will be shown at and
    // its record, which the function may change; an empty function: none.
    void SetDisplayNotify(std::function<void(Point& point, ToolTipInfo& tip)> notify) {
        m_notify = std::move(notify);
    }

    State GetState() const { return m_state; }
    // The transparency the tip is drawn at (0 opaque to 100 invisible).
    int32_t TransparencyStep() const { return m_step; }
    const ToolTipInfo& DisplayedTip() const { return m_displayed; }
    int32_t DisplayedKind() const { return m_displayedKind; }
    bool HasPendingTip() const { return m_pending; }

private:
    void SetNewTooltip(const ToolTipInfo& tip, bool delay, int32_t kind);
    void ShowNext();    // timer 256
    void StartHiding(); // timer 257
    void FadeInStep();  // timer 258
    void FadeOutStep(); // timer 259
    void StartAutoHide(uint32_t behaviour);
    ToolTipInfo WithDefaults(const ToolTipInfo& tip) const;

    ToolTipHost& m_host;
    Timers& m_timers;
    State m_state = State::Hidden;
    int32_t m_step = 0;
    Point m_lastPoint{-1, -1};

    ToolTipInfo m_displayed;
    int32_t m_displayedKind = ToolTipKind::Tool;
    ToolTipInfo m_next;
    int32_t m_nextKind = ToolTipKind::Tool;
    bool m_pending = false;
    bool m_pendingDelay = false;

    ToolTipInfo m_defaults;
    int32_t m_initialDelay = 500;
    int32_t m_autoHide = 5000;
    int32_t m_fadeIn = 0;
    int32_t m_fadeOut = 0;
    int32_t m_animationPeriod = 100;
    bool m_fadeInEnabled = true;
    bool m_fadeOutEnabled = true;
    bool m_debug = false;
    std::function<void(Point&, ToolTipInfo&)> m_notify;
};

} // namespace qv
