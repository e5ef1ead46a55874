/*
 * Creates a ladder element from its numeric type code. The registration rows pair each code with a
 * creator function, and MakeElementCreatorTable spreads them at compile time over two arrays, one
 * for function numbers and one for basic elements. At run time CreateElementOfType picks the array
 * by range, indexes it and calls the creator it finds, or returns null for an empty slot. The
 * table is constant, so calls share no changing state and need no order. A new class needs its
 * header included above and a row below, with a code inside one of the two ranges.
 */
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
#include "instructions/control/CInstrABSD.h"
#include "instructions/control/CInstrALT.h"
#include "instructions/control/CInstrARWS.h"
#include "instructions/control/CInstrASC.h"
#include "instructions/control/CInstrASCI.h"
#include "instructions/control/CInstrCCD.h"
#include "instructions/control/CInstrCRC.h"
#include "instructions/control/CInstrDHSCR.h"
#include "instructions/control/CInstrDHSCS.h"
#include "instructions/control/CInstrDHSZ.h"
#include "instructions/control/CInstrDSW.h"
#include "instructions/control/CInstrDTLK.h"
#include "instructions/control/CInstrDTLK2.h"
#include "instructions/control/CInstrEPSC.h"
#include "instructions/control/CInstrHEX.h"
#include "instructions/control/CInstrHKY.h"
#include "instructions/control/CInstrINCD.h"
#include "instructions/control/CInstrIST.h"
#include "instructions/control/CInstrMBUS.h"
#include "instructions/control/CInstrMTR.h"
#include "instructions/control/CInstrPID.h"
#include "instructions/control/CInstrPLSR.h"
#include "instructions/control/CInstrPLSY.h"
#include "instructions/control/CInstrPR.h"
#include "instructions/control/CInstrPRUN.h"
#include "instructions/control/CInstrPWM.h"
#include "instructions/control/CInstrRAMP.h"
#include "instructions/control/CInstrREF.h"
#include "instructions/control/CInstrRMIO.h"
#include "instructions/control/CInstrROTC.h"
#include "instructions/control/CInstrRS.h"
#include "instructions/control/CInstrSEGD.h"
#include "instructions/control/CInstrSEGL.h"
#include "instructions/control/CInstrSER.h"
#include "instructions/control/CInstrSORT.h"
#include "instructions/control/CInstrSPD.h"
#include "instructions/control/CInstrSTMR.h"
#include "instructions/control/CInstrTEXTP.h"
#include "instructions/control/CInstrTKY.h"
#include "instructions/control/CInstrTTMR.h"
#include "instructions/control/CInstrVRRD.h"
#include "instructions/control/CInstrVRSC.h"
#include "instructions/data/CInstrADD.h"
#include "instructions/data/CInstrANR.h"
#include "instructions/data/CInstrANS.h"
#include "instructions/data/CInstrBCD.h"
#include "instructions/data/CInstrBIN.h"
#include "instructions/data/CInstrBMOV.h"
#include "instructions/data/CInstrBON.h"
#include "instructions/data/CInstrCML.h"
#include "instructions/data/CInstrCMP.h"
#include "instructions/data/CInstrDEC.h"
#include "instructions/data/CInstrDECO.h"
#include "instructions/data/CInstrDIV.h"
#include "instructions/data/CInstrENCO.h"
#include "instructions/data/CInstrFLT.h"
#include "instructions/data/CInstrFMOV.h"
#include "instructions/data/CInstrINC.h"
#include "instructions/data/CInstrMEAN.h"
#include "instructions/data/CInstrMOV.h"
#include "instructions/data/CInstrMUL.h"
#include "instructions/data/CInstrNEG.h"
#include "instructions/data/CInstrRCL.h"
#include "instructions/data/CInstrRCR.h"
#include "instructions/data/CInstrROL.h"
#include "instructions/data/CInstrROR.h"
#include "instructions/data/CInstrSFRD.h"
#include "instructions/data/CInstrSFTL.h"
#include "instructions/data/CInstrSFTR.h"
#include "instructions/data/CInstrSFWR.h"
#include "instructions/data/CInstrSMOV.h"
#include "instructions/data/CInstrSQR.h"
#include "instructions/data/CInstrSUB.h"
#include "instructions/data/CInstrSUM.h"
#include "instructions/data/CInstrWAND.h"
#include "instructions/data/CInstrWOR.h"
#include "instructions/data/CInstrWSFL.h"
#include "instructions/data/CInstrWSFR.h"
#include "instructions/data/CInstrWXOR.h"
#include "instructions/data/CInstrXCH.h"
#include "instructions/data/CInstrZCP.h"
#include "instructions/data/CInstrZRST.h"
#include "instructions/float/CInstrDACOS.h"
#include "instructions/float/CInstrDASIN.h"
#include "instructions/float/CInstrDATAN.h"
#include "instructions/float/CInstrDCOS.h"
#include "instructions/float/CInstrDDEG.h"
#include "instructions/float/CInstrDEADD.h"
#include "instructions/float/CInstrDEBCD.h"
#include "instructions/float/CInstrDEBIN.h"
#include "instructions/float/CInstrDECMP.h"
#include "instructions/float/CInstrDEDIV.h"
#include "instructions/float/CInstrDEMOV.h"
#include "instructions/float/CInstrDEMUL.h"
#include "instructions/float/CInstrDENEG.h"
#include "instructions/float/CInstrDESQR.h"
#include "instructions/float/CInstrDESUB.h"
#include "instructions/float/CInstrDEXP.h"
#include "instructions/float/CInstrDEZCP.h"
#include "instructions/float/CInstrDLOG10.h"
#include "instructions/float/CInstrDLOGE.h"
#include "instructions/float/CInstrDRAD.h"
#include "instructions/float/CInstrDRVA.h"
#include "instructions/float/CInstrDRVI.h"
#include "instructions/float/CInstrDSIN.h"
#include "instructions/float/CInstrDTAN.h"
#include "instructions/float/CInstrGBIN.h"
#include "instructions/float/CInstrGRY.h"
#include "instructions/float/CInstrINT.h"
#include "instructions/float/CInstrPG.h"
#include "instructions/float/CInstrPLSV.h"
#include "instructions/float/CInstrSWAP.h"
#include "instructions/float/CInstrTADD.h"
#include "instructions/float/CInstrTCMP.h"
#include "instructions/float/CInstrTRD.h"
#include "instructions/float/CInstrTSUB.h"
#include "instructions/float/CInstrTWR.h"
#include "instructions/float/CInstrTZCP.h"
#include "instructions/float/CInstrZRN.h"

namespace qv {
namespace {

using ElementCreator = std::unique_ptr<CElement> (*)();

// Gives each element class a creator with the same signature, so that one pointer type can hold
// them all. Naming Create<CInstrX> in a row instantiates the function for that class, and its
// address is a constant, which is what lets the whole table be built by the compiler.
template <class Element> std::unique_ptr<CElement> Create() {
    // Calls the constructor without arguments, so a class that needs any cannot be registered this
    // way. The pointer to the derived class converts to one to CElement on return, and ownership
    // passes to the caller.
    return std::make_unique<Element>();
}

// One row of the list below. Rows are placed by their code and not by their position, so the list
// may stay grouped by topic: the rows for 10 to 49 stand before those for 0 to 9 without any
// effect on the lookup.
struct ElementRegistration {
    // For a box class this must equal the typeCode in its descriptor. Nothing here compares the
    // two, and a mismatch would create an element that carries another code than the one asked
    // for.
    int32_t typeCode;
    // Must not be null: the duplicate check takes a null slot for a free one, and the lookup takes
    // it for a code without a class.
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
    // Data handling.
    {10, Create<CInstrCMP>},
    {11, Create<CInstrZCP>},
    {12, Create<CInstrMOV>},
    {13, Create<CInstrSMOV>},
    {14, Create<CInstrCML>},
    {15, Create<CInstrBMOV>},
    {16, Create<CInstrFMOV>},
    {17, Create<CInstrXCH>},
    {18, Create<CInstrBCD>},
    {19, Create<CInstrBIN>},
    {20, Create<CInstrADD>},
    {21, Create<CInstrSUB>},
    {22, Create<CInstrMUL>},
    {23, Create<CInstrDIV>},
    {24, Create<CInstrINC>},
    {25, Create<CInstrDEC>},
    {26, Create<CInstrWAND>},
    {27, Create<CInstrWOR>},
    {28, Create<CInstrWXOR>},
    {29, Create<CInstrNEG>},
    {30, Create<CInstrROR>},
    {31, Create<CInstrROL>},
    {32, Create<CInstrRCR>},
    {33, Create<CInstrRCL>},
    {34, Create<CInstrSFTR>},
    {35, Create<CInstrSFTL>},
    {36, Create<CInstrWSFR>},
    {37, Create<CInstrWSFL>},
    {38, Create<CInstrSFWR>},
    {39, Create<CInstrSFRD>},
    {40, Create<CInstrZRST>},
    {41, Create<CInstrDECO>},
    {42, Create<CInstrENCO>},
    {43, Create<CInstrSUM>},
    {44, Create<CInstrBON>},
    {45, Create<CInstrMEAN>},
    {46, Create<CInstrANS>},
    {47, Create<CInstrANR>},
    {48, Create<CInstrSQR>},
    {49, Create<CInstrFLT>},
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
    {111, Create<CInstrDEZCP>},
    {121, Create<CInstrDESUB>},
    {124, Create<CInstrDEXP>},
    {125, Create<CInstrDLOGE>},
    {126, Create<CInstrDLOG10>},
    {129, Create<CInstrINT>},
    {130, Create<CInstrDSIN>},
    {132, Create<CInstrDTAN>},
    {136, Create<CInstrDRAD>},
    {147, Create<CInstrSWAP>},
    {155, Create<CInstrPG>},
    {156, Create<CInstrZRN>},
    {157, Create<CInstrPLSV>},
    {160, Create<CInstrTCMP>},
    {161, Create<CInstrTZCP>},
    {162, Create<CInstrTADD>},
    {163, Create<CInstrTSUB>},
    {166, Create<CInstrTRD>},
    {167, Create<CInstrTWR>},
    {170, Create<CInstrGRY>},
    {171, Create<CInstrGBIN>},

    // Convenience, high-speed counter and refresh, pulse output.
    {50, Create<CInstrREF>},
    {52, Create<CInstrMTR>},
    {53, Create<CInstrDHSCS>},
    {54, Create<CInstrDHSCR>},
    {55, Create<CInstrDHSZ>},
    {56, Create<CInstrSPD>},
    {57, Create<CInstrPLSY>},
    {58, Create<CInstrPWM>},
    {59, Create<CInstrPLSR>},
    {60, Create<CInstrIST>},
    {61, Create<CInstrSER>},
    {62, Create<CInstrABSD>},
    {63, Create<CInstrINCD>},
    {64, Create<CInstrTTMR>},
    {65, Create<CInstrSTMR>},

    // Alternate, ramp, rotary table, sort, keypad, switch and display.
    {66, Create<CInstrALT>},
    {67, Create<CInstrRAMP>},
    {68, Create<CInstrROTC>},
    {69, Create<CInstrSORT>},
    {70, Create<CInstrTKY>},
    {71, Create<CInstrHKY>},
    {72, Create<CInstrDSW>},
    {73, Create<CInstrSEGD>},
    {74, Create<CInstrSEGL>},
    {75, Create<CInstrARWS>},

    // Serial data, code conversion, ASCII text and print, potentiometer,
    // PID, MBUS and EPSC, data link, remote I/O and text.
    {76, Create<CInstrASC>},
    {77, Create<CInstrPR>},
    {80, Create<CInstrRS>},
    {81, Create<CInstrPRUN>},
    {82, Create<CInstrASCI>},
    {83, Create<CInstrHEX>},
    {84, Create<CInstrCCD>},
    {85, Create<CInstrVRRD>},
    {86, Create<CInstrVRSC>},
    {87, Create<CInstrMBUS>},
    {88, Create<CInstrPID>},
    {89, Create<CInstrEPSC>},
    {188, Create<CInstrCRC>},
    {190, Create<CInstrDTLK>},
    {191, Create<CInstrRMIO>},
    {192, Create<CInstrTEXTP>},
    {193, Create<CInstrDTLK2>},

    // Floating-point compare, move, conversion and arithmetic,
    // trigonometric and angle conversion, positioning drive.
    {110, Create<CInstrDECMP>},
    {112, Create<CInstrDEMOV>},
    {118, Create<CInstrDEBCD>},
    {119, Create<CInstrDEBIN>},
    {120, Create<CInstrDEADD>},
    {122, Create<CInstrDEMUL>},
    {123, Create<CInstrDEDIV>},
    {127, Create<CInstrDESQR>},
    {128, Create<CInstrDENEG>},
    {131, Create<CInstrDCOS>},
    {133, Create<CInstrDASIN>},
    {134, Create<CInstrDACOS>},
    {135, Create<CInstrDATAN>},
    {137, Create<CInstrDDEG>},
    {158, Create<CInstrDRVI>},
    {159, Create<CInstrDRVA>},
};
// clang-format on

// The registration rows indexed by type code: one slot for each function
// number 0-230 and each basic element, so that a network reader finds the
// class of each of its thousands of element records in one step.
constexpr int32_t kFunctionNumbers = 231;
// Both ends count, hence the + 1: if ILabel were X + 4, the codes X to X + 4 would need 5 slots.
// The range rests on X being the lowest basic code and ILabel the highest, so a basic element
// numbered outside them needs new bounds here, in the table builder and in the lookup alike.
constexpr int32_t kBasicElements = ElementType::ILabel - ElementType::X + 1;

// Two arrays instead of one, so that the codes between the two ranges take no space. Each array
// has its own base: a function number is its own index, while a basic code is first reduced by
// ElementType::X.
struct ElementCreatorTable {
    // The empty braces set each slot to null. The numbered rows leave gaps, 51, 78, 79 and 227
    // among them, and a null slot is how such a gap is recognised.
    ElementCreator functions[kFunctionNumbers] = {};
    // Null at first as well, so a code between X and ILabel that has no row gives no element
    // instead of a call through a stray pointer.
    ElementCreator basic[kBasicElements] = {};
};

// Runs during compilation, so a mistake in the rows shows up as a build error and not as a missing
// element at run time. It handles the rows one after the other: choose the slot by range, check
// that it exists and is free, then store the creator.
constexpr ElementCreatorTable MakeElementCreatorTable() {
    // The member initialisers have cleared the slots at this point. The duplicate check below
    // relies on it, because it reads a slot before anything has been written there.
    ElementCreatorTable table;
    // Order does not matter here, since two rows can never share a slot: the second one would fail
    // the check and not replace the first.
    for (const ElementRegistration& row : kElementClasses) {
        // Starts as null again for each row. If neither range takes the code, it is still null at
        // the check, which is how a row out of range is noticed.
        ElementCreator* slot = nullptr;
        // Code 224 goes to functions[224], and 230 is the last number that fits. A row for 231
        // fails this test and, unless it lies in the basic range, stops the build until
        // kFunctionNumbers is raised. For the basic elements, X goes to basic[0] and ILabel to the
        // last slot.
        if (row.typeCode >= 0 && row.typeCode < kFunctionNumbers)
            slot = &table.functions[row.typeCode];
        else if (row.typeCode >= ElementType::X && row.typeCode <= ElementType::ILabel)
            slot = &table.basic[row.typeCode - ElementType::X];
        // A row outside both ranges, or a second row for one code, stops the build here.
        if (!slot || *slot) throw "element registration without a slot of its own";
        *slot = row.create;
    }
    // Reached only when each row has found a free slot, so a finished table holds exactly one
    // creator per registered code.
    return table;
}

// The constexpr is what turns the throw above into a build error, because a constant expression
// may not throw. As a plain const, the table could be initialised at program start instead, and a
// bad row would then end the program there. It also means that the table is ready before any other
// static object is constructed.
constexpr ElementCreatorTable kElementCreators = MakeElementCreatorTable();

} // namespace

// The caller owns the new element and has to test for null, as CreateLabelElement and
// CreateElementByMnemonic do. The element comes in the state its constructor gives it; for a box
// that means the descriptor's base mnemonic and placeholder operands. Flags, operands and label
// names are set afterwards by the caller.
std::unique_ptr<CElement> CreateElementOfType(int32_t typeCode) {
    // Stays null when the code lies in neither range, so an unknown code and an unregistered one
    // end the same way at the return.
    ElementCreator create = nullptr;
    // The tests must match those in MakeElementCreatorTable in bounds, order and offset, or a code
    // would read another slot than the one its creator was stored in. They also guard the arrays:
    // typeCode is any int32_t the caller passes, and 231, for instance, would be one past the end
    // of functions. Unlike a bad row, a bad code here is no error and raises nothing.
    if (typeCode >= 0 && typeCode < kFunctionNumbers)
        create = kElementCreators.functions[typeCode];
    else if (typeCode >= ElementType::X && typeCode <= ElementType::ILabel)
        create = kElementCreators.basic[typeCode - ElementType::X];
    // Calling a null function pointer would be undefined, so the test comes first. Each call
    // constructs a new object; elements are not shared between callers.
    return create ? create() : nullptr;
}

} // namespace qv
