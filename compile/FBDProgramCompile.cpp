// Compiling an FBD program: every network into its statement list, then the
// lists joined into the program's step list.
#include "compile/FBDProgramCompile.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/StatementText.h"

#include <string_view>

namespace qv {
namespace {

// A network that ends with one of these, or with a label, needs no NOP after it.
bool EndsRung(const std::string& text) {
    static constexpr std::string_view kClosing[] = {"MCR",  "STL", "RET", "SMCR", "JCR", "END", "SRET",
                                                    "IRET", "EI",  "DI",  "FEND", "FOR", "NEXT"};
    for (std::string_view word : kClosing)
        if (text == word) return true;
    return IsValidLabel(text);
}

} // namespace

int32_t CompileFBDProgram(CFBDProgram& program) {
    program.ClearSelection();
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        CFBDNetwork& network = program.m_networks[n];
        int32_t element = -1;
        if (network.Compile(element)) continue;
        program.m_currentNetwork = int32_t(n);
        program.m_currentElement = element;
        program.m_currentLineComment = -1;
        program.m_errorText = network.m_errorText;
        if (element >= 0 && size_t(element) < network.m_elements.size())
            network.m_elements[size_t(element)]->m_selected = 1;
        return 0;
    }

    std::vector<TextEntry>& steps = program.m_steps;
    steps.clear();
    for (const CFBDNetwork& network : program.m_networks) {
        steps.insert(steps.end(), network.m_statements.begin(), network.m_statements.end());
        if (steps.empty() || !EndsRung(steps.back().text))
            steps.push_back(
                TextEntry{GetVorbixLib().GetStepCount("NOP"), TextEntryKind::Statement, "NOP", 0});
    }
    return 1;
}

} // namespace qv
