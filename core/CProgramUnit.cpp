/*
 * Adds step entries, storing stepCount ahead of kind, and returns 1.
 */
#include "core/CProgramUnit.h"

namespace qv {

int32_t CProgramUnit::AppendStep(int32_t kind, int32_t stepCount, const std::string& text) {
    m_steps.push_back(TextEntry{stepCount, kind, text, 0});
    return 1;
}

} // namespace qv
