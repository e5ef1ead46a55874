#pragma once
// The equal comparison contact: LD=, DLD= in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDEQ : public CComparisonContact {
public:
    CInstrLDEQ() : CComparisonContact(224, "=", 60, 61) {}
};

} // namespace qv
