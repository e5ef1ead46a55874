#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Shows a text on a text operator panel: the text file number (the output,
// first in the statement), the data register to show and the panel's number
// of lines. The instruction exists in its pulse form only: the stored
// mnemonic "TEXTP" carries the P, the pulse flag is set from construction on
// and never cleared, so that no "TEXTPP" or "TEXT" can arise.
class CInstrTEXTP : public CBoxInstruction {
public:
    CInstrTEXTP();

    int32_t Load(ElementRecordReader& reader) override;
    void SetPulse(int32_t on) override;
};

} // namespace qv
