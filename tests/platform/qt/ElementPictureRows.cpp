// What the element picture shows: the element classes with their variants,
// comments in code page 936, placeholders, invalid operands and selection.
#include "ElementPicture.h"

#include "core/catalogue/InstrCatalogue.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/StandInInstruction.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrC.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrT.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "platform/CodePage.h"

namespace qv::test {
namespace {

using Elements = std::vector<std::unique_ptr<CElement>>;

// A comment written in UTF-8 here, held in code page 936 as the elements keep it.
template <typename Block>
std::unique_ptr<CElement> Device(const char* device, int32_t contactKind, int32_t invertedCoil,
                                 const std::string& comment = {}) {
    // The fields are set directly, with no statement parsed, so the caller must keep the device
    // text and contactKind in step: X002P goes with kind 1, X003F with kind 3. No input is linked
    // here either, which is why T0 and C5P, made this way in the "T C INV" row, stand as contacts
    // there and not as coils.
    auto block = std::make_unique<Block>();
    block->m_mnemonic = device;
    block->m_contactKind = contactKind;
    block->m_invertedCoil = invertedCoil;
    // Both edge flags follow from contactKind: 1 sets only m_pulse, 3 sets only m_fallingEdge, and
    // 0 and 2 leave both off. For X003F, with kind 3, m_pulse is off and m_fallingEdge is on.
    block->m_pulse = contactKind == 1;
    block->m_fallingEdge = contactKind == 3;
    block->SetComment(comment);
    return block;
}

// Only the pin count and the comment differ from a freshly made block. The rows ask for 1, 3 and 5
// pins, so that AND and OR are each shown with a single input and with several.
template <typename Block> std::unique_ptr<CElement> Logic(int32_t pins, const std::string& comment = {}) {
    auto block = std::make_unique<Block>();
    block->SetInputPinCount(pins);
    block->SetComment(comment);
    return block;
}

// Builds a box without the IL parser, so a row can show operand states that are chosen by hand.
// The positions map goes to the constructor and also decides which role gets which operand.
std::unique_ptr<CElement> Box(int32_t typeCode, const char* mnemonic, std::vector<std::string> operands,
                              std::map<int32_t, int32_t> positions, const std::string& comment = {}) {
    auto box = std::make_unique<StandInInstruction>(typeCode, mnemonic, positions);
    size_t i = 0;
    for (const auto& [role, position] : positions) {
        (void)position;
        // With fewer operands than roles the remaining roles keep what the constructor gave them;
        // operands beyond the last role are ignored. The test must come before the indexing below,
        // which would otherwise read past the end of the vector.
        if (i >= operands.size()) break;
        *box->RoleOperand(role) = operands[i];
        *box->RoleInvalidFlag(role) = operands[i] == kPlaceholderOperand ? 1 : 0;
        ++i;
    }
    box->SetComment(comment);
    return box;
}

// A box instruction as the conversion makes it: created by its type code and
// set from its IL statement.
std::unique_ptr<CElement> FromStatement(int32_t typeCode, const char* statement,
                                        const std::string& comment = {}) {
    // The result is used at once, so typeCode has to be one for which the factory makes an
    // element. The statement must not be null here; Stated is the helper that accepts null.
    std::unique_ptr<CElement> box = CreateElementOfType(typeCode);
    box->SetFromStatement(statement);
    box->SetComment(comment);
    return box;
}

// The row keeps the order of the list, and callers rely on that when they pick an element by index
// afterwards: inserting a statement before such an element means changing the index too. The
// elements are pushed one by one because a braced list cannot hand over move-only unique_ptrs.
Elements Statements(std::initializer_list<std::pair<int32_t, const char*>> list) {
    Elements row;
    for (const auto& [typeCode, statement] : list)
        row.push_back(FromStatement(typeCode, statement));
    return row;
}

// An element of the type code filled from its statement (operands entered
// and valid), or left as created when the statement is null.
std::unique_ptr<CElement> Stated(int32_t typeCode, const char* statement, const std::string& comment = {}) {
    std::unique_ptr<CElement> e = CreateElementOfType(typeCode);
    // With a null statement the element keeps the operands and flags it was created with, which is
    // how the rows show instructions that nobody has filled in yet. The comment is set in both
    // cases.
    if (statement) e->SetFromStatement(statement);
    e->SetComment(comment);
    return e;
}

} // namespace

// Each row holds a function and not finished elements, for two reasons. The braced list is copied
// into the vector, which unique_ptrs would not allow, and drawing a panel changes the elements
// (comment shown, width, position), so each panel has to start from new ones.
std::vector<PictureRow> PictureRows() {
    return {
        {"X Y M S",
         [] {
             Elements row;
             // These four inputs go through the contact kinds in the order 0, 2, 1, 3, so each
             // combination of the edge flags that Device can make appears in the row.
             row.push_back(Device<CInstrX>("X000", 0, 0, "启动按钮"));
             row.push_back(Device<CInstrX>("X001", 2, 0, "Stop"));
             row.push_back(Device<CInstrX>("X002P", 1, 0));
             row.push_back(Device<CInstrX>("X003F", 3, 0));
             // Nine characters make this the longest comment of the row, next to the four of its
             // neighbours, so it shows how a long text fits the element.
             row.push_back(Device<CInstrY>("Y000", 0, 0, "电机正转运行指示灯"));
             row.push_back(Device<CInstrY>("Y001", 0, 1));
             // row.back() is the element pushed last, here Y001, so this line must stay directly
             // after its push. The same holds for each row.back() in the rows below.
             row.back()->m_selected = 1;
             row.push_back(Device<CInstrM>("M0", 0, 0, "自动模式"));
             row.push_back(Device<CInstrM>("M1", 2, 1));
             row.push_back(Device<CInstrS>("S0", 0, 0));
             row.push_back(Device<CInstrS>("S20", 2, 0, "步 20"));
             return row;
         }},
        {"AND OR",
         [] {
             Elements row;
             row.push_back(Logic<CInstrAND>(1, "联锁"));
             row.push_back(Logic<CInstrAND>(3));
             row.push_back(Logic<CInstrOR>(1, "Any alarm"));
             row.push_back(Logic<CInstrOR>(5));
             row.back()->m_selected = 1;
             return row;
         }},
        {"box",
         [] {
             Elements row;
             row.push_back(Box(12, "MOV", {"D100", "D200"}, {{0, 1}, {100, 2}}, "传送设定值"));
             // Only the placeholder in role 1 is flagged by Box itself. The line after this one
             // marks Out1 invalid as well, although D10 is ordinary operand text, so the box shows
             // both kinds of invalid operand together.
             row.push_back(Box(20, "ADD", {"D0", "??", "D10"}, {{0, 1}, {1, 2}, {100, 3}}));
             *row.back()->RoleInvalidFlag(OperandRole::Out1) = 1;
             row.push_back(Box(12, "DMOV", {"K100000", "D300"}, {{0, 1}, {100, 2}}));
             // Box does not derive the width from the mnemonic: DMOV shares type code 12 with MOV,
             // and the double word has to be set by hand. The value 100000 that PictureValues
             // gives for K100000 and D300 needs it, being above 65535, the largest 16-bit number.
             row.back()->m_doubleWord = 1;
             row.back()->m_selected = 1;
             return row;
         }},
        {"compare, transfer",
         [] {
             // The statements carry their D and P variants in the mnemonic, as in DCMPP, and
             // SetFromStatement gets the whole text; no width or pulse field is set here as it is
             // for the boxes above.
             Elements row = Statements({{10, "DCMPP D0 D2 M0"},
                                        {11, "ZCP K10 K20 D0 M10"},
                                        {12, "MOV K1 D0"},
                                        {13, "SMOVP D0 K4 K2 D10 K3"},
                                        {14, "CML D0 D1"},
                                        {15, "BMOV D0 D100 K10"},
                                        {16, "FMOV K0 D0 K10"},
                                        {17, "XCH D0 D1"}});
             row.front()->SetComment("比较");
             return row;
         }},
        {"conversion, arithmetic",
         [] {
             // Returned directly, since no element of this row gets a comment, a selection or an
             // invalid operand.
             return Statements({{18, "BCD D0 K4Y0"},
                                {19, "DBIN D0 D10"},
                                {20, "ADD D0 K5 D10"},
                                {21, "SUB D0 D2 D10"},
                                {22, "DMULP D0 D2 D10"},
                                {23, "DIV D0 D2 D10"},
                                {24, "INC D5"},
                                {25, "DDECP D20"}});
         }},
        {"logic, rotation",
         [] {
             return Statements({{26, "DANDP D0 D2 D4"},
                                {27, "WOR D0 K1 D4"},
                                {28, "WXOR D0 D2 D4"},
                                {29, "NEG D10"},
                                {30, "ROR D0 K4"},
                                {31, "DROL D0 K4"},
                                {32, "RCR D0 K1"},
                                {33, "RCLP D0 K4"}});
         }},
        {"shift, zone reset, decode",
         [] {
             return Statements({{34, "SFTRP M0 M100 K16 K4"},
                                {35, "SFTL X000 M0 K16 K4"},
                                {36, "WSFR D0 D100 K16 K4"},
                                {37, "WSFL D0 D100 K16 K4"},
                                {38, "SFWR D0 D10 K5"},
                                {39, "SFRD D10 D0 K5"},
                                {40, "ZRST M0 M100"},
                                {41, "DECO D0 M0 K3"}});
         }},
        {"encode, bit, mean, annunciator, root, float",
         [] {
             Elements row = Statements({{42, "ENCOP X000 D0 K3"},
                                        {43, "DSUM D0 D10"},
                                        {44, "BON D0 M0 K15"},
                                        {45, "MEAN D0 D10 K5"},
                                        {46, "ANS T0 K10 S900"},
                                        {47, "DANRP"},
                                        {48, "SQR D0 D10"},
                                        {49, "FLT D0 D10"}});
             // Index 5 is the sixth statement, DANRP, which has no operands, so the row also shows
             // a comment on a box without any.
             row[5]->SetComment("报警复位");
             return row;
         }},
        {"T C INV",
         [] {
             Elements row;
             row.push_back(Device<CInstrX>("X000", 0, 0));
             // The pointer stays good while the vector grows, because reallocation moves the
             // unique_ptrs and not the elements they own. It does not own the contact: the coil
             // and the counter below refer to it through m_input, so X000 must stay in the same
             // row for as long as they are drawn.
             CElement* driver = row.back().get();
             // A linked coil shows its preset; a contact does not.
             auto coil = std::make_unique<CInstrT>();
             coil->m_input = driver;
             coil->SetPreset("K100");
             coil->m_invalidIn1 = 0;
             coil->SetComment("延时 10 秒");
             row.push_back(std::move(coil));
             row.push_back(Device<CInstrT>("T0", 2, 0));
             auto counter = std::make_unique<CInstrC>();
             // The device name is set here because the counter is built directly and not through
             // Device, which would leave m_input unset.
             counter->m_mnemonic = "C200";
             counter->m_input = driver;
             counter->SetPreset("??");
             row.push_back(std::move(counter));
             row.push_back(Device<CInstrC>("C5P", 1, 0, "Parts"));
             row.push_back(Stated(ElementType::Inv, nullptr, "取反"));
             return row;
         }},
        {"compare",
         [] {
             Elements row;
             row.push_back(Stated(225, "LD> D0 K10", "温度过高"));
             row.push_back(Stated(228, "DLD<> D2 D4"));
             // Left as created and then selected, to stand beside the compares whose operands are
             // entered.
             row.push_back(Stated(224, nullptr));
             row.back()->m_selected = 1;
             // The statement fills both operands; the line after it then marks In2 invalid, so K5
             // is shown as a rejected entry and not as an empty one.
             row.push_back(Stated(230, "LD>= C0 K5"));
             *row.back()->RoleInvalidFlag(OperandRole::In2) = 1;
             return row;
         }},
        {"control",
         [] {
             Elements row;
             row.push_back(Stated(ElementType::MC, "MC N0 M100", "主控"));
             row.push_back(Stated(ElementType::MCR, "MCR N0"));
             row.push_back(Stated(ElementType::PLS, "PLS M5"));
             row.push_back(Stated(ElementType::PLF, "PLF Y1"));
             row.push_back(Stated(ElementType::SET, "SET S20", "进入步 20"));
             // RST has no statement, so the selected element here is one with nothing entered,
             // while its neighbours are complete.
             row.push_back(Stated(ElementType::RST, nullptr));
             row.back()->m_selected = 1;
             return row;
         }},
        {"step, end",
         [] {
             Elements row;
             row.push_back(Stated(ElementType::STL, "STL S20", "Step 20"));
             row.push_back(Stated(ElementType::RET, nullptr));
             row.push_back(Stated(ElementType::SMCS, nullptr, "Block"));
             row.push_back(Stated(ElementType::SMCR, nullptr));
             row.push_back(Stated(ElementType::JCS, nullptr));
             row.push_back(Stated(ElementType::JCR, nullptr));
             row.push_back(Stated(ElementType::END, nullptr, "程序结束"));
             // Labels never show their comment.
             row.push_back(Stated(ElementType::PLabel, nullptr, "not shown"));
             // Labels are created without a statement, so their name is written straight into
             // m_mnemonic after the push.
             row.back()->m_mnemonic = "P10";
             row.push_back(Stated(ElementType::ILabel, nullptr));
             row.back()->m_mnemonic = "I001";
             return row;
         }},
        {"flow",
         [] {
             Elements row;
             // Type codes 0 to 9 in order. Stated is used rather than Statements because most of
             // them pass null, which FromStatement would hand on to SetFromStatement.
             row.push_back(Stated(0, "CJ P10", "跳过"));
             row.push_back(Stated(1, "CALLP P11"));
             row.push_back(Stated(2, nullptr));
             row.push_back(Stated(3, nullptr));
             row.push_back(Stated(4, nullptr));
             row.push_back(Stated(5, nullptr));
             row.push_back(Stated(6, nullptr));
             row.push_back(Stated(7, "WDTP"));
             row.push_back(Stated(8, "FOR K3", "Loop"));
             row.push_back(Stated(9, nullptr));
             return row;
         }},
        {"floating point",
         [] {
             return Statements({{121, "DESUB D0 D2 D4"},
                                {111, "DEZCPP D0 D2 D4 M0"},
                                {124, "DEXP D0 D10"},
                                {125, "DLOGEP D0 D10"},
                                {126, "DLOG10 D0 D10"},
                                {129, "DINTP D0 D10"},
                                {130, "DSIN D0 D10"},
                                {132, "DTAN D0 D10"},
                                {136, "DRADP D0 D10"}});
         }},
        {"positioning, swap, Gray code",
         [] {
             return Statements({{155, "PG D0"},
                                {156, "DZRN K1000 K100 X010 Y000"},
                                {157, "PLSV D0 Y000 Y004"},
                                {147, "DSWAPP D0"},
                                {170, "GRY K10 D0"},
                                {171, "DGBINP D0 D10"}});
         }},
        {"clock",
         [] {
             Elements row = Statements({{160, "TCMP K12 K30 K0 D0 M0"},
                                        {161, "TZCPP D0 D20 D10 M3"},
                                        {162, "TADD D0 D10 D20"},
                                        {163, "TSUBP D0 D10 D20"},
                                        {166, "TRD D0"},
                                        {167, "TWRP D10"}});
             // Index 4 is TRD D0, the fifth statement; the type codes jump from 163 to 166, so
             // count entries and not codes.
             row[4]->SetComment("读时钟");
             return row;
         }},
        {"alternate, ramp, rotary table, sort, keypad, switch, display",
         [] {
             Elements row = Statements({{66, "ALTP M0"},
                                        {67, "RAMP D0 D1 D2 K100"},
                                        {68, "ROTC D0 K10 K5 M0"},
                                        {69, "SORT D100 K5 K3 D200 K2"},
                                        {70, "DTKY X000 D0 M0"},
                                        {71, "HKY X000 Y000 D0 M0"},
                                        {72, "DSW X010 Y010 D100 K2"},
                                        {73, "SEGDP D0 K2Y000"},
                                        {74, "SEGL D0 Y000 K4"},
                                        {75, "ARWS X000 D0 Y010 K1"}});
             row[0]->SetComment("交替输出");
             return row;
         }},
        {"convenience, high-speed counter and refresh, pulse output",
         [] {
             Elements row = Statements({{50, "REFP X010 K8"},
                                        {52, "MTR X020 Y020 M30 K3"},
                                        {53, "DHSCS K100 C235 I010"},
                                        {54, "DHSCR K100 C235 Y010"},
                                        {55, "DHSZ K10 K20 C235 M10"},
                                        {56, "DSPD X000 K1000 D100"},
                                        {57, "DPLSY K1000 D0 Y000"},
                                        {58, "PWM K10 K20 Y001"},
                                        {59, "PLSR K1000 D0 K100 Y000"},
                                        {60, "IST X020 S20 S40"},
                                        {61, "DSERP D0 D2 D10 K3"},
                                        {62, "DABSD D300 C0 M0 K5"},
                                        {63, "INCD D300 C0 M10 K8"},
                                        {64, "TTMR D0 K1"},
                                        {65, "STMR T0 K100 M0"}});
             row[2]->SetComment("中断指针");
             // Index 10 is DSERP and index 12, marked invalid in the next line, is INCD. Code 51
             // is not in the list, so an index here is not the code minus 50: DSERP has code 61.
             row[10]->m_selected = 1;
             *row[12]->RoleInvalidFlag(OperandRole::In3) = 1;
             return row;
         }},
        {"floating-point compare, move, conversion, arithmetic, trigonometric, drive",
         [] {
             Elements row = Statements({{110, "DECMP D0 D2 M0"},
                                        {112, "DEMOVP D0 D10"},
                                        {118, "DEBCD D0 D2"},
                                        {119, "DEBINP D2 D4"},
                                        {120, "DEADD D0 D2 D4"},
                                        {122, "DEMULP D0 D2 D4"},
                                        {123, "DEDIV D0 D2 D4"},
                                        {127, "DESQR D0 D10"},
                                        {128, "DENEGP D10"},
                                        {131, "DCOS D0 D10"},
                                        {133, "DASINP D0 D10"},
                                        {134, "DACOS D0 D10"},
                                        {135, "DATAN D0 D10"},
                                        {137, "DDEGP D0 D10"},
                                        {158, "DDRVI K100000 D0 Y001 M0"},
                                        {159, "DRVA D0 K200 Y000 Y004"}});
             // Index 8 is DENEGP D10, with code 128.
             row[8]->SetComment("取反");
             return row;
         }},
        {"serial data, code conversion, ASCII text and print, potentiometer, PID, MBUS, EPSC, data link, "
         "remote I/O, text",
         [] {
             Elements row = Statements({{80, "RS D100 K10 D200 K10 K1"},
                                        {81, "DPRUNP K8X010 K8M8"},
                                        {82, "ASCIP D0 D100 K10"},
                                        {83, "HEX D0 D100 K10"},
                                        {84, "CCDP D0 D100 K10"},
                                        {188, "CRC D0 D10 K8"},
                                        {76, "ASC A B C    D100"},
                                        {77, "PR D0 Y000"},
                                        {85, "VRRDP K1 D100"},
                                        {86, "VRSC K1 D10"},
                                        {87, "MBUS D0 K6 D100 K8 K1"},
                                        {88, "PID D0 D1 D100 D150"},
                                        {89, "EPSCP K1 K0 K4000 D10"},
                                        {190, "DTLK K1"},
                                        {191, "RMIO K1"},
                                        {192, "TEXTP D10 D100 K3"},
                                        {193, "DTLK2 D0 K10 K1"}});
             // Index 6 is the ASC statement: code 188 stands before 76 in this list, so the order
             // is not that of the codes.
             row[6]->SetComment("字符串");
             return row;
         }},
    };
}

// DrawPanel uses these values for the monitored panel only and gives the other two an empty map.
// The keys leave out the edge suffix: X002P is listed as X002 and C5P as C5. There must be both ON
// and OFF devices among them, since the test looks for the green outlines in that panel. D2 and D4
// hold 70000, beyond 16 bits, for double-word instructions such as DLD<>.
std::map<std::string, int32_t> PictureValues() {
    return {{"X000", 1},      {"X002", 1},    {"Y000", 1},  {"M0", 1},  {"M1", 1},
            {"S20", 1},       {"D100", 1234}, {"D200", -5}, {"D0", 7},  {"K100000", 100000},
            {"D300", 100000}, {"T0", 1},      {"C200", 0},  {"C5", 1},  {"D2", 70000},
            {"D4", 70000},    {"C0", 3},      {"M100", 1},  {"S20", 1}, {"M5", 0}};
}

std::string PictureTip(int32_t code) {
    // The code is looked up by name, so this does not depend on where ADD stands in the table. A
    // negative row means not found and must be ruled out before it is used as an index.
    const int32_t row = FindMnemonic("ADD");
    if (row >= 0 && InstrMnemonicTable[row].code == code) return "ADD S1 S2 D";
    // Every code other than that of ADD gets the two-operand text, and so does ADD itself if the
    // table lacks it.
    return "MOV S D";
}

} // namespace qv::test
