#pragma once
// The greater than comparison contact: LD>, DLD> in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDGT : public CComparisonContact {
public:
    CInstrLDGT() : CComparisonContact(225, ">", 72, 73) {}
};

} // namespace qv
