// The passes of the conversion after the rows: folding, splitting each
// network into its connected groups, clearing the operand-invalid flags and
// the link records.
#include "compile/CBooleanToFBD.h"

#include <algorithm>
#include <unordered_map>

namespace qv {

namespace {

// The clusters of a network that fold independently: blocks joined by links,
// and every block of a device that the network also uses as a coil (folding
// joins a coil to a contact of its device and a gate to a gate it is linked
// to, never anything else). Gives each element its cluster, numbered in the
// order of the clusters' first elements; the elements' m_index must hold
// their positions.
std::vector<size_t> FoldClusters(const std::vector<std::unique_ptr<CElement>>& elements, size_t& count) {
    const size_t n = elements.size();
    std::vector<size_t> parent(n);
    for (size_t i = 0; i < n; ++i)
        parent[i] = i;
    auto find = [&parent](size_t i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    auto unite = [&](size_t a, size_t b) {
        a = find(a);
        b = find(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    };

    // The first block of each device and whether the device is used as a
    // coil. The device text names the block class, so it alone is the key.
    struct DeviceUse {
        size_t first;
        bool coiled;
    };
    std::unordered_map<std::string, DeviceUse> devices;
    std::vector<DeviceUse*> useOf(n, nullptr);
    for (size_t i = 0; i < n; ++i) {
        const CElement& e = *elements[i];
        for (const CElement* out : e.m_outputs)
            unite(i, size_t(out->m_index));
        if (!e.IsDeviceBlock()) continue;
        useOf[i] = &devices.try_emplace(e.GetPlainMnemonic(), DeviceUse{i, false}).first->second;
        if (e.m_input && e.m_outputs.empty()) useOf[i]->coiled = true;
    }
    for (size_t i = 0; i < n; ++i)
        if (useOf[i] && useOf[i]->coiled) unite(useOf[i]->first, i);

    std::vector<size_t> cluster(n);
    std::vector<size_t> number(n, n);
    count = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t root = find(i);
        if (number[root] == n) number[root] = count++;
        cluster[i] = number[root];
    }
    return cluster;
}

} // namespace

void CBooleanToFBD::FoldNetworks(std::vector<CFBDNetwork>& networks) {
    // Each cluster folds alone, as it would within the whole network, so that
    // a long program without NOP rows, which forms one network of thousands
    // of rungs, does not rescan the whole network for every coil and gate.
    for (CFBDNetwork& network : networks) {
        auto& elements = network.m_elements;
        for (size_t i = 0; i < elements.size(); ++i)
            elements[i]->m_index = int32_t(i);
        size_t count = 0;
        const std::vector<size_t> cluster = FoldClusters(elements, count);
        if (count <= 1) {
            network.FoldElements();
            continue;
        }
        std::vector<CFBDNetwork> parts(count);
        for (size_t i = 0; i < elements.size(); ++i)
            parts[cluster[i]].m_elements.push_back(std::move(elements[i]));
        // The survivors go back to their places; the places of folded
        // elements stay empty and are closed up.
        for (CFBDNetwork& part : parts) {
            part.FoldElements();
            for (auto& e : part.m_elements)
                elements[size_t(e->m_index)] = std::move(e);
        }
        std::erase(elements, nullptr);
    }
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
        size_t links = 0;
        for (const auto& source : network.m_elements)
            links += source->m_outputs.size();
        network.m_links.reserve(links);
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
