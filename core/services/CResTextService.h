#pragma once
// The single object through which the program asks the resource library for
// its text functions: instruction group names, instruction descriptions and
// format texts, error texts of the ladder, IL and SFC checks and model names.
// It also builds the operand tip of an instruction from the operand table.
#include "platform/SharedLibrary.h"

#include <cstdint>
#include <string>

namespace qv {

class CResTextService {
public:
    // The instance, created on first use in the resource module current at
    // that moment (ResourceModule.h); null when it could not be allocated,
    // in which case the next call tries again. It is never destroyed.
    static CResTextService* Instance();

    virtual ~CResTextService();
    CResTextService(const CResTextService&) = delete;
    CResTextService& operator=(const CResTextService&) = delete;

    // Copies of the library's texts in the system code page; empty when the
    // library lacks the function or gives no text.
    std::string FindKindStr(int32_t group) const;
    std::string FindInstructionTip(int32_t code) const;
    std::string FindstrDescription(int32_t code) const;
    std::string FindLadErrorStr(int32_t error) const;
    std::string FindBooleanErrStr(int32_t error) const;
    std::string FindSFCErrStr(int32_t error) const;
    std::string FindModelTypeStr(int32_t modelCode) const;

    // The operand tip of an instruction: the description, then three lines per
    // operand row of the code (description, data width, allowed devices), at
    // most operandCount operands. highlight -1 gives plain text; any other
    // value gives mark-up with the lines of operand number highlight in bold.
    std::string BuildOperandTipText(int32_t code, int32_t operandCount, int32_t highlight) const;

private:
    using TextFunction = const char* (*)(int32_t);

    CResTextService();
    static std::string Call(TextFunction function, int32_t value);

    TextFunction m_findKindStr = nullptr;
    TextFunction m_findInstructionTip = nullptr;
    TextFunction m_findstrDescription = nullptr;
    TextFunction m_findLadErrorStr = nullptr;
    TextFunction m_findBooleanErrStr = nullptr;
    TextFunction m_findSFCErrStr = nullptr;
    TextFunction m_findModelTypeStr = nullptr;
    LibraryHandle m_module = nullptr;
};

} // namespace qv
