// Every form of the floating-point, positioning, code and clock boxes behind
// LD X000, with operands the catalogue allows: converted to FBD it compiles
// back to the same statements, and the FBD block writes, reads and writes
// the same bytes.
#include "IlToFbd.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/file/ElementRecordIO.h"
#include "instructions/ElementForms.h"
#include "support/FakeVorbix.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kBoxTypes[] = {111, 121, 124, 125, 126, 129, 130, 132, 136, 147, 155,
                                 156, 157, 160, 161, 162, 163, 166, 167, 170, 171};

// An operand of the first kind the catalogue row allows, numbered by position
// so that no two operands of a statement are the same.
std::string OperandFor(int32_t code, int32_t position) {
    const int32_t row = FindOperandTableRow(code, position);
    const char letter = row >= 0 ? InstrOperandTable[row].devices[0] : 'D';
    const std::string n = std::to_string(2 * position);
    switch (letter) {
    case 'K':
    case 'H':
        return std::string(1, letter) + n;
    case 'X':
    case 'Y':
        return std::string(1, letter) + "00" + n;
    default:
        return std::string(1, letter) + n;
    }
}

std::string StatementFor(const ElementForm& form) {
    std::string statement = form.text;
    const int32_t row = FindMnemonic(form.text);
    const int32_t code = row >= 0 ? InstrMnemonicTable[row].code : -1;
    const int32_t operands = row >= 0 ? InstrMnemonicTable[row].operandCount : 1;
    for (int32_t position = 1; position <= operands; ++position)
        statement += " " + OperandFor(code, position);
    return statement;
}

std::string Written(CFBDProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    program.Write(writer);
    return mem.Data();
}

Lines StepTexts(const CFBDProgram& program) {
    Lines texts;
    for (const TextEntry& step : program.m_steps)
        texts.push_back(step.text);
    return texts;
}

TEST(BoxFormRoundTrip, EveryFormCompilesBackAndStoresStably) {
    test::ScopedFakeVorbix vorbix;
    int32_t forms = 0;
    for (const ElementForm& form : ElementForms()) {
        if (std::find(std::begin(kBoxTypes), std::end(kBoxTypes), form.typeCode) == std::end(kBoxTypes))
            continue;
        ++forms;
        const std::string statement = StatementFor(form);
        SCOPED_TRACE(statement);
        const Lines il = {"LD X000", statement, "NOP"};
        CFBDProgram program;
        ASSERT_EQ(test::ConvertInto(program, il), 1);
        program.LayoutNetworks();
        ASSERT_EQ(program.Compile(), 1) << program.m_errorText;
        EXPECT_EQ(StepTexts(program), il);

        const std::string bytes = Written(program);
        CFBDProgram back;
        CMemFile mem(bytes);
        CScrambledFile file(mem);
        ElementRecordReader reader(file);
        ASSERT_EQ(back.Read(reader), 1) << reader.Error();
        EXPECT_EQ(Written(back), bytes);
        ASSERT_EQ(back.Compile(), 1) << back.m_errorText;
        EXPECT_EQ(StepTexts(back), il);
    }
    EXPECT_GT(forms, 0);
}

} // namespace
} // namespace qv
