#pragma once
// Builds FBD networks for tests: elements are created into a network of a
// program (whose element list owns them), links set the element relations
// and add the link record, as the editor does.
#include "core/fbd/CFBDProgram.h"
#include "support/ElementLinks.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::test {

template <typename T> T* AddElement(CFBDNetwork& network, const char* device = nullptr, int32_t pins = 0) {
    auto owned = std::make_unique<T>();
    T* e = owned.get();
    if (device) e->m_mnemonic = device;
    if (pins > 0) e->SetInputPinCount(pins);
    network.m_elements.push_back(std::move(owned));
    return e;
}

// The network's elements in order, to compare with the pointers a test kept.
inline std::vector<CElement*> ElementsOf(const CFBDNetwork& network) {
    std::vector<CElement*> elements;
    for (const auto& e : network.m_elements)
        elements.push_back(e.get());
    return elements;
}

inline void AddLink(CFBDNetwork& network, CElement* from, CElement* to, int32_t pin = 0) {
    Connect(from, to, pin);
    CFBDLink link;
    link.SetOutputElement(from);
    link.SetInputElement(to);
    link.m_pin = pin;
    network.m_links.push_back(link);
}

inline CFBDNetwork& AddNetwork(CFBDProgram& program) {
    program.m_networks.emplace_back();
    return program.m_networks.back();
}

} // namespace qv::test
