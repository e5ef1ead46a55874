#pragma once
// A page that becomes active slides in from the left in eleven ticks: the
// first shows it with its right edge at x = 10, the next nine move it right
// in steps of a tenth of its width, the last puts it in place.
#include "platform/DrawContext.h"

namespace qv {

class TabSlideIn {
public:
    struct Step {
        Rect place;        // where the page window goes now
        bool show = false; // show the page window (first tick)
        bool done = false; // the slide ended: stop the timer
    };

    // Starts the slide again from its first tick.
    void Start() { m_counter = kFirst; }
    bool Running() const { return m_running; }
    // Starts the timer's next tick; pageWindow is where the page ends up.
    Step Tick(const Rect& pageWindow);

private:
    static constexpr int kFirst = 10;
    int m_counter = kFirst;
    int32_t m_step = 0;
    bool m_running = false;
};

} // namespace qv
