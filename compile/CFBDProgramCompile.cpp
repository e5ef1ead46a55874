// Compiling an FBD program: every network into its statement list, then the
// lists joined into the program's step list.
#include "core/element/CElement.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/StatementText.h"
#include "editors/fbd/CFBDProgram.h"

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

int32_t CFBDProgram::Compile() {
    ClearSelection();
    for (size_t n = 0; n < m_networks.size(); ++n) {
        CFBDNetwork& network = m_networks[n];
        int32_t element = -1;
        if (network.Compile(element)) continue;
        m_currentNetwork = int32_t(n);
        m_currentElement = element;
        m_currentLineComment = -1;
        m_errorText = network.m_errorText;
        if (element >= 0 && size_t(element) < network.m_elements.size())
            network.m_elements[size_t(element)]->m_selected = 1;
        return 0;
    }

    m_steps.clear();
    for (const CFBDNetwork& network : m_networks) {
        m_steps.insert(m_steps.end(), network.m_statements.begin(), network.m_statements.end());
        if (m_steps.empty() || !EndsRung(m_steps.back().text))
            m_steps.push_back(
                TextEntry{GetVorbixLib().GetStepCount("NOP"), TextEntryKind::Statement, "NOP", 0});
    }
    return 1;
}

} // namespace qv
