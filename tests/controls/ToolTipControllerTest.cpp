// When the rich tooltip shows, fades and hides, on a manual clock with a
// recording window.
#include "controls/tooltip/ToolTipController.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Stands in for the tooltip window and writes each call the controller makes into a log, so that
// tests can compare both the calls and their order. Its answers come from plain fields that a test
// may change at any moment.
class RecordingHost : public ToolTipHost {
public:
    bool IsTipVisible() override { return visible; }
    Point CursorPosition() override { return cursor; }
    // The area is fixed and does not follow the point given to DisplayTip, but a hidden tip is
    // never hit.
    bool IsOverTip(Point p) override { return visible && tipArea.Contains(p); }
    void DisplayTip(const ToolTipInfo& tip, Point at) override {
        visible = true;
        log.push_back("display '" + tip.text + "' at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
    // Logs the transparency at the moment of the redraw, so the log shows the course of a fade. It
    // needs the controller pointer, which the fixture sets before Start.
    void RedrawTip() override { log.push_back("redraw " + std::to_string(controller->TransparencyStep())); }
    void HideTipWindow() override {
        visible = false;
        log.push_back("hide");
    }
    void ClickTip(Point p) override {
        log.push_back("click " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    // False by default, so the animation timer causes no redraws unless a test asks for them.
    bool AdvanceTipAnimations() override { return animate; }
    std::string DebugText(Point p) override {
        return "debug " + std::to_string(p.x) + "," + std::to_string(p.y);
    }

    ToolTipController* controller = nullptr;
    bool visible = false;
    bool animate = false;
    Point cursor{5, 5};
    Rect tipArea{100, 100, 200, 150};
    std::vector<std::string> log;
};

// The tooltip's timers run on a manual clock.
class ToolTipStates : public ::testing::Test {
protected:
    // The timer callback refers to the controller, which is built only after the timers. That
    // works because a callback first runs when the clock is advanced, long after construction.
    ToolTipStates()
        : timerSet(MakeTimers([this](uint32_t id) { controller.OnTimer(id); })), controller(host, *timerSet) {
        host.controller = &controller;
        controller.Start();
    }
    using State = ToolTipController::State;

    test::ManualClock clock;
    std::unique_ptr<Timers> timerSet;
    // Declared before the controller, which is constructed with it and with the timers and so must
    // also be destroyed before them.
    RecordingHost host;
    ToolTipController controller;
    // Lets the tests write timers.Advance and timers.IsRunning, though the first goes to the clock
    // and the second to the timer set.
    struct {
        ToolTipStates* self;
        void Advance(int64_t ms) { self->clock.Advance(ms); }
        bool IsRunning(uint32_t id) const { return self->timerSet->IsRunning(id); }
    } timers{this};
};

TEST_F(ToolTipStates, AHelpTipShowsAtOnceAndStaysUntilAKey) {
    controller.ShowHelpTooltip({120, 130}, "help");
    EXPECT_EQ(host.log, (std::vector<std::string>{"display 'help' at 120,130"}));
    EXPECT_EQ(controller.GetState(), State::Shown);
    EXPECT_EQ(controller.TransparencyStep(), 0);
    // A full minute passes without hiding the tip: no automatic hide applies to help tips.
    timers.Advance(60000);
    EXPECT_TRUE(host.visible);
    controller.RelayEvent(ToolTipEvent::MouseMove, {300, 300}); // moves do not hide a help tip
    EXPECT_TRUE(host.visible);
    controller.RelayEvent(ToolTipEvent::KeyDown, {300, 300});
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(controller.GetState(), State::Hidden);
}

TEST_F(ToolTipStates, TheIconGoesIntoATableBesideTheText) {
    // A handle other than zero wraps the text in a one-row table, with the handle written in
    // hexadecimal.
    controller.ShowHelpTooltip({1, 2}, "MOV", 0x1A2B);
    EXPECT_EQ(host.log.front(),
              "display '<table><tr><td><icon handle=0x1A2B></td><td>MOV</td></tr></table>' at 1,2");
}

struct HideCase {
    ToolTipEvent event;
    bool hides;
};

class ToolTipHidingEvents : public ToolTipStates, public ::testing::WithParamInterface<HideCase> {};

TEST_P(ToolTipHidingEvents, HideAHelpTipAtOnce) {
    controller.ShowHelpTooltip({120, 130}, "help");
    // The point 0,0 lies outside the tip, so hiding does not depend on where the event happens.
    controller.RelayEvent(GetParam().event, {0, 0});
    EXPECT_EQ(host.visible, !GetParam().hides);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolTipHidingEvents,
                         ::testing::Values(HideCase{ToolTipEvent::MouseMove, false},
                                           HideCase{ToolTipEvent::LeftButtonDown, true},
                                           HideCase{ToolTipEvent::OtherButtonDown, true},
                                           HideCase{ToolTipEvent::MouseWheel, true},
                                           HideCase{ToolTipEvent::KeyDown, true}));

TEST_F(ToolTipStates, ALeftClickOnTheTipReachesItsLinksBeforeItHides) {
    controller.ShowHelpTooltip({120, 130}, "<a href=x>link</a>");
    // Inside the tip's area, so the click is passed on. It must come before the hide, because a
    // hidden tip no longer counts as being under the mouse.
    controller.RelayEvent(ToolTipEvent::LeftButtonDown, {150, 120});
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"display '<a href=x>link</a>' at 120,130", "click 150,120", "hide"}));
}

// No fade times are set in this test, so the first tip goes at once and the second need not wait.
TEST_F(ToolTipStates, AHelpTipReplacesTheShownOneAtOnceWithoutFading) {
    controller.ShowHelpTooltip({1, 1}, "first");
    controller.ShowHelpTooltip({2, 2}, "second");
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"display 'first' at 1,1", "hide", "display 'second' at 2,2"}));
    EXPECT_EQ(controller.GetState(), State::Shown);
    EXPECT_EQ(controller.DisplayedTip().text, "second");
}

// The host is not called at all, not even to hide.
TEST_F(ToolTipStates, AnEmptyTextShowsNothing) {
    controller.ShowHelpTooltip({1, 1}, "");
    EXPECT_TRUE(host.log.empty());
    EXPECT_FALSE(host.visible);
}

TEST_F(ToolTipStates, FadingOutTakesFiveStepsOfTwentyPercent) {
    // Delay 5 is the time between fade-out steps; delay 4, used further down, is the one for
    // fading in.
    controller.SetDelayTime(5, 100);
    controller.ShowHelpTooltip({1, 1}, "tip");
    // Drops the display entry so that the log holds only the fade.
    host.log.clear();
    controller.HideTooltip();
    EXPECT_EQ(controller.GetState(), State::Hiding);
    // Steps fall at 100, 200 and 300 ms; the fourth is due at 400, one millisecond later.
    timers.Advance(399);
    EXPECT_EQ(host.log, (std::vector<std::string>{"redraw 20", "redraw 40", "redraw 60"}));
    timers.Advance(1);
    EXPECT_EQ(host.log.back(), "redraw 80");
    EXPECT_TRUE(host.visible);
    // The fifth step would reach 100 percent, so the window is hidden instead of redrawn.
    timers.Advance(100);
    EXPECT_EQ(host.log.back(), "hide");
    EXPECT_EQ(controller.GetState(), State::Hidden);
    EXPECT_FALSE(timers.IsRunning(ToolTipTimer::FadeOut));
}

TEST_F(ToolTipStates, FadingInStartsInvisibleAndEndsAtTheTipsTransparency) {
    controller.SetDelayTime(4, 50);
    // Not a multiple of 20, so the last step must stop at 30 instead of going from 40 to 20.
    controller.SetDefaultTransparency(30);
    controller.ShowHelpTooltip({1, 1}, "tip");
    EXPECT_EQ(controller.GetState(), State::Showing);
    EXPECT_EQ(controller.TransparencyStep(), 100);
    // Four steps of 50 ms: 80, 60, 40, 30.
    timers.Advance(200);
    EXPECT_EQ(host.log, (std::vector<std::string>{"display 'tip' at 1,1", "redraw 80", "redraw 60",
                                                  "redraw 40", "redraw 30"}));
    EXPECT_EQ(controller.GetState(), State::Shown);
    EXPECT_FALSE(timers.IsRunning(ToolTipTimer::Hide)); // a help tip is never hidden automatically
}

TEST_F(ToolTipStates, ATipRequestedWhileAnotherFadesOutWaitsForIt) {
    controller.SetDelayTime(5, 100);
    controller.ShowHelpTooltip({1, 1}, "first");
    controller.HideTooltip();
    controller.ShowHelpTooltip({2, 2}, "second");
    // The second tip is held back while the first still fades, and is not yet in the log.
    EXPECT_TRUE(controller.HasPendingTip());
    // Five steps of 100 ms finish the fade-out, and the waiting tip is displayed right away, since
    // no fade-in time is set.
    timers.Advance(500);
    EXPECT_EQ(host.log.back(), "display 'second' at 2,2");
    EXPECT_FALSE(controller.HasPendingTip());
    EXPECT_EQ(controller.GetState(), State::Shown);
}

TEST_F(ToolTipStates, HidingWhileFadingInFadesOutFromWhereItIs) {
    controller.SetDelayTime(4, 100);
    controller.SetDelayTime(5, 100);
    controller.ShowHelpTooltip({1, 1}, "tip");
    // The fade-in has come down to 60 percent when the hide begins.
    timers.Advance(200); // 80, 60
    controller.HideTooltip();
    EXPECT_FALSE(timers.IsRunning(ToolTipTimer::FadeIn));
    timers.Advance(100);
    // One step up from 60, not a new fade-out starting at 20.
    EXPECT_EQ(host.log.back(), "redraw 80");
}

TEST_F(ToolTipStates, DeactivatingTheApplicationHidesAtOnce) {
    controller.ShowHelpTooltip({1, 1}, "tip");
    // Becoming active must leave a shown tip alone; only losing activation hides it.
    controller.OnActivateApp(true);
    EXPECT_TRUE(host.visible);
    controller.OnActivateApp(false);
    EXPECT_FALSE(host.visible);
}

TEST_F(ToolTipStates, AnimationTicksRedrawOnlyAShownTipWhoseImagesChanged) {
    // An animation tick passes while no tip is shown, and must not redraw anything.
    timers.Advance(100);
    EXPECT_TRUE(host.log.empty());
    controller.ShowHelpTooltip({1, 1}, "tip");
    timers.Advance(100);
    // The only entry is the display itself, because the host reported no changed images.
    EXPECT_EQ(host.log.size(), 1u);
    host.animate = true;
    timers.Advance(100);
    EXPECT_EQ(host.log.back(), "redraw 0");
    // A delay of zero stops the animation timer instead of making it fire without pause.
    controller.SetDelayTime(6, 0);
    EXPECT_FALSE(timers.IsRunning(ToolTipTimer::Animation));
}

TEST_F(ToolTipStates, StopHidesAndEndsTheAnimationTimer) {
    controller.ShowHelpTooltip({1, 1}, "tip");
    controller.Stop();
    EXPECT_FALSE(host.visible);
    EXPECT_FALSE(timers.IsRunning(ToolTipTimer::Animation));
}

TEST_F(ToolTipStates, InDebugModeTheMouseAsksForATipAboutTheWindowUnderIt) {
    controller.SetDebugMode(true);
    // Has to match the event's point, as the controller compares the two when the delay ends.
    host.cursor = {40, 50};
    controller.RelayEvent(ToolTipEvent::MouseMove, {40, 50});
    controller.RelayEvent(ToolTipEvent::MouseMove, {40, 50}); // the same point again: nothing
    // One millisecond short of the 500 ms delay.
    timers.Advance(499);
    EXPECT_TRUE(host.log.empty());
    timers.Advance(1); // the initial delay
    EXPECT_EQ(host.log, (std::vector<std::string>{"display 'debug 40,50' at 40,50"}));
    // Unlike a help tip, a tip requested by the mouse starts the timer that hides it.
    EXPECT_TRUE(timers.IsRunning(ToolTipTimer::Hide));
    timers.Advance(5000); // hidden automatically
    EXPECT_EQ(host.log.back(), "hide");
}

TEST_F(ToolTipStates, ATipWhoseMouseHasMovedOnIsNotShown) {
    controller.SetDebugMode(true);
    host.cursor = {40, 50};
    controller.RelayEvent(ToolTipEvent::MouseMove, {40, 50});
    // The cursor moves without a MouseMove event, so only the check made when the delay ends can
    // notice it.
    host.cursor = {41, 50};
    timers.Advance(500);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(ToolTipStates, TheDisplayNotificationMayChangeTheTipAndItsPoint) {
    // Both arguments are references and the callback runs before the window is shown, so its
    // changes reach DisplayTip: y 1 + 10 gives 11.
    controller.SetDisplayNotify([](Point& p, ToolTipInfo& tip) {
        p.y += 10;
        tip.text += "!";
    });
    controller.ShowHelpTooltip({1, 1}, "tip");
    EXPECT_EQ(host.log, (std::vector<std::string>{"display 'tip!' at 1,11"}));
}

} // namespace
} // namespace qv
