#pragma once
// The less-or-equal comparison contact: LD<=, DLD<= in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDLE : public CComparisonContact {
public:
    CInstrLDLE() : CComparisonContact(229, "<=", 74, 75) {}
};

} // namespace qv
