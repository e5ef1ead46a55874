// The rules of joining pins by a new link or by moving a link's input end.
#include "editors/fbd/FBDLinkRules.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"

#include <algorithm>

namespace qv {
namespace {

// Looks at the inputs of the source, not at the source itself: the single input first, then the
// pin inputs, where unlinked pins are null and are skipped.
bool InputsFanOutUpstream(CElement* source) {
    if (source->m_input && source->m_input->HasFanOutUpstream()) return true;
    return std::any_of(source->m_pinInputs.begin(), source->m_pinInputs.end(),
                       [](CElement* e) { return e && e->HasFanOutUpstream(); });
}

} // namespace

int32_t FindNetworkOfElementByPosition(const CFBDProgram& program, const CElement* element) {
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        const CFBDNetwork& network = program.m_networks[n];
        // The band is half open, so an element on the border of two adjoining bands belongs to the
        // lower one: top 0 and height 100 hold y 99 but not y 100.
        if (element->m_y >= network.GetTop() && element->m_y < network.GetTop() + network.GetHeight())
            return int32_t(n);
    }
    return -1;
}

int32_t FindNetworkHoldingElement(const CFBDProgram& program, const CElement* element) {
    for (size_t n = 0; n < program.m_networks.size(); ++n)
        for (const auto& e : program.m_networks[n].m_elements)
            if (e.get() == element) return int32_t(n);
    return -1;
}

// The networks are told apart by the element lists that hold the two
// elements, so that the rule does not depend on the last layout.
int32_t CanLink(const CFBDProgram& program, CElement* target, CElement* source, int32_t pin) {
    if (!target || !source || target == source) return 0;
    if (target->IsInputLinked(uint32_t(pin))) return 0;
    // Two elements that are both in no network compare equal as -1 and are refused too.
    if (FindNetworkHoldingElement(program, target) == FindNetworkHoldingElement(program, source)) return 0;
    // Pin 0 is exempt from this test. A later pin takes only a source that feeds nothing yet and
    // has no fan-out above its inputs.
    if (pin >= 1 && (source->HasOutputs() || InputsFanOutUpstream(source))) return 0;
    if (source->FeedsAndOrPin()) return 0;
    if (target->FeedsAndOrPin() && (source->HasFanOutUpstream() || source->HasOutputs())) return 0;
    return 1;
}

int32_t CanRelink(const CFBDProgram& program, CElement* target, CElement* source, int32_t pin) {
    if (!target || !source || target == source) return 0;
    if (target->IsInputLinked(uint32_t(pin))) return 0;
    // Unlike a new link, a moved one may stay within its network, but only when the target is an
    // AND or OR block or leads to one.
    if (FindNetworkHoldingElement(program, target) == FindNetworkHoldingElement(program, source)) {
        if (!target->IsAndOrBlock() && !target->LeadsToAndOr()) return 0;
        // A target that already reaches the source would close a loop with this link.
        if (target->Reaches(source)) return 0;
    }
    // CanLink refuses a source with any output here. The link being moved is itself one output of
    // the source, so one is allowed and only a second one refuses.
    if (pin >= 1 && (source->m_outputs.size() >= 2 || InputsFanOutUpstream(source))) return 0;
    if (target->FeedsAndOrPin() && source->HasFanOutUpstream()) return 0;
    return 1;
}

} // namespace qv
