#pragma once
// The base of every program object (IL, ladder, SFC, FBD): the compiled step
// list, the program's password text and the checks the document asks of any
// program whatever its notation.
#include "core/program/TextEntry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The eight-character text that stands for "no program password".
inline constexpr const char* kNoProgramPassword = "5B8E2D7C";

class CProgramUnit {
public:
    CProgramUnit() = default;
    virtual ~CProgramUnit() = default;
    CProgramUnit(const CProgramUnit&) = default;
    CProgramUnit& operator=(const CProgramUnit&) = default;

    // Each answers 1 when no statement of the program is in the family's
    // exclusion list, 0 at the first that is.
    virtual int32_t CheckMV300Instructions() { return 1; }
    virtual int32_t CheckMV200Instructions() { return 1; }
    virtual int32_t CheckVB8Instructions() { return 1; }
    virtual int32_t CheckQHInstructions() { return 1; }
    // Answers 1 when some statement uses a VB8-only instruction.
    virtual int32_t UsesVB8OnlyInstructions() { return 1; }
    virtual int32_t CheckBaseInstructions() { return 1; }
    // Adds the devices the program uses to the two lists.
    virtual void CollectDevices(std::vector<std::string>& /*used*/, std::vector<std::string>& /*covered*/) {}
    // Rebuilds the step list from the program's own form; 1 on success.
    virtual int32_t Compile() { return 1; }
    virtual int32_t CheckOption(int32_t) { return 1; }

    // Appends {stepCount, kind, text, 0}; returns 1.
    int32_t AppendStep(int32_t kind, int32_t stepCount, const std::string& text);

    // Replaces each run of arithmetic statements between two NOP statements
    // that forms a MATH expression by one MATH-family statement (the form in
    // which a MATH statement comes back from the controller).
    void RebuildMathStatements();
    // Builds the MATH statement of the steps strictly between the NOP steps
    // first and last; 0 when they do not form one.
    int32_t BuildMathStatement(size_t first, size_t last, std::string& statement) const;

    // The form flags of an arithmetic mnemonic (DADDP: double, pulse).
    static void ParseMathForm(const std::string& mnemonic, int32_t& isDouble, int32_t& isFloat,
                              int32_t& isPulse);
    // ADD D0 D1 D2 -> destination D2, expression D0+D1; DSIN D0 D2 -> D2,
    // SIN(D0). 0 for any other statement.
    static int32_t InstructionToExpression(const std::string& statement, std::string& destination,
                                           std::string& expression);

    int32_t m_property1 = 0;
    int32_t m_property2 = 0;
    std::string m_password = kNoProgramPassword;
    // Lock state of the program password: 0 none, 1 locked, 2 unlocked.
    int32_t m_passwordState = 0;
    int32_t m_failedAttempts = 0;
    std::vector<TextEntry> m_steps;
    int32_t m_flag = 1;
};

} // namespace qv
