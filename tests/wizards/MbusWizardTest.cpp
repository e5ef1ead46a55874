/*
 * Follows a Modbus request from its settings to compiled ladder statements. BuildMbusFrame turns a
 * request into bytes and an expected response length, MbusFrameMoves turns those bytes into MOV
 * instructions, and BuildMbusNetworks joins them with port set-up, the MBUS instruction and the
 * storing of received data. The lower stages are tested on their own first, so a failure in the
 * statement tables can be traced to the frame, the moves or the networks.
 */
#include "GeneratedProgram.h"
#include "wizards/MbusRequestFrame.h"
#include "wizards/MbusWizardNetworks.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::CompiledStatements;
using test::Texts;

// The cast keeps the low eight bits, so a table value above 255 would wrap without any error.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back(uint8_t(v));
    return out;
}

TEST(MbusRequestFrame, FunctionsGiveTheirBytesAndResponseLength) {
    struct Case {
        const char* name;
        MbusRequest request;
        std::vector<uint8_t> bytes;
        int32_t responseLength;
    };
    // Addresses are hexadecimal text ("10" is 0x10) and go out high byte first, while quantities
    // and values are decimal. Coils are packed from bit 0 upwards: 1,0,1,1,0,0,0,0 gives 1 + 4 + 8
    // = 0x0D and the remaining 1,1 gives 0x03. A read response is three leading bytes plus the
    // data, so two registers give 3 + 4 = 7 and ten coils 3 + 2 = 5; the writes expect 6.
    const Case cases[] = {
        {"read registers", {1, ReadRegisters, "10", 2, {}}, Bytes({1, 3, 0, 0x10, 0, 2}), 7},
        {"read ten coils", {2, ReadCoils, "ff", 10, {}}, Bytes({2, 1, 0, 0xFF, 0, 10}), 5},
        {"coil on", {1, WriteCoil, "0", 1, {"1"}}, Bytes({1, 5, 0, 0, 0xFF, 0}), 6},
        {"coil off", {1, WriteCoil, "0", 1, {" 0 "}}, Bytes({1, 5, 0, 0, 0, 0}), 6},
        {"one register", {1, WriteRegister, "1A2B", 1, {"1234"}}, Bytes({1, 6, 0x1A, 0x2B, 0x04, 0xD2}), 6},
        {"ten coils",
         {1, WriteCoils, "0", 10, {"1", "0", "1", "1", "0", "0", "0", "0", "1", "1"}},
         Bytes({1, 15, 0, 0, 0, 10, 2, 0x0D, 0x03}),
         6},
        {"coils past the list count as 0",
         {1, WriteCoils, "0", 9, {"1"}},
         Bytes({1, 15, 0, 0, 0, 9, 2, 1, 0}),
         6},
        {"two registers",
         {1, WriteRegisters, "0", 2, {"1", "65535"}},
         Bytes({1, 16, 0, 0, 0, 2, 4, 0, 1, 0xFF, 0xFF}),
         6},
    };
    for (const Case& c : cases) {
        const MbusFrame frame = BuildMbusFrame(c.request);
        EXPECT_EQ(frame.bytes, c.bytes) << c.name;
        EXPECT_EQ(frame.responseLength, c.responseLength) << c.name;
    }
}

TEST(MbusRequestFrame, QuantityLimitsAndValueChecks) {
    EXPECT_EQ(MbusQuantityLimit(ReadCoils), 2000);
    EXPECT_EQ(MbusQuantityLimit(ReadRegisters), 125);
    EXPECT_EQ(MbusQuantityLimit(WriteCoils), 1968);
    EXPECT_EQ(MbusQuantityLimit(WriteRegisters), 123);
    EXPECT_EQ(MbusQuantityLimit(WriteCoil), 0);

    struct Case {
        int32_t function;
        std::vector<std::string> values;
        int32_t badRow;
    };
    // The result is the index of the first bad row, or -1 when there is none. Coil values are read
    // as numbers with blanks trimmed, so " 1 " and "01" pass, but an empty text does not.
    // Registers take 0 to 65535. Reads send no values, so even "x" is ignored.
    const Case cases[] = {
        {WriteCoils, {"0", "1", "2"}, 2}, {WriteCoil, {" 1 "}, -1},
        {WriteCoil, {"01"}, -1},          {WriteCoils, {"1", ""}, 1},
        {WriteRegisters, {"65535"}, -1},  {WriteRegisters, {"7", "65536"}, 1},
        {WriteRegister, {"-1"}, 0},       {WriteRegister, {"12a"}, 0},
        {ReadRegisters, {"x"}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstBadMbusValue(c.function, c.values), c.badRow) << c.function << " " << c.values.size();
}

// Reads three operands from each output without checking, so it may only be given MOV-like
// outputs.
Texts MoveTexts(const std::vector<WizardOutput>& moves) {
    Texts out;
    for (const WizardOutput& m : moves)
        out.push_back(m.operands[0] + " " + m.operands[1] + " " + m.operands[2]);
    return out;
}

TEST(MbusRequestFrame, MovesLoadTheFrameByteOrWordWise) {
    const MbusFrame read = BuildMbusFrame({1, ReadRegisters, "10", 2, {}});
    // Byte-wise, each frame byte gets a register of its own. Word-wise, the first byte of a pair
    // is the low half: 1 and 3 give 1 + 3 * 256 = 769. The address is written in hexadecimal in
    // both modes. Index position 18 stands for Z1 and is repeated on each target register.
    EXPECT_EQ(
        MoveTexts(MbusFrameMoves(read, false, 100, 0)),
        (Texts{"MOV K1 D100", "MOV K3 D101", "MOV H0 D102", "MOV H10 D103", "MOV K0 D104", "MOV K2 D105"}));
    EXPECT_EQ(MoveTexts(MbusFrameMoves(read, true, 100, 18)),
              (Texts{"MOV K769 D100Z1", "MOV H1000 D101Z1", "MOV K512 D102Z1"}));
    // 04 D2 packs to 0xD204: a 16-bit register holds it only as a hexadecimal
    // constant.
    const MbusFrame write = BuildMbusFrame({1, WriteRegister, "0", 1, {"1234"}});
    EXPECT_EQ(MoveTexts(MbusFrameMoves(write, true, 0, 0)),
              (Texts{"MOV K1537 D0", "MOV H0 D1", "MOV HD204 D2"}));
    // Nine bytes: the last one alone.
    const MbusFrame nine = BuildMbusFrame({1, WriteRegisters, "0", 1, {"5"}});
    EXPECT_EQ(MoveTexts(MbusFrameMoves(nine, true, 0, 0)),
              (Texts{"MOV K4097 D0", "MOV H0 D1", "MOV K256 D2", "MOV K2 D3", "MOV K5 D4"}));
}

MbusSettings ExampleSettings() {
    MbusSettings s;
    s.sendArea = {100, 0};
    s.receiveArea = {200, 0};
    s.frameMode = true;
    s.request = {1, ReadRegisters, "10", 2, {}};
    s.storeData = true;
    s.storeArea = {300, 0};
    return s;
}

TEST(MbusWizardNetworks, ExampleCompilesToItsStatements) {
    // The MBUS counts come from the frame, six bytes sent and seven expected. The response begins
    // with station, function and byte count in D200 to D202, so the copy starts at D203 and moves
    // the four data bytes.
    EXPECT_EQ(CompiledStatements(BuildMbusNetworks({}, ExampleSettings(), 0)),
              (Texts{"LD X000", "MOV H89 D8120", "MOV K5 D8129", "SET M8161", "LD X000", "MOV K1 D100",
                     "MOV K3 D101", "MOV H0 D102", "MOV H10 D103", "MOV K0 D104", "MOV K2 D105", "SET M8122",
                     "LD X000", "MBUS D100 K6 D200 K7 K0", "LDP M8123", "BMOV D203 D300 K4"}));
}

TEST(MbusWizardNetworks, SettingsChangeTheirNetworks) {
    struct Case {
        const char* name;
        ProtocolSettings protocol;
        MbusSettings settings;
        Texts statements;
    };
    ProtocolSettings card2;
    card2.portIndex = 2;
    card2.resetReceiveComplete = true;
    card2.resetReceiveTimeout = true;
    card2.timeout = 255;
    // Without a frame the counts are taken from the settings, so H with "c" becomes HC and D with
    // "12" becomes D12.
    MbusSettings noFrame;
    noFrame.sendCount = {PrefixH, "c"};
    noFrame.receiveCount = {PrefixD, "12"};
    noFrame.asciiMode = true;
    noFrame.storeData = true; // no frame: nothing to store
    noFrame.sendCondition = "ldi m8000";

    ProtocolSettings sixteen;
    sixteen.sixteenBitMode = true;
    MbusSettings unpack = ExampleSettings();
    // Twenty coils fill three bytes, so the response is 3 + 3 = 6 bytes packed into D200 to D202.
    // The first data byte is the high half of D201, behind the byte count, and the other two share
    // D202. A high half is masked with HFF00 and then swapped down; a low half needs only the
    // H00FF mask.
    unpack.request = {1, ReadCoils, "0", 20, {}}; // 3 data bytes

    const Case cases[] = {
        {"card 2 without frame",
         card2,
         noFrame,
         {"LD X000", "MOV H2089 D8300", "MOV K255 D8309", "SET M8161", "LDI M8000", "SET M8302", "LD X000",
          "MBUS D0 HC D0 D12 K2", "LD M8303", "RST M8303", "LD M8309", "RST M8309"}},
        {"16-bit unpacking of three bytes",
         sixteen,
         unpack,
         {"LD X000", "MOV H89 D8120", "MOV K5 D8129", "RST M8161", "LD X000", "MOV K257 D100", "MOV H0 D101",
          "MOV K5120 D102", "SET M8122", "LD X000", "MBUS D100 K6 D200 K6 K0", "LDP M8123",
          "WAND D201 HFF00 D300", "SWAP D300", "WAND D202 H00FF D301", "WAND D202 HFF00 D302", "SWAP D302"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompiledStatements(BuildMbusNetworks(c.protocol, c.settings, 0)), c.statements) << c.name;
}

} // namespace
} // namespace qv::wizards
