/*
 * Feeds statement texts and device texts to the two static factories of CBooleanToFBD and checks
 * the elements that come out. CreateElement gets the forms listed by ElementForms, labels, and
 * texts it must refuse; CreateDeviceElement gets device names such as X000. Both report a refusal
 * as a null pointer. ClassExists works as a switch in the tests: where CreateElementOfType has no
 * class for a type code, a test expects null or leaves the case out, so the expectations tighten
 * by themselves as classes are added.
 */
#include "compile/CBooleanToFBD.h"
#include "core/catalogue/InstrCatalogue.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"
#include "instructions/basic/CInstrX.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace qv {
namespace {

// Asks by type code, without a text, so that a null from CBooleanToFBD can be told apart: the
// class is missing, or the statement was not recognised.
bool ClassExists(int32_t typeCode) {
    return CreateElementOfType(typeCode) != nullptr;
}

TEST(StatementFactory, EveryFormCreatesItsClassReadFromTheStatementOrNothingWhileTheClassIsMissing) {
    for (const ElementForm& form : ElementForms()) {
        // A form without operands is the whole statement: WDT tells WDTP from
        // the whole text, and ANR takes its form from it (DANR is no
        // catalogue mnemonic).
        const int32_t row = FindMnemonic(form.text);
        // A negative row means the form is not in the catalogue. It is then tested with operands,
        // and the order of the || keeps that row from indexing InstrMnemonicTable.
        const bool takesOperands =
            form.typeCode != 47 && (row < 0 || InstrMnemonicTable[row].operandCount > 0);
        const std::string statement = takesOperands ? form.text + " D0 K1" : form.text;
        SCOPED_TRACE(statement);
        std::unique_ptr<CElement> e = CBooleanToFBD::CreateElement(statement);
        if (!ClassExists(form.typeCode)) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, form.typeCode);
        // The statement picks the form; AND and OR comparisons read as LD.
        EXPECT_EQ(e->m_mnemonic, form.readAs.empty() ? form.text : form.readAs);
    }
}

TEST(StatementFactory, StatementsReadTheirFormAndOperands) {
    struct Case {
        const char* statement;
        int32_t typeCode;
        const char* mnemonic;
        int32_t doubleWord, pulse;
        const char* input1;
    };
    // DAND and DAND= differ by one character but lead to different blocks: DAND D0 D2 D4 keeps its
    // mnemonic and has code 26, while DAND= D0 K1 has code 224 and reads as DLD=.
    const Case cases[] = {
        {"DMOVP D0 D2", 12, "DMOVP", 1, 1, "D0"},  {"MOV K1 D0", 12, "MOV", 0, 0, "K1"},
        {"DAND D0 D2 D4", 26, "DAND", 1, 0, "D0"}, {"DAND= D0 K1", 224, "DLD=", 1, 0, "D0"},
        {"OR>= D0 K5", 230, "LD>=", 0, 0, "D0"},   {"AND<> D4 K7", 228, "LD<>", 0, 0, "D4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        if (!ClassExists(c.typeCode)) continue;
        std::unique_ptr<CElement> e = CBooleanToFBD::CreateElement(c.statement);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.mnemonic);
        EXPECT_EQ(e->IsDoubleWord(), c.doubleWord);
        EXPECT_EQ(e->IsPulse(), c.pulse);
        EXPECT_EQ(e->GetInput1(), c.input1);
    }
}

TEST(StatementFactory, LabelStatementsCreateLabelsNamedByTheStatement) {
    struct Case {
        const char* statement;
        int32_t typeCode;
    };
    // The whole statement becomes the mnemonic, and a letter without a number is still a label.
    for (const Case& c : {Case{"P10", ElementType::PLabel}, Case{"P", ElementType::PLabel},
                          Case{"I001", ElementType::ILabel}, Case{"I", ElementType::ILabel}}) {
        SCOPED_TRACE(c.statement);
        std::unique_ptr<CElement> e = CBooleanToFBD::CreateElement(c.statement);
        if (!ClassExists(c.typeCode)) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.statement);
    }
}

// LD, AND and OUT on a device yield null here; blocks for devices come from CreateDeviceElement.
// Other texts probe the edge of the match: a letter inside a label number, an operand after a
// label, lower case and a leading blank are refused, not corrected.
TEST(StatementFactory, StatementsOutsideTheTableCreateNothing) {
    for (const char* statement :
         {"P1A", "IA0", "IA1", "P10 X", "FROM K0 K10 D0 K1", "DTOP K0 K1 D0 K1", "LDP= D0 K1", "DANDP= D0 K1",
          "ORP<> D0 K1", "AXDRVA K0 K1 K2", "NMT K1 K2", "mov K1 D0", "LD X000", "AND X001", "OUT Y000",
          "INV", "ANB", "", " MOV K1 D0"})
        EXPECT_EQ(CBooleanToFBD::CreateElement(statement), nullptr) << '"' << statement << '"';
}

TEST(StatementFactory, DeviceTextsCreateTheBlockOfTheirLetter) {
    struct Case {
        const char* device;
        int32_t typeCode;
    };
    const Case cases[] = {{"X000", ElementType::X}, {"Y017", ElementType::Y}, {"M8000", ElementType::M},
                          {"S20", ElementType::S},  {"T5", ElementType::T},   {"C199", ElementType::C},
                          {"X", ElementType::X}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        std::unique_ptr<CElement> e = CBooleanToFBD::CreateDeviceElement(c.device);
        if (!ClassExists(c.typeCode)) {
            EXPECT_EQ(e, nullptr);
            continue;
        }
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->m_typeCode, c.typeCode);
        EXPECT_EQ(e->m_mnemonic, c.device);
        EXPECT_EQ(e->m_contactKind, 0);
    }
    // A right m_typeCode does not prove the right class, so the dynamic type is compared too.
    // typeid gives it because it is applied to a reference to a polymorphic object, not to the
    // pointer.
    std::unique_ptr<CElement> x = CBooleanToFBD::CreateDeviceElement("X001");
    const CElement& created = *x;
    EXPECT_EQ(std::type_index(typeid(created)), std::type_index(typeid(CInstrX)));
}

TEST(StatementFactory, ATimerBlockFromItsDeviceTextKeepsItsDefaultPreset) {
    if (!ClassExists(ElementType::T)) GTEST_SKIP() << "the timer block does not exist yet";
    std::unique_ptr<CElement> t = CBooleanToFBD::CreateDeviceElement("T5");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_mnemonic, "T5");
    EXPECT_EQ(t->GetInput1(), "??");
}

TEST(StatementFactory, OtherDeviceLettersCreateNothing) {
    for (const char* device : {"D0", "K10", "x000", "", "P10", "Z0"})
        EXPECT_EQ(CBooleanToFBD::CreateDeviceElement(device), nullptr) << '"' << device << '"';
}

} // namespace
} // namespace qv
