/*
 * Emits the STL statement and then the branches on its output, leaving the steps between them to
 * EmitBranches.
 */
#include "instructions/basic/CInstrSTL.h"

namespace qv {

CInstrSTL::CInstrSTL()
    : CLeftOperandElement(ElementType::STL, "STL", 100, {false, false, 1, 0, true},
                          ElementMessage::StatementRejected) {}

int32_t CInstrSTL::EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) {
    if (!m_input) {
        std::string text;
        GetStatementText(text);
        AppendStatementStep(steps, text);
    }
    // With direct set, the immediate outputs are the branches; otherwise CollectDownstream picks
    // them. pendings is indexed in step with this list, so it needs an entry for each branch.
    const std::vector<CElement*> branches = direct ? m_outputs : CollectDownstream();
    std::vector<int32_t> pendings;
    if (!EmitBranches(steps, branches, stop, direct, pendings)) return 0;
    // A branch that feeds further elements starts a rung of its own.
    for (size_t j = 0; j < branches.size(); ++j)
        if (pendings[j]) branches[j]->EmitStatements(steps, stop, direct);
    return 1;
}

} // namespace qv
