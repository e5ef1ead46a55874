#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Averages n values: source, destination, n.
class CInstrMEAN : public CBoxInstruction {
public:
    CInstrMEAN();
};

} // namespace qv
