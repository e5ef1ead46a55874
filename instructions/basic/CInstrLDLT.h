#pragma once
// The less than comparison contact: LD<, DLD< in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDLT : public CComparisonContact {
public:
    CInstrLDLT() : CComparisonContact(226, "<", 84, 85) {}
};

} // namespace qv
