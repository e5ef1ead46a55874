// The rules behind the node dialogs: automatic SDO entries, hexadecimal
// fields, transmission types, PDO mapping and heartbeat rows.
#include "EdsTestFiles.h"
#include "NetworkTestNodes.h"
#include "canopen/AutoSdoRules.h"
#include "canopen/EdsFileParser.h"
#include "canopen/HeartbeatRules.h"
#include "canopen/HexInput.h"
#include "canopen/PdoMappingRules.h"
#include "canopen/TransmissionTypes.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(AutoSdoRules, StoredDataIsShownLeastSignificantByteFirst) {
    // Digits are taken in pairs from the end: "3C2B1A" gives 1A, 2B, 3C. With an odd count the
    // first digit is left over and comes last on its own, so "ABC" gives "BC A".
    const std::pair<const char*, const char*> cases[] = {
        {"3C2B1A", "1A 2B 3C"}, {"ABC", "BC A"}, {"01", "01"}, {"", ""}, {"A", "A"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(ShownSdoData(stored), shown) << stored;
}

struct SdoCase {
    const char* index;
    const char* subIndex;
    // The most bytes the data may have; fewer are accepted.
    int32_t length;
    const char* data;
    SdoEntryFault fault;
    const char* stored;
};

class SdoEntries : public ::testing::TestWithParam<SdoCase> {};

TEST_P(SdoEntries, AreCheckedInOrderAndStoredReversed) {
    const SdoCase& c = GetParam();
    // A marker text: a rejected entry must leave the output as it was, which an empty string would
    // not show.
    std::string stored = "unchanged";
    EXPECT_EQ(CheckSdoEntry(c.index, c.subIndex, c.length, c.data, stored), c.fault) << c.data;
    EXPECT_EQ(stored, c.stored) << c.data;
}

// "1 2B 3" is three bytes, 01 2B 03, with single digits padded, and is stored from the last to the
// first as 032B01. "1A2B" fails although 4 bytes are allowed, because bytes have to be separated
// by blanks. With all fields empty, the index is the one reported, so it is checked first. Data
// made up of blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdoEntries,
    ::testing::Values(SdoCase{"6060", "00", 3, "1 2B 3", SdoEntryFault::None, "032B01"},
                      SdoCase{"6060", "00", 8, "  1A   2B ", SdoEntryFault::None,
                              "2B1A"}, // fewer bytes than the length
                      SdoCase{"6060", "00", 1, "1A 2B", SdoEntryFault::BadData, "unchanged"},
                      SdoCase{"6060", "00", 4, "1A2B", SdoEntryFault::BadData, "unchanged"},
                      SdoCase{"", "", 1, "", SdoEntryFault::EmptyIndex, "unchanged"},
                      SdoCase{"6060", "", 1, "", SdoEntryFault::EmptySubIndex, "unchanged"},
                      SdoCase{"6060", "0", 1, "", SdoEntryFault::EmptyData, "unchanged"},
                      SdoCase{"6060", "0", 1, "   ", SdoEntryFault::EmptyData, "unchanged"}));

TEST(AutoSdoRules, EachFaultHasItsMessage) {
    // The message numbers do not follow one another across the four faults, so they cannot be
    // worked out from the enum value with one fixed offset.
    EXPECT_EQ(SdoEntryFaultMessage(SdoEntryFault::EmptyIndex), 63018);
    EXPECT_EQ(SdoEntryFaultMessage(SdoEntryFault::EmptySubIndex), 63019);
    EXPECT_EQ(SdoEntryFaultMessage(SdoEntryFault::EmptyData), 62965);
    EXPECT_EQ(SdoEntryFaultMessage(SdoEntryFault::BadData), 62966);
}

TEST(HexInput, EditsKeepUpperCaseHexadecimalWithinTheirLength) {
    // The arguments are the edited text, the longest length allowed and whether blanks may stand
    // in it. A bad edit is refused as a whole with nullopt, not trimmed to fit; an empty field is
    // accepted.
    EXPECT_EQ(FilterHexInput("1a2f", 4, false), "1A2F");
    EXPECT_EQ(FilterHexInput("1a2f0", 4, false), std::nullopt);
    EXPECT_EQ(FilterHexInput("1G", 4, false), std::nullopt);
    EXPECT_EQ(FilterHexInput("1a 2b", 50, true), "1A 2B");
    EXPECT_EQ(FilterHexInput("1a 2b", 50, false), std::nullopt);
    EXPECT_EQ(FilterHexInput("", 2, false), "");
}

// 0 names no identifier and 7FF none either: a COB-ID is taken from 1 to
// 7FE.
TEST(HexInput, ACobIdTextIsReadFrom1To7FE) {
    EXPECT_EQ(CobIdFromText("7FE"), 0x7FE);
    EXPECT_EQ(CobIdFromText("1"), 0x1);
    EXPECT_EQ(CobIdFromText("185"), 0x185);
    // Reading stops at the first character that is not hexadecimal, so "1aZ9" gives 1A. Lower case
    // is accepted.
    EXPECT_EQ(CobIdFromText("1aZ9"), 0x1A);
    EXPECT_EQ(CobIdFromText("7FF"), std::nullopt);
    EXPECT_EQ(CobIdFromText(""), std::nullopt);
    EXPECT_EQ(CobIdFromText("0"), std::nullopt);
    EXPECT_EQ(CobIdFromText("800"), std::nullopt);
    // Twelve digits are more than 32 bits hold. Such a text has to be refused, not wrapped round
    // to a value that looks valid.
    EXPECT_EQ(CobIdFromText("FFFFFFFFFFFF"), std::nullopt);
}

TEST(TransmissionTypes, EntriesSkipTheReservedTypes) {
    // Up to 240 the entry equals the type; above that it is the type less 13, for the values 241
    // to 253 that are left out: 254 - 13 = 241 and 255 - 13 = 242.
    const std::pair<int32_t, int32_t> typeToEntry[] = {{0, 0},     {1, 1},     {240, 240}, {254, 241},
                                                       {255, 242}, {245, 232}, {241, 228}};
    for (const auto& [type, entry] : typeToEntry)
        EXPECT_EQ(TransmissionTypeEntry(type), entry) << type;
    // Entry 232 reads back as type 232, although type 245 leads to the same entry. The way from
    // type to entry and back therefore returns the same type only for types that are in the list.
    EXPECT_EQ(TransmissionTypeOfEntry(232), 232);
    EXPECT_EQ(TransmissionTypeOfEntry(241), 254);
    // The last entry is type 255, which sits at 242, so the list has 243 entries counted from 0.
    EXPECT_EQ(TransmissionTypeOfEntry(kTransmissionTypeEntries - 1), 255);
}

TEST(TransmissionTypes, EntryTextsAndDescriptionsNameTheType) {
    EXPECT_EQ(TransmissionTypeEntryText(0), "0 - 同步(非周期)");
    EXPECT_EQ(TransmissionTypeEntryText(1), "1 - 同步(周期)");
    // The entry text takes the entry's place in the list, while the description below takes the
    // type itself, hence 242 here for type 255.
    EXPECT_EQ(TransmissionTypeEntryText(242), "255 - 异步");
    EXPECT_EQ(TransmissionTypeEntryText(241), "254 - 异步");
    const std::string cyclic = TransmissionTypeDescription(7);
    // The description has to name the number twice. Counting single bytes works in UTF-8 text,
    // because no byte of a multi-byte character equals an ASCII digit.
    EXPECT_EQ(std::count(cyclic.begin(), cyclic.end(), '7'), 2) << cyclic;
    // The two types have the same wording in their entry texts, so the description is what tells
    // them apart.
    EXPECT_NE(TransmissionTypeDescription(254), TransmissionTypeDescription(255));
    EXPECT_FALSE(TransmissionTypeDescription(0).empty());
}

// Makes an object with its size in bytes and no bit length of its own; mapping it takes 8 bits a
// byte.
EdsMappableObject Mappable(int32_t index, int32_t subIndex, int32_t size, const char* name = "Object") {
    return {index, subIndex, "RW", name, size};
}

TEST(PdoMappingRules, EightBytesFillAPdo) {
    std::vector<PdoMapEntry> entries;
    int32_t length = 0;
    // The same object is added eight times: a repeated object is not refused, only a PDO that
    // would grow past 8 bytes.
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddMapEntry(entries, length, Mappable(0x6000, 1, 1)));
    EXPECT_EQ(length, 8);
    // 8 + 1 = 9 bytes do not fit. A refused entry leaves both the list and the length unchanged.
    EXPECT_FALSE(AddMapEntry(entries, length, Mappable(0x6000, 2, 1)));
    EXPECT_EQ(entries.size(), 8u);
    EXPECT_EQ(length, 8);
}

TEST(PdoMappingRules, WithFiveBytesMappedFourAreRefusedAndThreeTaken) {
    std::vector<PdoMapEntry> entries;
    // The list is empty while the length says 5, so the room left is judged by the length passed
    // in: 5 + 4 = 9 is too much, 5 + 3 = 8 just fits.
    int32_t length = 5;
    EXPECT_FALSE(AddMapEntry(entries, length, Mappable(0x6401, 1, 4)));
    EXPECT_TRUE(AddMapEntry(entries, length, Mappable(0x6401, 2, 3, "Position")));
    EXPECT_EQ(length, 8);
    ASSERT_EQ(entries.size(), 1u);
    // The new entry holds its length both ways: 3 bytes and 24 bits.
    EXPECT_EQ(entries[0], (PdoMapEntry{0x6401, 2, "Position", 24, 3}));
}

TEST(PdoMappingRules, DeletingSubtractsTheEntrysOwnLength) {
    // Two entries of the same object and one of length 3: the mapped length
    // stays the sum of what is left.
    std::vector<PdoMapEntry> entries;
    int32_t length = 0;
    ASSERT_TRUE(AddMapEntry(entries, length, Mappable(0x6000, 1, 2)));
    ASSERT_TRUE(AddMapEntry(entries, length, Mappable(0x6000, 1, 2)));
    ASSERT_TRUE(AddMapEntry(entries, length, Mappable(0x6001, 0, 3)));
    // Entries are deleted by list index, not by object, so one of two equal entries can go. The
    // length falls 7 - 2 = 5, then 5 - 3 = 2 and 2 - 2 = 0.
    DeleteMapEntry(entries, length, 0);
    EXPECT_EQ(length, 5);
    DeleteMapEntry(entries, length, 1);
    EXPECT_EQ(length, 2);
    DeleteMapEntry(entries, length, 0);
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(entries.empty());
}

TEST(PdoMappingRules, AnEntryWithoutItsMappableObjectBlocksUntilDeleted) {
    const std::vector<EdsMappableObject> mappable{Mappable(0x6000, 1, 1, "Inputs"),
                                                  Mappable(0x6200, 1, 1, "Outputs")};
    // From the EDS's default mapping: an object the EDS does not mark
    // mappable comes with an empty name and length 0.
    std::vector<PdoMapEntry> entries{
        {0x6000, 1, "Inputs", 0, 1}, {0x2000, 0, "", 0, 0}, {0x6200, 1, "outputs", 0, 1}};
    int32_t length = 3; // as the EDS reader summed the bit lengths
    // Index 1 has no mappable object. Index 2 has one with the same index and subindex, but
    // "outputs" differs from "Outputs" in case, and that is enough to leave it unmatched.
    EXPECT_EQ(FindUnmatchedEntries(entries, mappable), (std::vector<int32_t>{1, 2}));
    // The entry has length 0, so the mapped length stays 3. The entry behind it moves up from
    // index 2 to 1, where the next check finds it.
    DeleteMapEntry(entries, length, 1);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(FindUnmatchedEntries(entries, mappable), (std::vector<int32_t>{1}));
}

// Entries of single bits share their bytes: the mapped length follows the
// bits, not one byte per entry. A dummy entry of the EDS's mapping names a
// data type, no object, and does not block OK.
TEST(PdoMappingRules, SingleBitsShareAByteAndDummiesAreKept) {
    std::vector<EdsMappableObject> mappable;
    std::vector<PdoMapEntry> entries;
    // Each of the seven entries is 1 bit long with a byte size of 0. Summing byte sizes would give
    // 0, so the length has to be worked out from the bits.
    for (int32_t n = 1; n <= 7; ++n) {
        mappable.push_back({0x2000, n, "RO", "In " + std::to_string(n), 0});
        entries.push_back({0x2000, n, "In " + std::to_string(n), 1, 0});
    }
    entries.push_back({0x0001, 0, "", 1, 0});
    int32_t length = 1; // as the EDS reader gave it
    // 7 bits and the 1-bit dummy fill the first byte; the 8 bits added here make 16, which is 2
    // bytes.
    ASSERT_TRUE(AddMapEntry(entries, length, Mappable(0x6000, 1, 1)));
    EXPECT_EQ(length, 2);
    DeleteMapEntry(entries, length, 0);
    EXPECT_EQ(length, 2); // 7 bits and a byte still take two bytes
    // After the first deletion the list holds six bits, the dummy and, at index 7, the byte.
    // Taking that out leaves 7 bits, rounded up to 1 byte.
    DeleteMapEntry(entries, length, 7);
    EXPECT_EQ(length, 1);
    mappable.push_back(Mappable(0x6000, 1, 1));
    // The second dummy has no mappable object either, just as the one with index 1 above. The
    // result is still empty, since dummies are passed over.
    entries.push_back({0x0005, 0, "", 8, 1});
    EXPECT_TRUE(FindUnmatchedEntries(entries, mappable).empty());
}

// An object of the node's EDS file goes into a PDO with the bits the file
// gives it, as adding the node maps it: a BOOLEAN one bit, unless a default
// mapping maps it with a byte; other types their size.
TEST(PdoMappingRules, AnObjectIsAddedWithTheBitsItsEdsFileGivesIt) {
    EdsDevice device;
    ParseEdsText(device, EdsText({"[1800]",
                                  "[1A00sub0]",
                                  "DefaultValue=1",
                                  "[1A00sub1]",
                                  "DefaultValue=0x20100008",
                                  "[2001]",
                                  "ParameterName=Input",
                                  "DataType=0x0001",
                                  "AccessType=ro",
                                  "PDOMapping=1",
                                  "[2010]",
                                  "PDOMapping=1",
                                  "ParameterName=Ready",
                                  "AccessType=ro",
                                  "DataType=0x0001",
                                  "[2011]",
                                  "ParameterName=Level",
                                  "AccessType=ro",
                                  "DataType=0x0006",
                                  "PDOMapping=1"}));
    // The cases below pick objects by their place in this list, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(device.mappableObjects.size(), 3u);
    // All three follow from the text above. 2001 is a BOOLEAN that no default mapping uses: 1 bit.
    // 2010 is a BOOLEAN too, but the mapping value 0x20100008 names index 2010, subindex 00 and 08
    // bits, so it takes 8. 2011 has type 6, UNSIGNED16: 16 bits and 2 bytes. The byte size of a
    // BOOLEAN stays 0 in both cases, while the mapped length is the bits rounded up to 1.
    const struct {
        size_t object;
        PdoMapEntry entry;
        int32_t length;
    } cases[] = {
        {0, {0x2001, 0, "Input", 1, 0}, 1},
        {1, {0x2010, 0, "Ready", 8, 0}, 1},
        {2, {0x2011, 0, "Level", 16, 2}, 2},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty PDO, so its length comes from that one object.
        std::vector<PdoMapEntry> entries;
        int32_t length = 0;
        ASSERT_TRUE(AddMapEntry(entries, length, device.mappableObjects[c.object]));
        EXPECT_EQ(entries, std::vector<PdoMapEntry>{c.entry}) << c.entry.name;
        EXPECT_EQ(length, c.length) << c.entry.name;
    }
    // Eight single bits share a byte; the ninth takes another.
    std::vector<PdoMapEntry> entries;
    int32_t length = 0;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddMapEntry(entries, length, device.mappableObjects[0]));
    EXPECT_EQ(length, 1);
    ASSERT_TRUE(AddMapEntry(entries, length, device.mappableObjects[0]));
    EXPECT_EQ(length, 2);
}

TEST(HeartbeatRules, OtherNodesAreListedWithOneAndAHalfTimesTheirHeartbeat) {
    std::vector<CNetworkNode> nodes = TestNetwork(1, {2, 3});
    nodes[0].heartbeatTime = 200;
    nodes[1].heartbeatTime = 333;
    nodes[2].heartbeatTime = 0;
    // The 2 is the list index of the node being edited, the one with id 3, which is left out of
    // its own list.
    const std::vector<HeartbeatRow> rows = OtherNodeRows(nodes, 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (HeartbeatRow{1, nodes[0].name, 300, 200}));
    // 333 x 1.5 = 499.5 is cut to 499, not rounded up.
    EXPECT_EQ(rows[1], (HeartbeatRow{2, "IO Module", 499, 333}));
    // The arguments are the edited node's index, the monitored id and its monitor time. The row
    // shows the given 600, not one and a half times the heartbeat of 333.
    EXPECT_EQ(MonitorRows(nodes, 2, 2, 600), (std::vector<HeartbeatRow>{{2, "IO Module", 600, 333}}));
    EXPECT_TRUE(MonitorRows(nodes, 2, 3, 600).empty()); // never the node itself
    // Id 0 names no node, so there is no row.
    EXPECT_TRUE(MonitorRows(nodes, 2, 0, 0).empty());
}

TEST(HeartbeatRules, AMonitorTimeMayEqualTheHeartbeatButNotFallBelow) {
    EXPECT_TRUE(MonitorTimeAccepted(200, 200));
    EXPECT_FALSE(MonitorTimeAccepted(199, 200));
    // With no heartbeat the lower limit is 0, so a time of 0 passes.
    EXPECT_TRUE(MonitorTimeAccepted(0, 0));
}

} // namespace
} // namespace qv::test
