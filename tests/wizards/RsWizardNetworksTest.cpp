/*
 * Compiles the networks of the RS wizard and compares the resulting statements, so that the
 * generator and the ladder compiler are covered together. ProtocolSettings supplies the port
 * set-up and the resets, RsDataSettings the characters, CRC, conditions and RS operands. The
 * set-up comes first, then the send request, RS and finally the resets.
 */
#include "wizards/RsWizardNetworks.h"
#include "GeneratedProgram.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

using test::CompiledStatements;
using test::Texts;

TEST(RsWizardNetworks, DefaultsCompileToThePortSetUpSendRequestAndRs) {
    EXPECT_EQ(CompiledStatements(BuildRsNetworks({}, {}, 0)),
              (Texts{"LD X000", "MOV H89 D8120", "MOV K5 D8129", "SET M8161", "LD X000", "SET M8122",
                     "LD X000", "RS D0 K0 D0 K0 K0"}));
}

TEST(RsWizardNetworks, SettingsChangeTheirRows) {
    struct Case {
        const char* name;
        ProtocolSettings protocol;
        RsDataSettings data;
        Texts statements;
    };
    // Card 1 moves the port's registers and flags up by 200, for example D8120 to D8320 and M8122
    // to M8322, and sets the last RS operand to K1. M8161 is the same for both ports.
    ProtocolSettings card1;
    card1.portIndex = 1;
    card1.resetReceiveComplete = true;
    card1.resetReceiveTimeout = true;
    card1.sixteenBitMode = true;
    card1.enableStatement = "ldp m100";

    RsDataSettings characters;
    characters.startCharacterOn = true;
    characters.endCharacterOn = true;
    characters.sendCondition = "LDI Y17";
    characters.startCondition = "LDF x20";

    // Index positions 1 to 16 mean V0 to V15 and 17 to 32 mean Z0 to Z15, so 16 gives V15, 17
    // gives Z0 and 32 gives Z15. Leading zeros are dropped: "0010" becomes K10 and "0a" becomes
    // HA.
    RsDataSettings crc;
    crc.crcOn = true;
    crc.crcSource = {100, 0};
    crc.crcResult = {200, 17};
    crc.crcCount = {PrefixH, "1a"};
    crc.sendArea = {10, 16};
    crc.sendCount = {PrefixD, "5"};
    crc.receiveArea = {20, 32};
    crc.receiveCount = {PrefixK, "0010"};
    crc.startCharacterOn = true;
    crc.startCharacter = "0a";

    // The character options are added to the protocol word in hexadecimal: H89 + H100 gives H189
    // with a start character, and a further H200 for the end character gives H389. The CRC
    // instruction sits in the set-up network, ahead of the send request.
    const Case cases[] = {
        {"card 1 with both resets in 16-bit mode",
         card1,
         {},
         {"LDP M100", "MOV H89 D8320", "MOV K5 D8329", "RST M8161", "LD X000", "SET M8322", "LD X000",
          "RS D0 K0 D0 K0 K1", "LD M8323", "RST M8323", "LD M8329", "RST M8329"}},
        {"start and end characters add 256 + 512",
         {},
         characters,
         {"LD X000", "MOV H389 D8120", "MOV K5 D8129", "SET M8161", "MOV H2 D8124", "MOV H3 D8125",
          "LDI Y017", "SET M8122", "LDF X020", "RS D0 K0 D0 K0 K0"}},
        {"CRC result keeps its own index, lower-case texts upper-cased",
         {},
         crc,
         {"LD X000", "MOV H189 D8120", "MOV K5 D8129", "SET M8161", "CRC D100 D200Z0 H1A", "MOV HA D8124",
          "LD X000", "SET M8122", "LD X000", "RS D10V15 D5 D20Z15 K10 K0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompiledStatements(BuildRsNetworks(c.protocol, c.data, 0)), c.statements) << c.name;
}

// Position 2 here must give the word H89 that the default settings give for family 0, so the
// position has to be read against the family's own list.
TEST(RsWizardNetworks, ShortBaudListOfTheLaterFamiliesGivesTheSameCode) {
    ProtocolSettings protocol;
    protocol.baudIndex = 2; // 19200 in the short list
    const WizardNetworks networks = BuildRsNetworks(protocol, {}, 5);
    EXPECT_EQ(networks.front().outputs.front().operands, (std::vector<std::string>{"MOV", "H89", "D8120"}));
}

} // namespace
} // namespace qv::wizards
