/*
 * Checks the bytes a CFBDProgram writes and what it makes of the bytes it reads. Expected blocks
 * are put together by hand from RecordBytes and the helpers below: flags and usage tables, a
 * network count, then for each network its compiled flag, line comments, elements, links and
 * statements. FBDBlockFormatWritten and ReadBlock pass a program through a file in memory, so a
 * test can compare written bytes or write again what it has read. Older versions leave out parts
 * of this layout, and damaged blocks must fail with a reason and leave the program as it was.
 */
#include "core/file/ElementRecordIO.h"
#include "core/file/FileFormatVersion.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/FakeVorbix.h"
#include "support/FbdTestNetwork.h"
#include "support/RecordBytes.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace qv {
namespace {

using test::AddElement;
using test::AddLink;
using test::AddNetwork;
using test::ElementsOf;
using test::RecordBytes;

// Bytes before the network count: three flag words and 15,300 table words, (3 + 15,300) * 4 =
// 61,212. Tests cut a written block here to get valid tables and add networks of their own.
constexpr size_t kFlagsAndTables = 61212;

std::string FBDBlockFormatWritten(CFBDProgram& program) {
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    EXPECT_EQ(program.Write(writer), 1);
    return mem.Data();
}

// Reads a block at the given file version; the error text when it fails.
bool ReadBlock(CFBDProgram& program, const std::string& bytes, int32_t version,
               std::string* error = nullptr) {
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    // Which fields are expected depends on this version, so it is set before the reader is built
    // and Read runs.
    file.SetFormatVersion(version);
    ElementRecordReader reader(file);
    bool ok = program.Read(reader) == 1;
    if (error) *error = reader.Error();
    return ok;
}

// Builds one element record: type, index, an extra zero word for types 70001 and 70002, another
// zero, the device text, an empty comment except for type 70000, and seven flags of 1. Tests that
// compare written bytes pass the element's position as index; those that only read may leave it 0,
// which the reader accepts.
std::string DeviceRecord(int32_t type, const char* device, bool comment = true, bool flags = true,
                         int32_t index = 0) {
    RecordBytes r;
    r.Int(type).Int(index);
    if (type == 70001 || type == 70002) r.Int(0);
    r.Int(0).Text(device);
    if (comment && type != 70000) r.Text("");
    if (flags) r.Ints(1, 7);
    return r.Bytes();
}

// A count of link records, then the records as (input element, pin, output element).
std::string LinkRecords(std::initializer_list<std::array<int32_t, 3>> links) {
    // {{1, 0, 0}} gives the words 1, 1, 0, 0: one link, into pin 0 of element 1, from element 0.
    RecordBytes r;
    r.Int(int32_t(links.size()));
    for (const auto& [input, pin, output] : links)
        r.Int(input).Int(pin).Int(output);
    return r.Bytes();
}

// X000 -> Y000 as one network body, as version 85 stores it.
std::string SimpleBody() {
    // The words in front stand for no line comments and two elements; those at the end are one
    // link, from X000 into pin 0 of Y000. The version 49 case cuts off the first word to put a
    // line comment there.
    return RecordBytes().Int(0).Int(2).Bytes() + DeviceRecord(70000, "X000") +
           DeviceRecord(70001, "Y000", true, true, 1) + RecordBytes().Int(1).Int(1).Int(0).Int(0).Bytes();
}

// Members are built in this order and destroyed in reverse, so the scripted UI is there before the
// fake library is bound and until it is released; a binding that cannot load reports through the
// UI.
class BlockFormat : public ::testing::Test {
protected:
    test::ScriptedUiServices ui;
    test::ScopedFakeVorbix vorbix;
};

TEST_F(BlockFormat, EmptyProgram) {
    CFBDProgram program;
    const std::string bytes = FBDBlockFormatWritten(program);
    ASSERT_EQ(bytes.size(), kFlagsAndTables + 4);
    // Puts a little-endian word together from its highest byte down. The uint8_t cast matters: a
    // char of 0x80 or more may be negative and would set all the higher bits.
    auto intAt = [&](size_t offset) {
        int32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | uint8_t(bytes[offset + size_t(i)]);
        return v;
    };
    // The six tables before it hold 14,144 words, so pTable is 12 + 56,576 = 56,588, and iTable,
    // 256 words further on, is 57,612.
    const size_t pTable = 12 + size_t(256 + 256 + 8512 + 4096 + 512 + 512) * 4;
    const size_t iTable = pTable + 256 * 4;
    EXPECT_EQ(intAt(pTable + 63 * 4), 1);
    EXPECT_EQ(intAt(iTable + 11 * 4), 1);
    EXPECT_EQ(intAt(iTable + 20 * 4), 0);
    EXPECT_EQ(intAt(iTable + 100 * 4), 0);
    EXPECT_EQ(intAt(kFlagsAndTables), 0);

    CFBDProgram back;
    ASSERT_TRUE(ReadBlock(back, bytes, kCurrentFileFormatVersion));
    EXPECT_TRUE(back.m_networks.empty());
}

TEST_F(BlockFormat, NetworkRecordBytes) {
    CFBDProgram program;
    CFBDNetwork& net = AddNetwork(program);
    net.m_compiled = 0;
    auto* x = AddElement<CInstrX>(net);
    AddLink(net, x, AddElement<CInstrY>(net));
    const std::string bytes = FBDBlockFormatWritten(program);
    const std::string expected =
        RecordBytes().Int(1).Int(0).Bytes() + SimpleBody() + RecordBytes().Int(0).Bytes();
    const std::string got = bytes.substr(kFlagsAndTables);
    EXPECT_EQ(got.size(), expected.size());
    // The offset of the first difference is compared, so a failure names the byte and does not
    // print the whole block. A shorter block that matches as far as it goes would pass here, which
    // is why the sizes are compared as well.
    EXPECT_EQ(std::mismatch(got.begin(), got.end(), expected.begin(), expected.end()).first - got.begin(),
              std::ptrdiff_t(got.size()));
}

TEST_F(BlockFormat, WrittenReadAndWrittenAgainIsIdentical) {
    CFBDProgram program;
    program.m_commentsShown = 1;
    program.m_lineCommentsShown = 1;
    CFBDNetwork& first = AddNetwork(program);
    CLineComment title;
    title.SetText("first rung\r\nof the program");
    first.m_lineComments.push_back(title);
    auto* x0 = AddElement<CInstrX>(first);
    // The AND block gets two extra pins besides its main input. Pin 0 fills m_input, pins 1 and 2
    // fill m_pinInputs[0] and [1], so x1 and x2, added fourth and fifth, are e0[3] and e0[4]
    // below.
    auto* gate = AddElement<CInstrAND>(first, nullptr, 2);
    auto* y0 = AddElement<CInstrY>(first);
    y0->SetComment("lamp");
    AddLink(first, x0, gate);
    auto* x1 = AddElement<CInstrX>(first, "X001");
    AddLink(first, x1, gate, 1);
    auto* x2 = AddElement<CInstrX>(first, "X002");
    AddLink(first, x2, gate, 2);
    AddLink(first, gate, y0);
    CFBDNetwork& second = AddNetwork(program);
    auto* x3 = AddElement<CInstrX>(second, "X003");
    AddLink(second, x3, AddElement<CInstrM>(second, "M5"));
    ASSERT_EQ(program.Compile(), 1);
    program.m_networks[1].m_compiled = 0; // as after an edit
    // Has to run before the block is written: the uses of X003 and M5 are looked up in the tables
    // read back.
    program.RecountDeviceUsage();

    const std::string bytes = FBDBlockFormatWritten(program);
    CFBDProgram back;
    ASSERT_TRUE(ReadBlock(back, bytes, kCurrentFileFormatVersion));
    const std::string again = FBDBlockFormatWritten(back);
    EXPECT_EQ(again.size(), bytes.size());
    EXPECT_EQ(std::mismatch(again.begin(), again.end(), bytes.begin(), bytes.end()).first - again.begin(),
              std::ptrdiff_t(again.size()));

    ASSERT_EQ(back.m_networks.size(), 2u);
    const CFBDNetwork& n0 = back.m_networks[0];
    EXPECT_EQ(n0.m_compiled, 1);
    EXPECT_EQ(n0.m_statements, program.m_networks[0].m_statements);
    ASSERT_EQ(n0.m_lineComments.size(), 1u);
    EXPECT_EQ(n0.m_lineComments[0].GetHeight(), 36);
    ASSERT_EQ(n0.m_elements.size(), 5u);
    const std::vector<CElement*> e0 = ElementsOf(n0);
    EXPECT_EQ(e0[1]->m_input, e0[0]);
    EXPECT_EQ(e0[1]->m_pinInputs, (std::vector<CElement*>{e0[3], e0[4]}));
    EXPECT_EQ(n0.m_elements[2]->GetComment(), "lamp");
    EXPECT_TRUE(back.m_networks[1].m_statements.empty());
    EXPECT_EQ(back.m_xUsage[3], 1);
    EXPECT_EQ(back.m_mUsage[5], 1);
    EXPECT_EQ(back.m_commentsShown, 1);
}

TEST_F(BlockFormat, LinkToPinTwoFillsSlotOne) {
    // The links are (2, 2, 0) and (2, 0, 1): X000 goes to pin 2 of the AND block, X001 to pin 0.
    // Pin 1 stays free, so slot 0 of m_pinInputs is null and the slots are not closed up.
    const std::string body = RecordBytes().Int(0).Int(3).Bytes() + DeviceRecord(70000, "X000") +
                             DeviceRecord(70000, "X001") +
                             RecordBytes().Int(70006).Int(2).Text("AND").Int(2).Ints(1, 7).Bytes() +
                             RecordBytes().Int(2).Int(2).Int(2).Int(0).Int(2).Int(0).Int(1).Bytes();
    CFBDProgram empty;
    const std::string tables = FBDBlockFormatWritten(empty).substr(0, kFlagsAndTables);
    CFBDProgram program;
    ASSERT_TRUE(ReadBlock(program,
                          tables + RecordBytes().Int(1).Int(0).Bytes() + body + RecordBytes().Int(0).Bytes(),
                          kCurrentFileFormatVersion));
    const std::vector<CElement*> e = ElementsOf(program.m_networks[0]);
    EXPECT_EQ(e[2]->m_pinInputs, (std::vector<CElement*>{nullptr, e[0]}));
    EXPECT_EQ(e[2]->m_input, e[1]);
    EXPECT_EQ(e[0]->m_outputs, std::vector<CElement*>{e[2]});
}

// Paths that meet again are no loop: X000 feeds both inputs of the AND
// block, which M0 feeds too, after the block was walked from X000.
TEST_F(BlockFormat, LinksThatMeetWithoutALoopAreRead) {
    const std::string body = RecordBytes().Int(0).Int(4).Bytes() + DeviceRecord(70000, "X000") +
                             RecordBytes().Int(70006).Int(1).Text("AND").Int(2).Ints(1, 7).Bytes() +
                             DeviceRecord(70001, "Y000", true, true, 2) +
                             DeviceRecord(70002, "M0", true, true, 3) +
                             LinkRecords({{1, 0, 0}, {1, 1, 0}, {2, 0, 1}, {1, 2, 3}});
    CFBDProgram empty;
    const std::string bytes = FBDBlockFormatWritten(empty).substr(0, kFlagsAndTables) +
                              RecordBytes().Int(1).Int(0).Bytes() + body + RecordBytes().Int(0).Bytes();
    CFBDProgram program;
    std::string error;
    ASSERT_TRUE(ReadBlock(program, bytes, kCurrentFileFormatVersion, &error)) << error;
    const std::vector<CElement*> e = ElementsOf(program.m_networks[0]);
    // One entry for each link, not for each element fed: X000 goes into pins 0 and 1 of the same
    // block.
    EXPECT_EQ(e[0]->m_outputs, (std::vector<CElement*>{e[1], e[1]}));
    EXPECT_EQ(e[1]->m_input, e[0]);
    EXPECT_EQ(e[1]->m_pinInputs, (std::vector<CElement*>{e[0], e[3]}));
    EXPECT_EQ(e[2]->m_input, e[1]);
    // The read leaves no walk marks behind for the walks that follow it.
    for (const CElement* element : e)
        EXPECT_EQ(element->m_visited, 0);
    EXPECT_EQ(FBDBlockFormatWritten(program), bytes);
}

TEST_F(BlockFormat, OlderVersions) {
    // Version 49: no flags, no tables, no compiled flag or statements; line
    // comments and role flags are there.
    {
        // One network with one line comment; substr(4) takes away the body's own comment count of
        // zero, as the count and text here stand in its place.
        const std::string bytes = RecordBytes().Int(1).Int(1).Plain("note").Bytes() + SimpleBody().substr(4);
        CFBDProgram program;
        ASSERT_TRUE(ReadBlock(program, bytes, 49));
        ASSERT_EQ(program.m_networks.size(), 1u);
        EXPECT_EQ(program.m_networks[0].m_compiled, 0);
        EXPECT_EQ(program.m_networks[0].m_lineComments[0].GetText(), "note");
        EXPECT_EQ(program.m_networks[0].m_elements.size(), 2u);
        EXPECT_EQ(program.m_pUsage[63], 1); // tables keep their reset values
    }
    // Version 47: no line comments and no role flags.
    {
        const std::string bytes =
            RecordBytes().Int(1).Int(2).Bytes() + DeviceRecord(70000, "X000", true, false) +
            DeviceRecord(70001, "Y000", true, false) + RecordBytes().Int(1).Int(1).Int(0).Int(0).Bytes();
        CFBDProgram program;
        ASSERT_TRUE(ReadBlock(program, bytes, 47));
        ASSERT_EQ(program.m_networks[0].m_elements.size(), 2u);
        const std::vector<CElement*> e = ElementsOf(program.m_networks[0]);
        EXPECT_EQ(e[1]->m_input, e[0]);
    }
    // Version 52: an older table block of 55,552 bytes is passed over.
    {
        // The 13,888 table words are 7 so that one taken into the usage tables would show; too
        // short a skip would also read a 7 as the network count.
        const std::string bytes = RecordBytes().Ints(1, 3).Ints(7, 13888).Int(0).Bytes();
        CFBDProgram program;
        ASSERT_TRUE(ReadBlock(program, bytes, 52));
        EXPECT_EQ(program.m_commentsShown, 1);
        EXPECT_EQ(program.m_xUsage[0], 0);
        EXPECT_TRUE(program.m_networks.empty());
    }
    // Version 60: the counter table holds 256 entries.
    {
        RecordBytes r;
        r.Ints(0, 3).Ints(0, 256 + 256 + 8512 + 4096 + 512).Ints(2, 256).Ints(0, 256 + 900).Int(0);
        CFBDProgram program;
        program.m_cUsage[300] = 5;
        ASSERT_TRUE(ReadBlock(program, r.Bytes(), 60));
        EXPECT_EQ(program.m_cUsage[255], 2);
        EXPECT_EQ(program.m_cUsage[300], 5);
    }
}

TEST_F(BlockFormat, UncompiledNetworkCountsStatementsItDoesNotStore) {
    // Older writers store the count of a stale statement list for a network
    // that is no longer compiled, but none of its records: the next network
    // follows the count directly.
    CFBDProgram good;
    const std::string head = FBDBlockFormatWritten(good).substr(0, kFlagsAndTables);
    const std::string statement = RecordBytes().Int(1).Int(2).Text("LD X000").Int(0).Bytes();
    // Network count 2, flag 0, body, then the stale count 3 and at once the flag 1 of the second
    // network. Reading three statements here would take the second network's bytes for them.
    const std::string bytes = head + RecordBytes().Int(2).Int(0).Bytes() + SimpleBody() +
                              RecordBytes().Int(3).Int(1).Bytes() + SimpleBody() +
                              RecordBytes().Int(1).Bytes() + statement;
    CFBDProgram program;
    std::string error;
    ASSERT_TRUE(ReadBlock(program, bytes, kCurrentFileFormatVersion, &error)) << error;
    ASSERT_EQ(program.m_networks.size(), 2u);
    EXPECT_EQ(program.m_networks[0].m_compiled, 0);
    EXPECT_TRUE(program.m_networks[0].m_statements.empty());
    EXPECT_EQ(program.m_networks[1].m_compiled, 1);
    EXPECT_EQ(program.m_networks[1].m_elements.size(), 2u);
    ASSERT_EQ(program.m_networks[1].m_statements.size(), 1u);
    EXPECT_EQ(program.m_networks[1].m_statements[0].text, "LD X000");
    // Written again, the block keeps its bytes: the count of the network that
    // is not compiled too.
    EXPECT_EQ(FBDBlockFormatWritten(program), bytes);
}

// A block many times the size the reader takes from the file at once, with
// more of the file after it.
TEST_F(BlockFormat, LargeBlockReadsWholeAndStopsAtItsEnd) {
    CFBDProgram program;
    for (int32_t n = 0; n < 3000; ++n) {
        CFBDNetwork& net = AddNetwork(program);
        CLineComment comment;
        comment.SetText("rung " + std::to_string(n));
        net.m_lineComments.push_back(comment);
        // X and Y numbers are octal, so n % 8 keeps each name to a valid digit.
        auto* x = AddElement<CInstrX>(net, ("X" + std::to_string(n % 8)).c_str());
        AddLink(net, x, AddElement<CInstrY>(net, ("Y" + std::to_string(n % 8)).c_str()));
    }
    ASSERT_EQ(program.Compile(), 1);
    const std::string bytes = FBDBlockFormatWritten(program);
    ASSERT_GT(bytes.size(), 500'000u);
    CMemFile mem(bytes + "tail");
    CScrambledFile file(mem);
    ElementRecordReader reader(file);
    CFBDProgram back;
    ASSERT_EQ(back.Read(reader), 1) << reader.Error();
    // Checked while the reader still exists: Read itself has to leave the file right behind the
    // block, however far the reader has looked ahead.
    EXPECT_EQ(mem.GetPosition(), int64_t(bytes.size()));
    EXPECT_EQ(FBDBlockFormatWritten(back), bytes);
}

TEST_F(BlockFormat, DamagedBlocksAreRefusedAndChangeNothing) {
    CFBDProgram good;
    CFBDNetwork& net = AddNetwork(good);
    auto* x = AddElement<CInstrX>(net);
    AddLink(net, x, AddElement<CInstrY>(net));
    const std::string valid = FBDBlockFormatWritten(good);
    // Tables and one network that is not compiled; a case built on this adds its own body. Cases
    // that cut the last 4 bytes off valid replace its statement count instead, and rely on its
    // network being stored as compiled, since statement records are read only then.
    const std::string head = valid.substr(0, kFlagsAndTables) + RecordBytes().Int(1).Int(0).Bytes();
    const std::string elements =
        RecordBytes().Int(0).Int(2).Bytes() + DeviceRecord(70000, "X000") + DeviceRecord(70001, "Y000");
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // Elements count from 0, so with two of them output 2 is missing, and Y000 has no pin 1. In
    // the loop cases each element of the loop has an input, so a walk that starts only at elements
    // without one would not meet it; in the last case such a walk would still find the tree of
    // X000.
    const Case cases[] = {
        {"type without a class", head + RecordBytes().Int(0).Int(1).Int(999).Bytes() + std::string(40, '\0'),
         "element type 999"},
        {"link to a missing element", head + elements + RecordBytes().Int(1).Int(1).Int(0).Int(2).Bytes(),
         "outside its network"},
        {"link to a missing pin", head + elements + RecordBytes().Int(1).Int(1).Int(1).Int(0).Bytes(), "pin"},
        {"negative element count", head + RecordBytes().Int(0).Int(-1).Bytes(), "element count"},
        {"line comment too long", head + RecordBytes().Int(1).Int(1000).Bytes() + std::string(1000, 'a'),
         "line comment length"},
        {"statement text too long",
         valid.substr(0, valid.size() - 4) + RecordBytes().Int(1).Int(1).Int(1).Int(100).Bytes() +
             std::string(100, 'a'),
         "text length"},
        {"ends early", valid.substr(0, valid.size() - 6), "ends early"},
        {"compiled network announces more statements than follow",
         valid.substr(0, valid.size() - 4) + RecordBytes().Int(0x7FFFFFFF).Bytes() +
             RecordBytes().Int(1).Int(1).Text("LD X000").Int(0).Bytes(),
         "statement count"},
        {"ends in the tables", valid.substr(0, 1000), "ends early"},
        {"two sources linked into one input pin",
         head + RecordBytes().Int(0).Int(3).Bytes() + DeviceRecord(70000, "X000") +
             DeviceRecord(70000, "X001") + DeviceRecord(70001, "Y000") +
             RecordBytes().Int(2).Int(2).Int(0).Int(0).Int(2).Int(0).Int(1).Int(0).Bytes(),
         "one input pin"},
        {"one link into an extra pin twice",
         head + RecordBytes().Int(0).Int(2).Bytes() + DeviceRecord(70000, "X000") +
             RecordBytes().Int(70006).Int(1).Text("AND").Int(2).Ints(1, 7).Bytes() +
             RecordBytes().Int(2).Int(1).Int(1).Int(0).Int(1).Int(1).Int(0).Int(0).Bytes(),
         "one input pin"},
        {"links form a loop",
         head + RecordBytes().Int(0).Int(2).Bytes() + DeviceRecord(70001, "Y000") +
             DeviceRecord(70002, "M0") +
             RecordBytes().Int(2).Int(0).Int(0).Int(1).Int(1).Int(0).Int(0).Int(0).Bytes(),
         "loop"},
        {"an element linked to itself",
         head + RecordBytes().Int(0).Int(1).Bytes() + DeviceRecord(70002, "M0") + LinkRecords({{0, 0, 0}}),
         "loop"},
        // X000 -> Y001 first, then Y000 -> M0 -> M1 -> Y000.
        {"a loop after a network's first tree",
         head + RecordBytes().Int(0).Int(5).Bytes() + DeviceRecord(70000, "X000") +
             DeviceRecord(70001, "Y000") + DeviceRecord(70002, "M0") + DeviceRecord(70002, "M1") +
             DeviceRecord(70001, "Y001") + LinkRecords({{4, 0, 0}, {2, 0, 1}, {3, 0, 2}, {1, 0, 3}}),
         "loop"},
    };
    for (const Case& c : cases) {
        CFBDProgram program;
        // The program holds a network and a usage count of its own before the read, so a reader
        // that stored parts before it found the damage would be noticed.
        CFBDNetwork& kept = AddNetwork(program);
        AddElement<CInstrM>(kept, "M9");
        program.m_xUsage[1] = 4;
        std::string error;
        EXPECT_FALSE(ReadBlock(program, c.bytes, kCurrentFileFormatVersion, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        ASSERT_EQ(program.m_networks.size(), 1u) << c.name;
        EXPECT_EQ(program.m_networks[0].m_elements[0]->m_mnemonic, "M9") << c.name;
        EXPECT_EQ(program.m_xUsage[1], 4) << c.name;
    }
}

} // namespace
} // namespace qv
