#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Seven-segment decode: the data to decode and the place for the pattern.
class CInstrSEGD : public CBoxInstruction {
public:
    CInstrSEGD();
};

} // namespace qv
