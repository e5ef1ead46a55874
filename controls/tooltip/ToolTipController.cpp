/*
 * Takes one tooltip at a time through the states Hidden, Showing, Shown and Hiding. Requests and
 * mouse events fill m_next, ShowNext hands it to the host and copies it to m_displayed, and the
 * timers come back through OnTimer to drive delay, fading and hiding. m_step is the transparency
 * during a fade, with 100 as the hidden end. A tip requested while another fades out waits as
 * m_pending until FadeOutStep has finished.
 */
#include "controls/tooltip/ToolTipController.h"

#include "platform/ByteString.h"

namespace qv {

ToolTipController::ToolTipController(ToolTipHost& host, Timers& timers) : m_host(host), m_timers(timers) {
    m_defaults.direction = 16;
}

// Only the animation timer runs independently of a tip; the others are set as a tip goes through
// its states.
void ToolTipController::Start() {
    if (m_animationPeriod > 0) m_timers.SetTimer(ToolTipTimer::Animation, uint32_t(m_animationPeriod));
}

void ToolTipController::Stop() {
    HideNow();
    m_timers.KillTimer(ToolTipTimer::Animation);
}

// Kinds 2 to 5 are only stored and apply the next time their timer is set. Kind 6 restarts the
// animation timer at once, and 0 leaves it stopped. Other kinds are ignored.
void ToolTipController::SetDelayTime(int32_t kind, int32_t milliseconds) {
    switch (kind) {
    case 2:
        m_autoHide = milliseconds;
        break;
    case 3:
        m_initialDelay = milliseconds;
        break;
    case 4:
        m_fadeIn = milliseconds;
        break;
    case 5:
        m_fadeOut = milliseconds;
        break;
    case 6:
        m_animationPeriod = milliseconds;
        m_timers.KillTimer(ToolTipTimer::Animation);
        if (milliseconds != 0) m_timers.SetTimer(ToolTipTimer::Animation, uint32_t(milliseconds));
        break;
    default:
        break;
    }
}

void ToolTipController::SetFadeEnabled(bool fadeIn, bool fadeOut) {
    m_fadeInEnabled = fadeIn;
    m_fadeOutEnabled = fadeOut;
}

void ToolTipController::SetDefaultEffect(uint32_t effect, uint8_t granularity) {
    m_defaults.effect = effect;
    m_defaults.granularity = granularity;
}

void ToolTipController::SetDefaultColours(Colour begin, Colour mid, Colour end) {
    m_defaults.colourBegin = begin;
    m_defaults.colourMid = mid;
    m_defaults.colourEnd = end;
}

void ToolTipController::ShowHelpTooltip(Point screenPoint, const std::string& text, uint32_t iconHandle) {
    ToolTipInfo tip;
    tip.text = iconHandle != 0 ? Format("<table><tr><td><icon handle=0x%X></td><td>", iconHandle) + text +
                                     "</td></tr></table>"
                               : text;
    // The mask bit makes WithDefaults keep this behaviour; without it NoAutoHide would be
    // overwritten by the default.
    tip.mask = ToolTipMask::Behaviour;
    tip.behaviour = m_defaults.behaviour | ToolTipBehaviour::NoAutoHide;
    // ShowNext compares a help tip's position with m_lastPoint itself, so a help tip is shown
    // wherever the cursor is.
    m_lastPoint = screenPoint;
    SetNewTooltip(tip, false, ToolTipKind::Help);
}

void ToolTipController::SetNewTooltip(const ToolTipInfo& tip, bool delay, int32_t kind) {
    // Cleared before hiding: without a fade-out, HideTooltip runs through FadeOutStep at once,
    // which would otherwise show the older waiting tip.
    m_pending = false;
    if (m_state == State::Showing || m_state == State::Shown) HideTooltip();
    // Set after HideTooltip, because an immediate FadeOutStep resets m_nextKind to Tool.
    m_next = tip;
    m_nextKind = kind;
    if (m_state != State::Hidden) {
        // The current tip is still fading out; this one follows when it has gone.
        m_pending = true;
        m_pendingDelay = delay && m_initialDelay > 0;
        return;
    }
    if (delay && m_initialDelay > 0)
        m_timers.SetTimer(ToolTipTimer::Show, uint32_t(m_initialDelay));
    else
        ShowNext();
}

// Does nothing in Hidden or Hiding; in particular a tip still waiting for its Show timer is not
// cancelled here.
void ToolTipController::HideTooltip() {
    if (m_state == State::Showing) {
        m_timers.KillTimer(ToolTipTimer::FadeIn);
        StartHiding();
    } else if (m_state == State::Shown) {
        StartHiding();
    }
}

// Ends a tip in any state without fading. The loop relies on the timer ids from Show to FadeOut
// being consecutive.
void ToolTipController::HideNow() {
    m_state = State::Hidden;
    m_displayedKind = m_nextKind = ToolTipKind::Tool;
    for (uint32_t id = ToolTipTimer::Show; id <= ToolTipTimer::FadeOut; ++id)
        m_timers.KillTimer(id);
    if (m_host.IsTipVisible()) {
        if (m_displayed.behaviour & ToolTipBehaviour::Multiple) m_displayed.bounds = {};
        m_host.HideTipWindow();
    }
}

// Fills in each group of fields whose mask bit is not set. Effect and granularity share one bit,
// as do the three colours.
ToolTipInfo ToolTipController::WithDefaults(const ToolTipInfo& tip) const {
    ToolTipInfo t = tip;
    if (!(t.mask & ToolTipMask::Styles)) t.styles = m_defaults.styles;
    if (!(t.mask & ToolTipMask::Effect)) {
        t.effect = m_defaults.effect;
        t.granularity = m_defaults.granularity;
    }
    if (!(t.mask & ToolTipMask::Colours)) {
        t.colourBegin = m_defaults.colourBegin;
        t.colourMid = m_defaults.colourMid;
        t.colourEnd = m_defaults.colourEnd;
    }
    if (!(t.mask & ToolTipMask::Direction)) t.direction = m_defaults.direction;
    if (!(t.mask & ToolTipMask::Behaviour)) t.behaviour = m_defaults.behaviour;
    if (!(t.mask & ToolTipMask::Transparency)) t.transparency = m_defaults.transparency;
    return t;
}

void ToolTipController::StartAutoHide(uint32_t behaviour) {
    if (m_autoHide > 0 && !(behaviour & ToolTipBehaviour::NoAutoHide))
        m_timers.SetTimer(ToolTipTimer::Hide, uint32_t(m_autoHide));
}

void ToolTipController::ShowNext() {
    m_timers.KillTimer(ToolTipTimer::Show);
    const Point point = m_nextKind == ToolTipKind::Help ? m_lastPoint : m_host.CursorPosition();
    // If the cursor has left the point of the last relayed move, the tip is dropped: in the Hidden
    // state HideTooltip has nothing to do.
    if (point != m_lastPoint) {
        HideTooltip();
        return;
    }
    if (m_state != State::Hidden) return;
    m_state = State::Showing;
    m_next = WithDefaults(m_next);
    Point at = m_lastPoint;
    // The callback runs after the defaults are filled in and before the text is tested and
    // displayed.
    if (m_notify) m_notify(at, m_next);
    const bool fadeIn = m_fadeInEnabled && m_fadeIn > 0;
    if (!m_next.text.empty()) {
        // A fade-in starts fully transparent, and FadeInStep counts down to the tip's own
        // transparency.
        m_step = fadeIn ? 100 : m_next.transparency;
        m_host.DisplayTip(m_next, at);
        m_displayed = m_next;
        m_displayedKind = m_nextKind;
    }
    if (fadeIn) {
        // m_fadeIn is the time of one step, not of the whole fade: down to transparency 0 it takes
        // five ticks.
        m_timers.SetTimer(ToolTipTimer::FadeIn, uint32_t(m_fadeIn));
        return;
    }
    m_state = State::Shown;
    StartAutoHide(m_next.behaviour);
}

void ToolTipController::StartHiding() {
    m_timers.KillTimer(ToolTipTimer::Show);
    m_timers.KillTimer(ToolTipTimer::FadeIn);
    m_timers.KillTimer(ToolTipTimer::Hide);
    // A fade-out already running goes on and is not started again.
    if (m_state == State::Hiding) return;
    m_state = State::Hiding;
    if (m_fadeOutEnabled && m_fadeOut > 0) {
        // The fade goes on from the present m_step, so a tip hidden halfway through its fade-in
        // does not jump to full visibility first.
        m_timers.SetTimer(ToolTipTimer::FadeOut, uint32_t(m_fadeOut));
    } else {
        // With m_step at 100, FadeOutStep finishes within this call, and the state is Hidden on
        // return unless a waiting tip follows.
        m_step = 100;
        FadeOutStep();
    }
}

void ToolTipController::FadeInStep() {
    m_step = m_step <= 20 ? 0 : m_step - 20;
    // The last step stops at the tip's transparency: for 30 the steps are 80, 60, 40 and 30.
    // Auto-hide starts counting only now.
    if (m_step <= m_displayed.transparency) {
        m_step = m_displayed.transparency;
        m_timers.KillTimer(ToolTipTimer::FadeIn);
        m_state = State::Shown;
        StartAutoHide(m_displayed.behaviour);
    }
    m_host.RedrawTip();
}

void ToolTipController::FadeOutStep() {
    m_step = m_step >= 80 ? 100 : m_step + 20;
    if (m_step < 100) {
        m_host.RedrawTip();
        return;
    }
    m_timers.KillTimer(ToolTipTimer::FadeOut);
    if (m_displayed.behaviour & ToolTipBehaviour::Multiple) m_displayed.bounds = {};
    m_host.HideTipWindow();
    // Must come before ShowNext, which returns unless the state is Hidden.
    m_state = State::Hidden;
    if (m_pending) {
        m_pending = false;
        if (m_pendingDelay)
            m_timers.SetTimer(ToolTipTimer::Show, uint32_t(m_initialDelay));
        else
            ShowNext();
    } else {
        // Resetting the kinds after a help tip lets RelayEvent react to mouse moves again.
        m_displayedKind = m_nextKind = ToolTipKind::Tool;
    }
}

// Show and Hide act once per setting, since ShowNext and StartHiding kill their own timers.
void ToolTipController::OnTimer(uint32_t id) {
    switch (id) {
    case ToolTipTimer::Show:
        ShowNext();
        break;
    case ToolTipTimer::Hide:
        StartHiding();
        break;
    case ToolTipTimer::FadeIn:
        FadeInStep();
        break;
    case ToolTipTimer::FadeOut:
        FadeOutStep();
        break;
    case ToolTipTimer::Animation:
        // Animations stand still during fades, as the state test comes before the call that
        // advances them.
        if (m_host.IsTipVisible() && m_state == State::Shown && m_host.AdvanceTipAnimations())
            m_host.RedrawTip();
        break;
    default:
        break;
    }
}

void ToolTipController::OnActivateApp(bool active) {
    if (!active) HideNow();
}

void ToolTipController::RelayEvent(ToolTipEvent event, Point screenPoint) {
    switch (event) {
    case ToolTipEvent::MouseMove:
        // Mouse moves do not disturb a help tip; buttons, the wheel and keys still end it.
        if (m_displayedKind == ToolTipKind::Help || m_nextKind == ToolTipKind::Help) return;
        // A move reported at the same point is ignored, so it neither hides the tip nor restarts
        // the delay.
        if (screenPoint == m_lastPoint) return;
        m_lastPoint = screenPoint;
        if (m_debug) {
            ToolTipInfo tip;
            tip.text = m_host.DebugText(screenPoint);
            m_displayed.bounds = {};
            SetNewTooltip(tip, true, ToolTipKind::Tool);
            return;
        }
        if (m_host.IsTipVisible() && m_host.IsOverTip(screenPoint)) {
            if (m_displayed.behaviour & ToolTipBehaviour::StayOverTip) {
                StartAutoHide(m_displayed.behaviour);
                return;
            }
            if (!(m_displayed.behaviour & ToolTipBehaviour::TrackMouse)) {
                HideTooltip();
                return;
            }
        }
        // No tools are registered: wherever the mouse goes there is none.
        m_displayed.bounds = {};
        // Needed besides HideTooltip, which would leave a tip still in its delay to appear.
        m_timers.KillTimer(ToolTipTimer::Show);
        HideTooltip();
        return;
    case ToolTipEvent::LeftButtonDown:
        // The click is passed on first, while the tip is still visible.
        if (m_host.IsTipVisible() && m_host.IsOverTip(screenPoint)) m_host.ClickTip(screenPoint);
        HideNow();
        return;
    case ToolTipEvent::OtherButtonDown:
    case ToolTipEvent::MouseWheel:
    case ToolTipEvent::KeyDown:
        HideNow();
        return;
    }
}

} // namespace qv
