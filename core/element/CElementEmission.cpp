// An element's IL statement, its validation and the walks that emit the
// statements of a network along the element graph.
#include "core/element/CElement.h"
#include "core/services/CVorbixLib.h"

namespace qv {

namespace {

bool OpensStackBranch(const CElement* e) {
    return e->m_typeCode == ElementType::And || e->m_typeCode == ElementType::Or ||
           e->m_typeCode == ElementType::Inv;
}

} // namespace

// The step count is taken from the library for exactly this text, so the text must be complete
// before it is appended.
void CElement::AppendStatementStep(std::vector<TextEntry>& steps, const std::string& text) {
    steps.push_back(TextEntry{GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
}

void CElement::AppendCommentStep(std::vector<TextEntry>& steps, const std::string& comment) {
    // A comment gets -1 in place of a step count, and a leading < before its text.
    steps.push_back(TextEntry{-1, TextEntryKind::ElementComment, "<" + comment, 0});
}

int32_t CElement::EmitBranches(std::vector<TextEntry>& steps, const std::vector<CElement*>& branches,
                               CElement* stop, int32_t direct, std::vector<int32_t>& pendings) {
    // Branches before the first AND, OR or INV block follow each other; from
    // it on MPS, MRD and MPP keep the result for every further branch.
    pendings.assign(branches.size(), 0);
    // Depth -1 means no block has been met yet. With the branches contact, AND, contact, the first
    // gets no stack statement, the AND gets MPS and the last gets MPP. A block that comes last
    // leaves depth at 0, so it needs no stack statement.
    int32_t depth = -1;
    std::string stack;
    for (size_t j = 0; j < branches.size(); ++j) {
        CElement* branch = branches[j];
        const bool last = j + 1 == branches.size();
        if (OpensStackBranch(branch) && ++depth == 0) stack = "MPS";
        if (depth >= 0) {
            if (!last) {
                AppendStatementStep(steps, stack);
                stack = "MRD";
                ++depth;
            }
            if (depth > 0 && last) {
                stack = "MPP";
                AppendStatementStep(steps, stack);
            }
        }
        int32_t pending = 0;
        // A 0 means the walk has reached the stop element; it is handed up at once so that no
        // later branch is written.
        if (!branch->EmitContactStatements(steps, pending, stop, direct)) return 0;
        pendings[j] = pending;
    }
    return 1;
}

int32_t CElement::EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) {
    // An element with a main input writes nothing itself here and just passes the walk on to its
    // outputs.
    if (!m_input) {
        std::string text;
        GetStatementText(text);
        AppendStatementStep(steps, text);
    }
    for (CElement* o : std::vector<CElement*>(m_outputs))
        o->EmitStatements(steps, stop, direct);
    return 1;
}

int32_t CElement::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                        int32_t direct) {
    // With an AND or OR block as the stop element nothing is written and the walk counts as
    // complete.
    if (stop && stop->IsAndOrBlock()) {
        pending = 0;
        return 1;
    }
    std::string text;
    GetStatementText(text);
    AppendStatementStep(steps, text);
    if (!m_comment.empty()) AppendCommentStep(steps, m_comment);
    pending = 0;
    // The stop element's own statement is already in the list at this point; the 0 then ends the
    // walk in the callers.
    if (this == stop) return 0;
    // Without direct, type codes below the first comparison end the walk here, and their outputs
    // are not followed.
    if (!direct && m_typeCode < ElementType::FirstComparison) return 1;
    return EmitDownstream(steps, pending, stop, direct);
}

int32_t CElement::EmitDownstream(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                 int32_t direct) {
    std::vector<CElement*> branches = direct ? m_outputs : CollectDownstream();
    std::vector<int32_t> pendings;
    if (!EmitBranches(steps, branches, stop, direct, pendings)) return 0;
    for (int32_t p : pendings)
        if (p) pending = 1;
    return 1;
}

int32_t CElement::EmitStatementsUntil(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) {
    // Unlike in EmitContactStatements, the stop element's own statement is left out. An element
    // without outputs also writes nothing, but answers 1.
    if (this == stop) return 0;
    if (m_outputs.empty()) return 1;
    std::string text;
    GetStatementText(text);
    AppendStatementStep(steps, text);

    std::vector<CElement*> branches = direct ? m_outputs : CollectDownstream();
    std::vector<int32_t> pendings;
    if (!EmitBranches(steps, branches, stop, direct, pendings)) return 0;
    // A branch that feeds further elements starts a rung of its own.
    for (size_t j = 0; j < branches.size(); ++j)
        if (pendings[j]) branches[j]->EmitStatements(steps, stop, direct);
    return 1;
}

} // namespace qv
