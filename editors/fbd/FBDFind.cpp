// Device and instruction find in the shown FBD program.
#include "editors/fbd/FBDFind.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"

#include <algorithm>

namespace qv {
namespace {

// Only the first word of the text counts for an instruction. With no space in it, find gives npos
// and substr keeps the whole text, so "MOV K1 D0" and "MOV" look for the same thing.
bool ElementMatchesFind(CElement& e, const std::string& text, bool instruction) {
    if (!instruction) return e.MatchDevice(text, 0) != 0;
    return e.MatchDevice(text.substr(0, text.find(' ')), 1) != 0;
}

// Both indices must name an existing element. The old selection is cleared first, since clearing
// it later would wipe the two marks set here.
void MarkFindHit(CFBDProgram& program, int32_t n, int32_t e) {
    program.ClearSelection();
    program.m_currentNetwork = n;
    program.m_currentElement = e;
    program.m_networks[size_t(n)].m_elements[size_t(e)]->m_selected = 1;
    program.m_networks[size_t(n)].m_selected = 1;
}

} // namespace

bool FindStepInProgram(CFBDProgram& program, const std::string& text, bool instruction, bool downwards) {
    const int32_t count = int32_t(program.m_networks.size());
    const int32_t start = program.m_currentNetwork < 0 ? 0 : program.m_currentNetwork;
    // Without a current network the start is 0, so this test also ends the search in a program
    // without networks.
    if (start >= count) return false;
    if (downwards) {
        for (int32_t n = start; n < count; ++n) {
            auto& elements = program.m_networks[size_t(n)].m_elements;
            // Only the start network begins part way: with element 3 current the scan starts at 4,
            // and with -1 it starts at 0.
            const int32_t first = n == start ? std::max(program.m_currentElement + 1, 0) : 0;
            for (int32_t e = first; e < int32_t(elements.size()); ++e)
                if (ElementMatchesFind(*elements[size_t(e)], text, instruction)) {
                    MarkFindHit(program, n, e);
                    return true;
                }
        }
        return false;
    }
    for (int32_t n = start; n >= 0; --n) {
        auto& elements = program.m_networks[size_t(n)].m_elements;
        int32_t first = int32_t(elements.size()) - 1;
        // Upwards, a start network with no current element is skipped and the search goes on in
        // the one above. The min keeps an index beyond the list in range: with 5 current and 3
        // elements left it starts at 2.
        if (n == start)
            first = program.m_currentElement < 0 ? -1 : std::min(program.m_currentElement - 1, first);
        for (int32_t e = first; e >= 0; --e)
            if (ElementMatchesFind(*elements[size_t(e)], text, instruction)) {
                MarkFindHit(program, n, e);
                return true;
            }
    }
    return false;
}

bool FindInWholeProgram(CFBDProgram& program, const std::string& text, bool instruction, bool downwards) {
    if (program.m_networks.empty()) return false;
    int32_t n = 0, e = 0;
    if (instruction) return program.FindInstruction(text, downwards ? 11 : 10, n, e);
    return program.FindElement(text, downwards ? 1 : 0, n, e);
}

} // namespace qv
