#pragma once
// The greater-or-equal comparison contact: LD>=, DLD>= in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDGE : public CComparisonContact {
public:
    CInstrLDGE() : CComparisonContact(230, ">=", 86, 87) {}
};

} // namespace qv
