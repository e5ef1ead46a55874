/*
 * Computes where a sliding page goes at each tick, with m_counter counting down from 10 to 0.
 */
#include "controls/TabSlideIn.h"

namespace qv {

TabSlideIn::Step TabSlideIn::Tick(const Rect& pageWindow) {
    const int32_t w = pageWindow.Width();
    Step step;
    step.place = pageWindow;
    // The right edge named is the last pixel column of the page.
    auto placeRightEdgeAt = [&](int32_t right) {
        // Rect's right is one past the last pixel column, so both edges get + 1 and the width
        // stays w.
        step.place.left = right - w + 1;
        step.place.right = right + 1;
    };
    if (m_counter == kFirst) {
        m_running = true;
        m_counter = kFirst - 1;
        m_step = w > 0 ? w / 10 : 0;
        step.show = true;
        placeRightEdgeAt(10);
    } else if (m_counter > 0) {
        // For w = 200 the step is 20, so the counter's run from 9 to 1 moves the edge from 20 to
        // 180.
        placeRightEdgeAt(w - m_counter * m_step);
        --m_counter;
    } else {
        // Rearmed here, so a further Tick begins a new slide even without Start.
        m_counter = kFirst;
        m_running = false;
        step.done = true;
    }
    return step;
}

} // namespace qv
