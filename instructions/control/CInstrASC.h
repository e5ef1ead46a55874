#pragma once
#include "instructions/CBoxInstruction.h"

namespace qv {

// Stores the ASCII codes of a text of up to 8 characters from a destination
// device on. The text is no device: the statement carries it between its
// first and last blank, blanks inside and at its end included, as a field of
// exactly 8 bytes (cut or padded with blanks); the element keeps and draws it
// whole. It is never registered for monitoring, shows no live value and is
// drawn as an error only when the operand check has set its role flag (a
// text longer than 8 bytes), never for being "??".
class CInstrASC : public CBoxInstruction {
public:
    CInstrASC();

    void SetFromStatement(const std::string& statement) override;
    int32_t GetStatementText(std::string& out) override;
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    int32_t Validate() override;
    int32_t CalcTextWidth() override;
    bool IsBoxOperandShownAsError(int32_t role, const std::string& operand) override;
    bool HasBoxOperandLiveValue(int32_t role) override;
};

} // namespace qv
