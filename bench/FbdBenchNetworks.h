#pragma once
// Builds the FBD programs of the benchmarks: elements created into a
// network (whose element list owns them), links that set the element
// relations and add the link record as the editor does, and a program grown
// network by network to a number of compiled steps.
#include "core/fbd/CFBDProgram.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qv::bench {

template <typename T> T* AddFbdBenchElement(CFBDNetwork& net, const std::string& device, int32_t pins = 0) {
    auto owned = std::make_unique<T>();
    T* e = owned.get();
    if (!device.empty()) e->m_mnemonic = device;
    if (pins > 0) e->SetInputPinCount(pins);
    net.m_elements.push_back(std::move(owned));
    return e;
}

inline void LinkFbdBenchElements(CFBDNetwork& net, CElement* from, CElement* to, int32_t pin = 0) {
    if (pin == 0)
        to->m_input = from;
    else
        to->m_pinInputs[size_t(pin - 1)] = from;
    from->m_outputs.push_back(to);
    CFBDLink link;
    link.SetOutputElement(from);
    link.SetInputElement(to);
    link.m_pin = pin;
    net.m_links.push_back(link);
}

// Compiles the program and counts the steps of its statements.
inline int64_t FbdBenchSteps(CFBDProgram& program) {
    program.Compile();
    int64_t steps = 0;
    for (const TextEntry& entry : program.m_steps)
        if (entry.stepCount > 0) steps += entry.stepCount;
    return steps;
}

// Adds networks (addNetwork(program, n) adds network n) until the compiled
// program holds at least 'steps' steps, then lays it out; returns the steps.
template <typename AddNetwork>
int64_t GrowFbdBenchProgram(CFBDProgram& program, int64_t steps, AddNetwork addNetwork) {
    int64_t counted = 0;
    int n = 0;
    for (int batch = 1000; counted < steps; batch = 200) {
        for (int i = 0; i < batch; ++i)
            addNetwork(program, n++);
        counted = FbdBenchSteps(program);
    }
    program.LayoutNetworks();
    return counted;
}

} // namespace qv::bench
