/*
 * Exercises the element factory from three sides: known codes give the expected dynamic type and
 * starting mnemonic, codes outside the set give null, and a created element carries the requested
 * code in m_typeCode. CreateElementOfType returns an owning pointer, with null as the answer for a
 * code without a class. The last test walks whole code ranges, so it reaches codes that the first
 * table doesn't name.
 */
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

namespace qv {
namespace {

TEST(ElementFactory, EachTypeCodeCreatesItsClassInItsDefaultState) {
    struct Case {
        int32_t typeCode;
        std::type_index type;
        const char* mnemonic;
    };
    const Case cases[] = {
        {ElementType::X, typeid(CInstrX), "X000"},    {ElementType::Y, typeid(CInstrY), "Y000"},
        {ElementType::M, typeid(CInstrM), "M0"},      {ElementType::S, typeid(CInstrS), "S0"},
        {ElementType::And, typeid(CInstrAND), "AND"}, {ElementType::Or, typeid(CInstrOR), "OR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeCode);
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        ASSERT_NE(e, nullptr);
        // typeid yields the class of the created object, not CElement, because it is applied to a
        // reference to a polymorphic type.
        const CElement& created = *e;
        EXPECT_EQ(std::type_index(typeid(created)), c.type);
        EXPECT_EQ(e->m_mnemonic, c.mnemonic);
    }
}

TEST(ElementFactory, CodesOutsideTheElementSetCreateNothing) {
    // No function number 51 or 227 exists; 231 and 70024 lie just past the two ranges.
    for (int32_t code : {-1, 51, 227, 231, 69999, 70024})
        EXPECT_EQ(CreateElementOfType(code), nullptr) << code;
}

TEST(ElementFactory, ACreatedElementCarriesTheCodeItWasCreatedFor) {
    // The network loader overwrites the code after creation, which would hide
    // a registration row that names the wrong class.
    auto check = [](int32_t from, int32_t to) {
        for (int32_t code = from; code <= to; ++code) {
            // Codes without a class come back null and are skipped, so gaps in the ranges don't
            // fail this test.
            if (std::unique_ptr<CElement> e = CreateElementOfType(code)) {
                EXPECT_EQ(e->m_typeCode, code);
            }
        }
    };
    check(0, 230);
    check(ElementType::X, ElementType::ILabel);
}

} // namespace
} // namespace qv
