#include "instructions/CreateElementOfType.h"

#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrCALL.h"
#include "instructions/basic/CInstrCJ.h"
#include "instructions/basic/CInstrDI.h"
#include "instructions/basic/CInstrEI.h"
#include "instructions/basic/CInstrEND.h"
#include "instructions/basic/CInstrFEND.h"
#include "instructions/basic/CInstrFOR.h"
#include "instructions/basic/CInstrI.h"
#include "instructions/basic/CInstrINV.h"
#include "instructions/basic/CInstrIRET.h"
#include "instructions/basic/CInstrJCR.h"
#include "instructions/basic/CInstrJCS.h"
#include "instructions/basic/CInstrLDEQ.h"
#include "instructions/basic/CInstrLDGE.h"
#include "instructions/basic/CInstrLDGT.h"
#include "instructions/basic/CInstrLDLE.h"
#include "instructions/basic/CInstrLDLT.h"
#include "instructions/basic/CInstrLDNE.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrMC.h"
#include "instructions/basic/CInstrMCR.h"
#include "instructions/basic/CInstrNEXT.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrP.h"
#include "instructions/basic/CInstrPLF.h"
#include "instructions/basic/CInstrPLS.h"
#include "instructions/basic/CInstrRET.h"
#include "instructions/basic/CInstrRST.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrSET.h"
#include "instructions/basic/CInstrSMCR.h"
#include "instructions/basic/CInstrSMCS.h"
#include "instructions/basic/CInstrSRET.h"
#include "instructions/basic/CInstrSTL.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrWDT.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"

namespace qv {
namespace {

using ElementCreator = std::unique_ptr<CElement> (*)();

template <class Element> std::unique_ptr<CElement> Create() {
    return std::make_unique<Element>();
}

struct ElementRegistration {
    int32_t typeCode;
    ElementCreator create;
};

// Every element class that can be created by its type code, one row each: a
// new class is registered by adding its row here.
// clang-format off
constexpr ElementRegistration kElementClasses[] = {
    {ElementType::X,   Create<CInstrX>},
    {ElementType::Y,   Create<CInstrY>},
    {ElementType::M,   Create<CInstrM>},
    {ElementType::S,   Create<CInstrS>},
    {ElementType::And, Create<CInstrAND>},
    {ElementType::Or,  Create<CInstrOR>},
    {0,                    Create<CInstrCJ>},
    {1,                    Create<CInstrCALL>},
    {2,                    Create<CInstrSRET>},
    {3,                    Create<CInstrIRET>},
    {4,                    Create<CInstrEI>},
    {5,                    Create<CInstrDI>},
    {6,                    Create<CInstrFEND>},
    {7,                    Create<CInstrWDT>},
    {8,                    Create<CInstrFOR>},
    {9,                    Create<CInstrNEXT>},
    {224,                  Create<CInstrLDEQ>},
    {225,                  Create<CInstrLDGT>},
    {226,                  Create<CInstrLDLT>},
    {228,                  Create<CInstrLDNE>},
    {229,                  Create<CInstrLDLE>},
    {230,                  Create<CInstrLDGE>},
    {ElementType::T,       Create<CInstrT>},
    {ElementType::C,       Create<CInstrC>},
    {ElementType::MC,      Create<CInstrMC>},
    {ElementType::MCR,     Create<CInstrMCR>},
    {ElementType::Inv,     Create<CInstrINV>},
    {ElementType::PLS,     Create<CInstrPLS>},
    {ElementType::PLF,     Create<CInstrPLF>},
    {ElementType::SET,     Create<CInstrSET>},
    {ElementType::RST,     Create<CInstrRST>},
    {ElementType::STL,     Create<CInstrSTL>},
    {ElementType::RET,     Create<CInstrRET>},
    {ElementType::SMCS,    Create<CInstrSMCS>},
    {ElementType::SMCR,    Create<CInstrSMCR>},
    {ElementType::JCS,     Create<CInstrJCS>},
    {ElementType::JCR,     Create<CInstrJCR>},
    {ElementType::END,     Create<CInstrEND>},
    {ElementType::PLabel,  Create<CInstrP>},
    {ElementType::ILabel,  Create<CInstrI>},
};
// clang-format on

} // namespace

std::unique_ptr<CElement> CreateElementOfType(int32_t typeCode) {
    for (const ElementRegistration& row : kElementClasses)
        if (row.typeCode == typeCode) return row.create();
    return nullptr;
}

} // namespace qv
