#pragma once
// STL S20: the step-ladder statement of a step device. It has no connection
// point for the link tool, but the statements that follow it in an IL
// program hang on its output: it writes its own statement and then the
// branches after it, with the stack instructions between them.
#include "instructions/basic/CLeftOperandElement.h"

namespace qv {

class CInstrSTL : public CLeftOperandElement {
public:
    CInstrSTL();

    int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) override;
};

} // namespace qv
