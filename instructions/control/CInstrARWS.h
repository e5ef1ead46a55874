#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Arrow switch: the first of four button bits, the data register, the first of
// eight data output points and the logic selector, which the statement writes
// last. Its record holds a D flag, always 0.
class CInstrARWS : public CBoxInstruction {
public:
    CInstrARWS();
};

} // namespace qv
