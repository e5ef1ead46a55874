#pragma once
// Links elements the way the network code does: pin 0 is the main input,
// pin k the extra pin k; the source gets the target appended to its outputs.
#include "core/element/CElement.h"

namespace qv::test {

inline void Connect(CElement* from, CElement* to, int32_t pin = 0) {
    if (pin == 0)
        to->m_input = from;
    else
        to->m_pinInputs.at(size_t(pin - 1)) = from;
    from->m_outputs.push_back(to);
}

} // namespace qv::test
