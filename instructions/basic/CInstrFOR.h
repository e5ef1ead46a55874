#pragma once
// FOR K10: opens a loop of the given number of repetitions, closed by NEXT.
// It stands alone in its network.
#include "instructions/basic/CLeftOperandElement.h"

namespace qv {

class CInstrFOR : public CLeftOperandElement {
public:
    CInstrFOR()
        : CLeftOperandElement(8, "FOR", 120, {false, true, 1, 0, true},
                              ElementMessage::CoilStatementRejected) {}
};

} // namespace qv
