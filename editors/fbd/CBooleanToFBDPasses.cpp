// The passes of the conversion after the rows: folding, splitting each
// network into its connected groups, clearing the operand-invalid flags and
// the link records.
#include "editors/fbd/CBooleanToFBD.h"

namespace qv {

void CBooleanToFBD::FoldNetworks(std::vector<CFBDNetwork>& networks) {
    for (CFBDNetwork& network : networks)
        network.FoldElements();
}

void CBooleanToFBD::BuildBlocks(std::vector<CFBDNetwork>& networks) {
    std::vector<CFBDNetwork> split;
    for (CFBDNetwork& network : networks) {
        // Number the groups in the order of their first elements; m_visited
        // holds the group number (1-based) while the groups are formed.
        for (const auto& e : network.m_elements)
            e->m_visited = 0;
        int32_t groups = 0;
        std::vector<CElement*> pending;
        for (const auto& first : network.m_elements) {
            if (first->m_visited) continue;
            ++groups;
            first->m_visited = groups;
            pending.push_back(first.get());
            // Iterative, so that a long chain cannot exhaust the stack.
            while (!pending.empty()) {
                CElement* e = pending.back();
                pending.pop_back();
                auto visit = [&](CElement* next) {
                    if (next && !next->m_visited) {
                        next->m_visited = groups;
                        pending.push_back(next);
                    }
                };
                visit(e->m_input);
                for (CElement* pin : e->m_pinInputs)
                    visit(pin);
                for (CElement* out : e->m_outputs)
                    visit(out);
            }
        }
        if (groups == 0) continue;
        const size_t firstGroup = split.size();
        split.resize(firstGroup + size_t(groups));
        // Only the first group keeps the network's line comments.
        split[firstGroup].m_lineComments = std::move(network.m_lineComments);
        for (auto& e : network.m_elements) {
            const size_t group = firstGroup + size_t(e->m_visited - 1);
            e->m_visited = 0;
            split[group].m_elements.push_back(std::move(e));
        }
    }
    networks = std::move(split);
}

void CBooleanToFBD::SetInvalidFlags(std::vector<CFBDNetwork>& networks, int32_t value) {
    for (CFBDNetwork& network : networks)
        for (const auto& e : network.m_elements)
            e->SetAllInvalidFlags(value);
}

void CBooleanToFBD::CreateLinkLines(std::vector<CFBDNetwork>& networks) {
    for (CFBDNetwork& network : networks) {
        for (const auto& source : network.m_elements) {
            for (CElement* target : source->m_outputs) {
                CFBDLink link;
                link.SetInputElement(target);
                link.SetOutputElement(source.get());
                if (target->m_input != source.get()) {
                    const auto& pins = target->m_pinInputs;
                    for (size_t k = pins.size(); k-- > 0;) {
                        if (pins[k] == source.get()) {
                            link.m_pin = int32_t(k) + 1;
                            break;
                        }
                    }
                }
                network.m_links.push_back(link);
            }
        }
    }
}

} // namespace qv
