/*
 * Turns the text of one statement into a SimInstruction the interpreter can run without parsing
 * again. The word before the first blank is looked up in a constant table, which gives the
 * operation, its variant, its width and its pulse flag. The operation then decides how the
 * remaining words are resolved: as bits or words, for reading or for writing. As a last step every
 * operand is bound against the device ranges. No state is kept between calls, so the result
 * depends on the text and the ranges alone.
 */
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "simulator/SimDeviceRanges.h"
#include "simulator/SimInstruction.h"

#include <vector>

namespace qv {

namespace {

// One spelling of an instruction and what it decodes to. Several spellings share one op and differ
// in the other values: DMOVP is MOV with is32 and pulse set, and LD<= is CompareLD with kind 4.
// Rows that give just an op leave the other values at their defaults.
struct SimDispatchRow {
    // Compared as a whole, so DAND (the 32-bit WAND) and DAND= (a 32-bit comparison) cannot be
    // confused, whatever the order of their rows. The view refers to a string literal and owns
    // nothing.
    std::string_view mnemonic;
    // The values after the op are kind, is32 and pulse, in that order. Kind has a meaning per op:
    // for LD it tells LD, LDP, LDF and LDI apart as 0 to 3, for the comparisons it selects the
    // relation.
    SimDispatch dispatch;
};

// The mnemonic forms of the executors built so far. A form that is not here
// has no effect.
constexpr SimDispatchRow kSimDispatchRows[] = {
    SimDispatchRow{"LD", {SimOp::LD, 0, 0, 0}},
    SimDispatchRow{"LDP", {SimOp::LD, 1, 0, 0}},
    SimDispatchRow{"LDF", {SimOp::LD, 2, 0, 0}},
    SimDispatchRow{"LDI", {SimOp::LD, 3, 0, 0}},
    SimDispatchRow{"OUT", {SimOp::OUT}},
    SimDispatchRow{"OUTI", {SimOp::OUTI}},
    SimDispatchRow{"AND", {SimOp::AND}},
    SimDispatchRow{"ANI", {SimOp::ANI}},
    SimDispatchRow{"ANDP", {SimOp::ANDP}},
    SimDispatchRow{"ANDF", {SimOp::ANDF}},
    SimDispatchRow{"OR", {SimOp::OR}},
    SimDispatchRow{"ORI", {SimOp::ORI}},
    SimDispatchRow{"ORF", {SimOp::ORF}},
    SimDispatchRow{"ORP", {SimOp::ORP}},
    SimDispatchRow{"ANB", {SimOp::ANB}},
    SimDispatchRow{"ORB", {SimOp::ORB}},
    SimDispatchRow{"MPS", {SimOp::MPS}},
    SimDispatchRow{"MRD", {SimOp::MRD}},
    SimDispatchRow{"MPP", {SimOp::MPP}},
    SimDispatchRow{"INV", {SimOp::INV}},
    SimDispatchRow{"PLS", {SimOp::PLS}},
    SimDispatchRow{"PLF", {SimOp::PLF}},
    SimDispatchRow{"SET", {SimOp::SET}},
    SimDispatchRow{"RST", {SimOp::RST}},
    SimDispatchRow{"MC", {SimOp::MC}},
    SimDispatchRow{"MCR", {SimOp::MCR}},
    SimDispatchRow{"SMCS", {SimOp::SMCS}},
    SimDispatchRow{"SMCR", {SimOp::SMCR}},
    SimDispatchRow{"JCS", {SimOp::JCS}},
    SimDispatchRow{"JCR", {SimOp::JCR}},
    SimDispatchRow{"CJ", {SimOp::CJ}},
    SimDispatchRow{"CJP", {SimOp::CJ, 0, 0, 1}},
    SimDispatchRow{"CALL", {SimOp::CALL}},
    SimDispatchRow{"CALLP", {SimOp::CALL, 0, 0, 1}},
    SimDispatchRow{"SRET", {SimOp::SRET}},
    SimDispatchRow{"STL", {SimOp::STL}},
    SimDispatchRow{"RET", {SimOp::RET}},
    SimDispatchRow{"FOR", {SimOp::FOR}},
    SimDispatchRow{"FEND", {SimOp::FEND}},
    SimDispatchRow{"TCMP", {SimOp::TCMP, 0, 0, 0}},
    SimDispatchRow{"TCMPP", {SimOp::TCMP, 0, 0, 1}},
    SimDispatchRow{"TKY", {SimOp::TKY, 0, 0, 0}},
    SimDispatchRow{"DTKY", {SimOp::TKY, 0, 1, 0}},
    SimDispatchRow{"STMR", {SimOp::STMR, 0, 0, 0}},
    SimDispatchRow{"TTMR", {SimOp::TTMR, 0, 0, 0}},
    SimDispatchRow{"INCD", {SimOp::INCD, 0, 0, 0}},
    SimDispatchRow{"ABSD", {SimOp::ABSD, 0, 0, 0}},
    SimDispatchRow{"DABSD", {SimOp::ABSD, 0, 1, 0}},
    SimDispatchRow{"LD=", {SimOp::CompareLD, 0, 0, 0}},
    SimDispatchRow{"DLD=", {SimOp::CompareLD, 0, 1, 0}},
    SimDispatchRow{"LD>", {SimOp::CompareLD, 1, 0, 0}},
    SimDispatchRow{"DLD>", {SimOp::CompareLD, 1, 1, 0}},
    SimDispatchRow{"LD<", {SimOp::CompareLD, 2, 0, 0}},
    SimDispatchRow{"DLD<", {SimOp::CompareLD, 2, 1, 0}},
    SimDispatchRow{"LD<>", {SimOp::CompareLD, 3, 0, 0}},
    SimDispatchRow{"DLD<>", {SimOp::CompareLD, 3, 1, 0}},
    SimDispatchRow{"LD<=", {SimOp::CompareLD, 4, 0, 0}},
    SimDispatchRow{"DLD<=", {SimOp::CompareLD, 4, 1, 0}},
    SimDispatchRow{"LD>=", {SimOp::CompareLD, 5, 0, 0}},
    SimDispatchRow{"DLD>=", {SimOp::CompareLD, 5, 1, 0}},
    SimDispatchRow{"AND=", {SimOp::CompareAND, 0, 0, 0}},
    SimDispatchRow{"DAND=", {SimOp::CompareAND, 0, 1, 0}},
    SimDispatchRow{"AND>", {SimOp::CompareAND, 1, 0, 0}},
    SimDispatchRow{"DAND>", {SimOp::CompareAND, 1, 1, 0}},
    SimDispatchRow{"AND<", {SimOp::CompareAND, 2, 0, 0}},
    SimDispatchRow{"DAND<", {SimOp::CompareAND, 2, 1, 0}},
    SimDispatchRow{"AND<>", {SimOp::CompareAND, 3, 0, 0}},
    SimDispatchRow{"DAND<>", {SimOp::CompareAND, 3, 1, 0}},
    SimDispatchRow{"AND<=", {SimOp::CompareAND, 4, 0, 0}},
    SimDispatchRow{"DAND<=", {SimOp::CompareAND, 4, 1, 0}},
    SimDispatchRow{"AND>=", {SimOp::CompareAND, 5, 0, 0}},
    SimDispatchRow{"DAND>=", {SimOp::CompareAND, 5, 1, 0}},
    SimDispatchRow{"OR=", {SimOp::CompareOR, 0, 0, 0}},
    SimDispatchRow{"DOR=", {SimOp::CompareOR, 0, 1, 0}},
    SimDispatchRow{"OR>", {SimOp::CompareOR, 1, 0, 0}},
    SimDispatchRow{"DOR>", {SimOp::CompareOR, 1, 1, 0}},
    SimDispatchRow{"OR<", {SimOp::CompareOR, 2, 0, 0}},
    SimDispatchRow{"DOR<", {SimOp::CompareOR, 2, 1, 0}},
    SimDispatchRow{"OR<>", {SimOp::CompareOR, 3, 0, 0}},
    SimDispatchRow{"DOR<>", {SimOp::CompareOR, 3, 1, 0}},
    SimDispatchRow{"OR<=", {SimOp::CompareOR, 4, 0, 0}},
    SimDispatchRow{"DOR<=", {SimOp::CompareOR, 4, 1, 0}},
    SimDispatchRow{"OR>=", {SimOp::CompareOR, 5, 0, 0}},
    SimDispatchRow{"DOR>=", {SimOp::CompareOR, 5, 1, 0}},
    SimDispatchRow{"MOV", {SimOp::MOV, 0, 0, 0}},
    SimDispatchRow{"DMOV", {SimOp::MOV, 0, 1, 0}},
    SimDispatchRow{"MOVP", {SimOp::MOV, 0, 0, 1}},
    SimDispatchRow{"DMOVP", {SimOp::MOV, 0, 1, 1}},
    SimDispatchRow{"CMP", {SimOp::CMP, 0, 0, 0}},
    SimDispatchRow{"DCMP", {SimOp::CMP, 0, 1, 0}},
    SimDispatchRow{"CMPP", {SimOp::CMP, 0, 0, 1}},
    SimDispatchRow{"DCMPP", {SimOp::CMP, 0, 1, 1}},
    SimDispatchRow{"ZCP", {SimOp::ZCP, 0, 0, 0}},
    SimDispatchRow{"DZCP", {SimOp::ZCP, 0, 1, 0}},
    SimDispatchRow{"ZCPP", {SimOp::ZCP, 0, 0, 1}},
    SimDispatchRow{"DZCPP", {SimOp::ZCP, 0, 1, 1}},
    SimDispatchRow{"SMOV", {SimOp::SMOV, 0, 0, 0}},
    SimDispatchRow{"SMOVP", {SimOp::SMOV, 0, 0, 1}},
    SimDispatchRow{"CML", {SimOp::CML, 0, 0, 0}},
    SimDispatchRow{"DCML", {SimOp::CML, 0, 1, 0}},
    SimDispatchRow{"CMLP", {SimOp::CML, 0, 0, 1}},
    SimDispatchRow{"DCMLP", {SimOp::CML, 0, 1, 1}},
    SimDispatchRow{"BMOV", {SimOp::BMOV, 0, 0, 0}},
    SimDispatchRow{"BMOVP", {SimOp::BMOV, 0, 0, 1}},
    SimDispatchRow{"FMOV", {SimOp::FMOV, 0, 0, 0}},
    SimDispatchRow{"DFMOV", {SimOp::FMOV, 0, 1, 0}},
    SimDispatchRow{"FMOVP", {SimOp::FMOV, 0, 0, 1}},
    SimDispatchRow{"DFMOVP", {SimOp::FMOV, 0, 1, 1}},
    SimDispatchRow{"XCH", {SimOp::XCH, 0, 0, 0}},
    SimDispatchRow{"DXCH", {SimOp::XCH, 0, 1, 0}},
    SimDispatchRow{"XCHP", {SimOp::XCH, 0, 0, 1}},
    SimDispatchRow{"DXCHP", {SimOp::XCH, 0, 1, 1}},
    SimDispatchRow{"BCD", {SimOp::BCD, 0, 0, 0}},
    SimDispatchRow{"DBCD", {SimOp::BCD, 0, 1, 0}},
    SimDispatchRow{"BCDP", {SimOp::BCD, 0, 0, 1}},
    SimDispatchRow{"DBCDP", {SimOp::BCD, 0, 1, 1}},
    SimDispatchRow{"BIN", {SimOp::BIN, 0, 0, 0}},
    SimDispatchRow{"DBIN", {SimOp::BIN, 0, 1, 0}},
    SimDispatchRow{"BINP", {SimOp::BIN, 0, 0, 1}},
    SimDispatchRow{"DBINP", {SimOp::BIN, 0, 1, 1}},
    SimDispatchRow{"ADD", {SimOp::ADD, 0, 0, 0}},
    SimDispatchRow{"DADD", {SimOp::ADD, 0, 1, 0}},
    SimDispatchRow{"ADDP", {SimOp::ADD, 0, 0, 1}},
    SimDispatchRow{"DADDP", {SimOp::ADD, 0, 1, 1}},
    SimDispatchRow{"SUB", {SimOp::SUB, 0, 0, 0}},
    SimDispatchRow{"DSUB", {SimOp::SUB, 0, 1, 0}},
    SimDispatchRow{"SUBP", {SimOp::SUB, 0, 0, 1}},
    SimDispatchRow{"DSUBP", {SimOp::SUB, 0, 1, 1}},
    SimDispatchRow{"MUL", {SimOp::MUL, 0, 0, 0}},
    SimDispatchRow{"DMUL", {SimOp::MUL, 0, 1, 0}},
    SimDispatchRow{"MULP", {SimOp::MUL, 0, 0, 1}},
    SimDispatchRow{"DMULP", {SimOp::MUL, 0, 1, 1}},
    SimDispatchRow{"DIV", {SimOp::DIV, 0, 0, 0}},
    SimDispatchRow{"DDIV", {SimOp::DIV, 0, 1, 0}},
    SimDispatchRow{"DIVP", {SimOp::DIV, 0, 0, 1}},
    SimDispatchRow{"DDIVP", {SimOp::DIV, 0, 1, 1}},
    SimDispatchRow{"INC", {SimOp::INC, 0, 0, 0}},
    SimDispatchRow{"DINC", {SimOp::INC, 0, 1, 0}},
    SimDispatchRow{"INCP", {SimOp::INC, 0, 0, 1}},
    SimDispatchRow{"DINCP", {SimOp::INC, 0, 1, 1}},
    SimDispatchRow{"DEC", {SimOp::DEC, 0, 0, 0}},
    SimDispatchRow{"DDEC", {SimOp::DEC, 0, 1, 0}},
    SimDispatchRow{"DECP", {SimOp::DEC, 0, 0, 1}},
    SimDispatchRow{"DDECP", {SimOp::DEC, 0, 1, 1}},
    SimDispatchRow{"NEG", {SimOp::NEG, 0, 0, 0}},
    SimDispatchRow{"DNEG", {SimOp::NEG, 0, 1, 0}},
    SimDispatchRow{"NEGP", {SimOp::NEG, 0, 0, 1}},
    SimDispatchRow{"DNEGP", {SimOp::NEG, 0, 1, 1}},
    SimDispatchRow{"WAND", {SimOp::WAND, 0, 0, 0}},
    SimDispatchRow{"DAND", {SimOp::WAND, 0, 1, 0}},
    SimDispatchRow{"WANDP", {SimOp::WAND, 0, 0, 1}},
    SimDispatchRow{"DANDP", {SimOp::WAND, 0, 1, 1}},
    SimDispatchRow{"WOR", {SimOp::WOR, 0, 0, 0}},
    SimDispatchRow{"DOR", {SimOp::WOR, 0, 1, 0}},
    SimDispatchRow{"WORP", {SimOp::WOR, 0, 0, 1}},
    SimDispatchRow{"DORP", {SimOp::WOR, 0, 1, 1}},
    SimDispatchRow{"WXOR", {SimOp::WXOR, 0, 0, 0}},
    SimDispatchRow{"DXOR", {SimOp::WXOR, 0, 1, 0}},
    SimDispatchRow{"WXORP", {SimOp::WXOR, 0, 0, 1}},
    SimDispatchRow{"DXORP", {SimOp::WXOR, 0, 1, 1}},
    SimDispatchRow{"ROR", {SimOp::ROR, 0, 0, 0}},
    SimDispatchRow{"RORP", {SimOp::ROR, 0, 0, 1}},
    SimDispatchRow{"DROR", {SimOp::ROR, 0, 1, 0}},
    SimDispatchRow{"DRORP", {SimOp::ROR, 0, 1, 1}},
    SimDispatchRow{"ROL", {SimOp::ROL, 0, 0, 0}},
    SimDispatchRow{"ROLP", {SimOp::ROL, 0, 0, 1}},
    SimDispatchRow{"DROL", {SimOp::ROL, 0, 1, 0}},
    SimDispatchRow{"DROLP", {SimOp::ROL, 0, 1, 1}},
    SimDispatchRow{"RCR", {SimOp::RCR, 0, 0, 0}},
    SimDispatchRow{"RCRP", {SimOp::RCR, 0, 0, 1}},
    SimDispatchRow{"DRCR", {SimOp::RCR, 0, 1, 0}},
    SimDispatchRow{"DRCRP", {SimOp::RCR, 0, 1, 1}},
    SimDispatchRow{"RCL", {SimOp::RCL, 0, 0, 0}},
    SimDispatchRow{"RCLP", {SimOp::RCL, 0, 0, 1}},
    SimDispatchRow{"DRCL", {SimOp::RCL, 0, 1, 0}},
    SimDispatchRow{"DRCLP", {SimOp::RCL, 0, 1, 1}},
    SimDispatchRow{"SFTR", {SimOp::SFTR, 0, 0, 0}},
    SimDispatchRow{"SFTRP", {SimOp::SFTR, 0, 0, 1}},
    SimDispatchRow{"SFTL", {SimOp::SFTL, 0, 0, 0}},
    SimDispatchRow{"SFTLP", {SimOp::SFTL, 0, 0, 1}},
    SimDispatchRow{"WSFR", {SimOp::WSFR, 0, 0, 0}},
    SimDispatchRow{"WSFRP", {SimOp::WSFR, 0, 0, 1}},
    SimDispatchRow{"WSFL", {SimOp::WSFL, 0, 0, 0}},
    SimDispatchRow{"WSFLP", {SimOp::WSFL, 0, 0, 1}},
    SimDispatchRow{"SFWR", {SimOp::SFWR, 0, 0, 0}},
    SimDispatchRow{"SFWRP", {SimOp::SFWR, 0, 0, 1}},
    SimDispatchRow{"SFRD", {SimOp::SFRD, 0, 0, 0}},
    SimDispatchRow{"SFRDP", {SimOp::SFRD, 0, 0, 1}},
    SimDispatchRow{"ZRST", {SimOp::ZRST, 0, 0, 0}},
    SimDispatchRow{"ZRSTP", {SimOp::ZRST, 0, 0, 1}},
    SimDispatchRow{"SUM", {SimOp::SUM, 0, 0, 0}},
    SimDispatchRow{"DSUM", {SimOp::SUM, 0, 1, 0}},
    SimDispatchRow{"SUMP", {SimOp::SUM, 0, 0, 1}},
    SimDispatchRow{"DSUMP", {SimOp::SUM, 0, 1, 1}},
    SimDispatchRow{"BON", {SimOp::BON, 0, 0, 0}},
    SimDispatchRow{"DBON", {SimOp::BON, 0, 1, 0}},
    SimDispatchRow{"DBONP", {SimOp::BON, 0, 1, 1}},
    SimDispatchRow{"BONP", {SimOp::BON, 0, 0, 1}},
    SimDispatchRow{"MEAN", {SimOp::MEAN, 0, 0, 0}},
    SimDispatchRow{"DMEAN", {SimOp::MEAN, 0, 1, 0}},
    SimDispatchRow{"MEANP", {SimOp::MEAN, 0, 0, 1}},
    SimDispatchRow{"DMEANP", {SimOp::MEAN, 0, 1, 1}},
    SimDispatchRow{"SQR", {SimOp::SQR, 0, 0, 0}},
    SimDispatchRow{"DSQR", {SimOp::SQR, 0, 1, 0}},
    SimDispatchRow{"SQRP", {SimOp::SQR, 0, 0, 1}},
    SimDispatchRow{"DSQRP", {SimOp::SQR, 0, 1, 1}},
    SimDispatchRow{"SER", {SimOp::SER, 0, 0, 0}},
    SimDispatchRow{"DSER", {SimOp::SER, 0, 1, 0}},
    SimDispatchRow{"SERP", {SimOp::SER, 0, 0, 1}},
    SimDispatchRow{"DSERP", {SimOp::SER, 0, 1, 1}},
    SimDispatchRow{"FLT", {SimOp::FLT, 0, 0, 0}},
    SimDispatchRow{"FLTP", {SimOp::FLT, 0, 0, 1}},
    SimDispatchRow{"DFLT", {SimOp::FLT, 0, 1, 0}},
    SimDispatchRow{"DFLTP", {SimOp::FLT, 0, 1, 1}},
    SimDispatchRow{"ALT", {SimOp::ALT, 0, 0, 0}},
    SimDispatchRow{"ALTP", {SimOp::ALT, 0, 0, 1}},
    SimDispatchRow{"DECO", {SimOp::DECO, 0, 0, 0}},
    SimDispatchRow{"DECOP", {SimOp::DECO, 0, 0, 1}},
    SimDispatchRow{"ENCO", {SimOp::ENCO, 0, 0, 0}},
    SimDispatchRow{"ENCOP", {SimOp::ENCO, 0, 0, 1}},
    SimDispatchRow{"ANS", {SimOp::ANS, 0, 0, 0}},
    SimDispatchRow{"ANR", {SimOp::ANR, 0, 0, 0}},
    SimDispatchRow{"ANRP", {SimOp::ANR, 0, 0, 1}},
    SimDispatchRow{"DECMP", {SimOp::ECMP, 0, 1, 0}},
    SimDispatchRow{"DECMPP", {SimOp::ECMP, 0, 1, 1}},
    SimDispatchRow{"DEZCP", {SimOp::EZCP, 0, 1, 0}},
    SimDispatchRow{"DEZCPP", {SimOp::EZCP, 0, 1, 1}},
    SimDispatchRow{"DEMOV", {SimOp::EMOV, 0, 1, 0}},
    SimDispatchRow{"DEMOVP", {SimOp::EMOV, 0, 1, 1}},
    SimDispatchRow{"DEBCD", {SimOp::EBCD, 0, 1, 0}},
    SimDispatchRow{"DEBCDP", {SimOp::EBCD, 0, 1, 1}},
    SimDispatchRow{"DEBIN", {SimOp::EBIN, 0, 1, 0}},
    SimDispatchRow{"DEBINP", {SimOp::EBIN, 0, 1, 1}},
    SimDispatchRow{"DEADD", {SimOp::EADD, 0, 1, 0}},
    SimDispatchRow{"DEADDP", {SimOp::EADD, 0, 1, 1}},
    SimDispatchRow{"DESUB", {SimOp::ESUB, 0, 1, 0}},
    SimDispatchRow{"DESUBP", {SimOp::ESUB, 0, 1, 1}},
    SimDispatchRow{"DEMUL", {SimOp::EMUL, 0, 1, 0}},
    SimDispatchRow{"DEMULP", {SimOp::EMUL, 0, 1, 1}},
    SimDispatchRow{"DEDIV", {SimOp::EDIV, 0, 1, 0}},
    SimDispatchRow{"DEDIVP", {SimOp::EDIV, 0, 1, 1}},
    SimDispatchRow{"DESQR", {SimOp::ESQR, 0, 1, 0}},
    SimDispatchRow{"DESQRP", {SimOp::ESQR, 0, 1, 1}},
    SimDispatchRow{"INT", {SimOp::INT, 0, 0, 0}},
    SimDispatchRow{"DINT", {SimOp::INT, 0, 1, 0}},
    SimDispatchRow{"INTP", {SimOp::INT, 0, 0, 1}},
    SimDispatchRow{"DINTP", {SimOp::INT, 0, 1, 1}},
    SimDispatchRow{"DSIN", {SimOp::SIN, 0, 1, 0}},
    SimDispatchRow{"DSINP", {SimOp::SIN, 0, 1, 1}},
    SimDispatchRow{"DCOS", {SimOp::COS, 0, 1, 0}},
    SimDispatchRow{"DCOSP", {SimOp::COS, 0, 1, 1}},
    SimDispatchRow{"DTAN", {SimOp::TAN, 0, 1, 0}},
    SimDispatchRow{"DTANP", {SimOp::TAN, 0, 1, 1}},
    SimDispatchRow{"DASIN", {SimOp::ASIN, 0, 1, 0}},
    SimDispatchRow{"DASINP", {SimOp::ASIN, 0, 1, 1}},
    SimDispatchRow{"DACOS", {SimOp::ACOS, 0, 1, 0}},
    SimDispatchRow{"DACOSP", {SimOp::ACOS, 0, 1, 1}},
    SimDispatchRow{"DATAN", {SimOp::ATAN, 0, 1, 0}},
    SimDispatchRow{"DATANP", {SimOp::ATAN, 0, 1, 1}},
    SimDispatchRow{"DRAD", {SimOp::RAD, 0, 1, 0}},
    SimDispatchRow{"DRADP", {SimOp::RAD, 0, 1, 1}},
    SimDispatchRow{"DDEG", {SimOp::DEG, 0, 1, 0}},
    SimDispatchRow{"DDEGP", {SimOp::DEG, 0, 1, 1}},
    SimDispatchRow{"DEXP", {SimOp::EXP, 0, 1, 0}},
    SimDispatchRow{"DEXPP", {SimOp::EXP, 0, 1, 1}},
    SimDispatchRow{"DLOGE", {SimOp::LOGE, 0, 1, 0}},
    SimDispatchRow{"DLOGEP", {SimOp::LOGE, 0, 1, 1}},
    SimDispatchRow{"DLOG10", {SimOp::LOG10, 0, 1, 0}},
    SimDispatchRow{"DLOG10P", {SimOp::LOG10, 0, 1, 1}},
    SimDispatchRow{"DENEG", {SimOp::ENEG, 0, 1, 0}},
    SimDispatchRow{"DENEGP", {SimOp::ENEG, 0, 1, 1}},
    SimDispatchRow{"SWAP", {SimOp::SWAP, 0, 0, 0}},
    SimDispatchRow{"DSWAP", {SimOp::SWAP, 0, 1, 0}},
    SimDispatchRow{"SWAPP", {SimOp::SWAP, 0, 0, 1}},
    SimDispatchRow{"DSWAPP", {SimOp::SWAP, 0, 1, 1}},
    SimDispatchRow{"TZCP", {SimOp::TZCP, 0, 0, 0}},
    SimDispatchRow{"TZCPP", {SimOp::TZCP, 0, 0, 1}},
    SimDispatchRow{"TADD", {SimOp::TADD, 0, 0, 0}},
    SimDispatchRow{"TADDP", {SimOp::TADD, 0, 0, 1}},
    SimDispatchRow{"TSUB", {SimOp::TSUB, 0, 0, 0}},
    SimDispatchRow{"TSUBP", {SimOp::TSUB, 0, 0, 1}},
    SimDispatchRow{"TRD", {SimOp::TRD, 0, 0, 0}},
    SimDispatchRow{"TRDP", {SimOp::TRD, 0, 0, 1}},
    SimDispatchRow{"TWR", {SimOp::TWR, 0, 0, 0}},
    SimDispatchRow{"TWRP", {SimOp::TWR, 0, 0, 1}},
    SimDispatchRow{"GRY", {SimOp::GRY, 0, 0, 0}},
    SimDispatchRow{"GRYP", {SimOp::GRY, 0, 0, 1}},
    SimDispatchRow{"DGRY", {SimOp::GRY, 0, 1, 0}},
    SimDispatchRow{"DGRYP", {SimOp::GRY, 0, 1, 1}},
    SimDispatchRow{"GBIN", {SimOp::GBIN, 0, 0, 0}},
    SimDispatchRow{"GBINP", {SimOp::GBIN, 0, 0, 1}},
    SimDispatchRow{"DGBIN", {SimOp::GBIN, 0, 1, 0}},
    SimDispatchRow{"DGBINP", {SimOp::GBIN, 0, 1, 1}},
    SimDispatchRow{"RAMP", {SimOp::RAMP, 0, 0, 0}},
    SimDispatchRow{"SORT", {SimOp::SORT, 0, 0, 0}},
    SimDispatchRow{"ASC", {SimOp::ASC, 0, 0, 0}},
    SimDispatchRow{"ASCI", {SimOp::ASCI, 0, 0, 0}},
    SimDispatchRow{"ASCIP", {SimOp::ASCI, 0, 0, 1}},
    SimDispatchRow{"HEX", {SimOp::HEX, 0, 0, 0}},
    SimDispatchRow{"HEXP", {SimOp::HEX, 0, 0, 1}},
    SimDispatchRow{"CCD", {SimOp::CCD, 0, 0, 0}},
    SimDispatchRow{"CCDP", {SimOp::CCD, 0, 0, 1}},
    SimDispatchRow{"CRC", {SimOp::CRC, 0, 0, 0}},
    SimDispatchRow{"CRCP", {SimOp::CRC, 0, 0, 1}},
    SimDispatchRow{"PRUN", {SimOp::PRUN, 0, 0, 0}},
    SimDispatchRow{"PRUNP", {SimOp::PRUN, 0, 0, 1}},
    SimDispatchRow{"END", {SimOp::FEND}},
};

// Tells the contact operations that combine one device with the logic state, which all take the
// same operand: a bit to read. LD is not among them because its operand is split differently, nor
// are ANB and ORB, which have no device in their usual form.
bool IsSeriesOrParallel(SimOp op) {
    switch (op) {
    case SimOp::AND:
    case SimOp::ANI:
    case SimOp::ANDP:
    case SimOp::ANDF:
    case SimOp::OR:
    case SimOp::ORI:
    case SimOp::ORF:
    case SimOp::ORP:
        return true;
    default:
        return false;
    }
}

// Fills the operands of OUT by the kind of its device. Timers and counters are kept as a number
// with a set value in operand 1, and operand 0 is left alone; other devices become a bit to write
// in operand 0. The caller has already set firstLetter and the first bit of present.
void DecodeOutOperands(SimInstruction& s, const std::string& device, std::string_view text,
                       const SimDeviceRanges& ranges) {
    std::string setValue;
    // Word 2 is the one after the device: OUT T5 K10 gives K10.
    const bool hasSetValue = SimSplitOperands(text, setValue, 2) != 0;
    // Bit 1 of present marks the second operand, so OUT T5 K10 ends with present 3 and a plain OUT
    // Y0 with 1.
    if (hasSetValue) s.present |= 2;
    if (s.firstLetter == 'T') {
        s.coil = SimCoilTarget::Timer;
        // The letter is dropped and the rest read as decimal. firstLetter is T here, so the device
        // has at least one character and substr(1) is valid, if perhaps empty.
        s.number = SimParseNumber(std::string_view(device).substr(1), 10);
        // The size test keeps a bare T out of range, whatever number the parser gives for an empty
        // text.
        s.numberInRange = device.size() > 1 && ranges.IsT(s.number);
        // The set value is resolved as an operand and not parsed to a number, so it is loaded when
        // the statement runs.
        if (hasSetValue) s.operands[1] = ResolveReadOperand(setValue, 16);
    } else if (s.firstLetter == 'C') {
        s.coil = SimCoilTarget::Counter;
        s.number = SimParseNumber(std::string_view(device).substr(1), 10);
        s.numberInRange = device.size() > 1 && ranges.IsC(s.number);
        // Counters from C200 up take a 32-bit set value: C199 resolves it with width 16, C200 with
        // width 32. DecodeRstOperands draws the same line and has to stay in step with this one.
        if (hasSetValue) s.operands[1] = ResolveReadOperand(setValue, s.number < 200 ? 16 : 32);
        // The counter number is appended to M8, so C210 gets the bit M8210 as an operand to read.
        s.operands[2] = ResolveReadOperand("M8" + std::to_string(s.number), 0);
    } else {
        // Width 0 means a single bit. The coil target stays at its default, which sets these
        // devices apart from timers and counters.
        s.operands[0] = ResolveWriteOperand(device, 0);
    }
}

// Resolves what RST has to write. The device letter decides whether that is a bit, a word, or both
// for timers and counters, which hold a value as well as a bit. RST takes no second word from the
// statement.
void DecodeRstOperands(SimInstruction& s, const std::string& device) {
    switch (s.firstLetter) {
    case 'X':
    case 'Y':
    case 'M':
    case 'S':
        s.operands[0] = ResolveWriteOperand(device, 0);
        break;
    case 'D':
    case 'V':
    case 'Z':
        // Registers and index registers are written as 16-bit words; they get no bit operand.
        s.operands[0] = ResolveWriteOperand(device, 16);
        break;
    case 'T':
        // The same device is resolved twice: operand 0 is its word, operand 1 its bit. The counter
        // case keeps this order, so code using the operands can treat both alike.
        s.operands[0] = ResolveWriteOperand(device, 16);
        s.operands[1] = ResolveWriteOperand(device, 0);
        break;
    case 'C':
        s.number = SimParseNumber(std::string_view(device).substr(1), 10);
        // The number has to be parsed first because it decides the width: RST C5 writes 16 bits,
        // RST C200 writes 32.
        s.operands[0] = ResolveWriteOperand(device, s.number < 200 ? 16 : 32);
        s.operands[1] = ResolveWriteOperand(device, 0);
        break;
    // With another letter the operands stay at their defaults, although present still says that a
    // device was written.
    default:
        break;
    }
}

} // namespace

// Finds the row whose mnemonic equals the given text exactly, including upper case and any D
// prefix or P suffix. The result is a copy, so the caller may change it freely.
SimDispatch LookupSimDispatch(std::string_view mnemonic) {
    // A linear search over the whole table. In Once mode its cost falls on the preparation; in
    // EveryExecution mode it is paid each time a statement runs.
    for (const SimDispatchRow& row : kSimDispatchRows)
        if (row.mnemonic == mnemonic) return row.dispatch;
    // An unknown mnemonic is no error here: it yields a default dispatch.
    return {};
}

namespace {

// The statement with its operands resolved, before they are bound to cells.
SimInstruction DecodeSimStatementText(std::string_view text, const SimDeviceRanges& ranges) {
    SimInstruction s;
    // The text has to begin with its mnemonic. It is not trimmed at this point, so a leading blank
    // would give an empty mnemonic, which matches no row.
    const size_t blank = text.find(' ');
    // A statement without any blank, such as ANB or RET, is all mnemonic. The npos case is split
    // off to say so plainly.
    const SimDispatch dispatch =
        LookupSimDispatch(blank == std::string_view::npos ? text : text.substr(0, blank));
    s.op = dispatch.op;
    s.kind = dispatch.kind;
    s.is32 = dispatch.is32;
    s.pulse = dispatch.pulse;

    std::string device;
    // The order of the SimOp values decides the route: CompareLD and everything after it take the
    // general operand list, everything before it the device-specific branches further down. A new
    // op therefore has to be placed on the right side of CompareLD in the enumeration.
    if (s.op >= SimOp::CompareLD) {
        std::vector<std::string> tokens;
        // Word 0 is the mnemonic, so operands start at 1. At most five are taken and the first
        // missing one ends the loop, which keeps the tokens free of gaps.
        for (int32_t k = 1; k <= 5; ++k) {
            std::string token;
            if (!SimSplitOperands(text, token, k)) break;
            // One bit per operand from bit 0: CMP with three operands ends with present 1 + 2 + 4
            // = 7.
            s.present |= uint8_t(1u << (k - 1));
            // The token may be moved from because each pass declares a new one.
            tokens.push_back(std::move(token));
        }
        // Gets the instruction with op, width and present already filled in, so these have to be
        // set before this call.
        DecodeSimAppliedOperands(s, tokens);
        // ASC also gets the whole statement, since the tokens were cut at blanks and hold at most
        // five words.
        if (s.op == SimOp::ASC) DecodeSimAscText(s, text);
        // This route returns before firstLetter and stepDevice are set, so those two say nothing
        // about comparisons and applied instructions.
        return s;
    }
    // Covers LDP, LDF and LDI too, as they share this op and differ in kind alone.
    if (s.op == SimOp::LD) {
        // A load takes the second part of the operand list: an index
        // register is cut off (LD M10Z1 reads M10).
        std::vector<std::string> parts;
        // Here the operand list comes from ParseOperandList and not from SimSplitOperands, which
        // would keep M10Z1 as one word.
        ParseOperandList(text, parts);
        // Part 0 precedes the device, hence the demand for two parts. With fewer, present and the
        // operand are left as they were. Loads leave firstLetter and stepDevice unset as well.
        if (parts.size() >= 2) s.present = 1, s.operands[0] = ResolveReadOperand(parts[1], 0);
        return s;
    }
    // Later branches choose by firstLetter; 0 stands for an empty device and matches none of the
    // letters they test.
    if (SimSplitOperands(text, device, 1)) s.present = 1, s.firstLetter = device.empty() ? 0 : device[0];
    // Marks any device of the S area, whether the statement reads or writes it: AND S20 and SET
    // S20 both get the flag.
    s.stepDevice = s.firstLetter == 'S';
    // The step of an STL statement, reset by a step transfer of its block.
    if (text.size() > 4 && text.substr(0, 3) == "STL") {
        // The test looks at the text and not at the op, and asks for more than four characters, so
        // STL with nothing but a blank after it does not count.
        s.resetsStep = 1;
        // The step has to be writable, as a transfer resets it.
        if (s.present) s.operands[0] = ResolveWriteOperand(device, 0);
    }
    // Statements without a device, such as MPS, INV or FEND, are complete with their dispatch
    // values. Everything after this point may rely on device having been filled.
    if (!s.present) return s;

    if (IsSeriesOrParallel(s.op)) {
        // A contact reads one bit, hence width 0. The edge forms ANDP, ANDF, ORP and ORF get the
        // same operand; what tells them apart is their op.
        s.operands[0] = ResolveReadOperand(device, 0);
    } else if (s.op == SimOp::OUT) {
        DecodeOutOperands(s, device, text, ranges);
    } else if (s.op == SimOp::OUTI || s.op == SimOp::PLS || s.op == SimOp::PLF || s.op == SimOp::SET) {
        // These write one bit whatever the device letter. OUTI is kept apart from OUT here: it
        // gets no timer or counter number and no set value.
        s.operands[0] = ResolveWriteOperand(device, 0);
    } else if (s.op == SimOp::RST) {
        DecodeRstOperands(s, device);
    } else if (s.op == SimOp::MC || s.op == SimOp::MCR) {
        // The first character is dropped and the rest is the nesting level: MC N0 M100 gives
        // number 0. Operand 0 is not used for it.
        s.number = SimParseNumber(std::string_view(device).substr(1), 10);
        std::string enableDevice;
        // MCR is left out because it names a level and no device. For MC N0 M100 present becomes 3
        // and operand 1 is the bit M100, to be written.
        if (s.op == SimOp::MC && SimSplitOperands(text, enableDevice, 2))
            s.present |= 2, s.operands[1] = ResolveWriteOperand(enableDevice, 0);
    } else if (s.op == SimOp::CJ || s.op == SimOp::CALL || s.op == SimOp::FOR) {
        // The jump target or loop count becomes a 16-bit operand to read and is not stored in
        // number, so its value is obtained when the statement runs.
        s.operands[0] = ResolveReadOperand(device, 16);
    } else if (s.op == SimOp::STL) {
        // STL S20 keeps its step in three forms: the number 20 here, then the bit to write in
        // operand 0 and the bit to read in operand 1. Both operands are needed because reading and
        // writing are resolved separately.
        s.number = SimParseNumber(std::string_view(device).substr(1), 10);
        s.operands[0] = ResolveWriteOperand(device, 0);
        s.operands[1] = ResolveReadOperand(device, 0);
    }
    // An op with no branch above comes back with present and firstLetter set but without resolved
    // operands.
    return s;
}

} // namespace

// The entry point for both decode modes. It works in two stages, resolving the text and then
// binding the operands, so that every early return of the first stage still passes through the
// binding. The outcome holds for the ranges given here: numberInRange, for one, is settled now, so
// other ranges call for a new decoding.
SimInstruction DecodeSimStatement(std::string_view text, const SimDeviceRanges& ranges) {
    SimInstruction s = DecodeSimStatementText(text, ranges);
    // Runs over all operand slots, including those the statement left at their defaults, so
    // BindSimOperand has to accept an unused operand.
    for (SimOperand& op : s.operands)
        BindSimOperand(op, ranges);
    // Operands beyond the fixed slots are kept apart and need the same binding. Texts() is called
    // just when there are some.
    if (!s.Extra().empty())
        for (SimOperand& op : s.Texts().extra)
            BindSimOperand(op, ranges);
    return s;
}

// Fetches word n of a statement, counted from 0 for the mnemonic, and returns 1, or 0 when there
// are fewer words. On 0 token keeps its old content, so callers have to test the result. Each call
// scans from the start, which is cheap for the few words a statement has.
int32_t SimSplitOperands(std::string_view text, std::string& token, int32_t n) {
    const std::string trimmed = Trim(text);
    size_t pos = 0;
    for (int32_t k = 0;; ++k) {
        // Skips a whole run of blanks, so extra blanks between words do not count as empty
        // operands.
        while (pos < trimmed.size() && trimmed[pos] == ' ')
            ++pos;
        // The words ran out before number n was reached; this also ends the loop for an empty
        // text.
        if (pos >= trimmed.size()) return 0;
        size_t end = pos;
        while (end < trimmed.size() && trimmed[end] != ' ')
            ++end;
        if (k == n) {
            // Makes a copy, since trimmed is gone once the function returns.
            token = Trim(std::string_view(trimmed).substr(pos, end - pos));
            return 1;
        }
        // Goes on from the blank after this word. In OUT T5 K10 word 0 ends at position 3, word 1
        // covers 4 to 5, and word 2 starts at 7.
        pos = end;
    }
}

} // namespace qv
