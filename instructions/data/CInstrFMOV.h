#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Fills a block with one value: source, destination, count.
class CInstrFMOV : public CBoxInstruction {
public:
    CInstrFMOV();
};

} // namespace qv
