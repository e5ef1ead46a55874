#pragma once
// The not-equal comparison contact: LD<>, DLD<> in 32 bits.
#include "instructions/basic/CComparisonContact.h"

namespace qv {

class CInstrLDNE : public CComparisonContact {
public:
    CInstrLDNE() : CComparisonContact(228, "<>", 62, 63) {}
};

} // namespace qv
