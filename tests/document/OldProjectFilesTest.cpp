// Project files of older format versions, laid out by hand from the file's
// layout: each opens with the sections its version holds and the stated
// defaults for the others.
#include "ProjectTestSupport.h"

#include "document/LatchRangeDefaults.h"
#include "document/PasswordBlock.h"
#include "support/LadderRowText.h"

#include <cstring>

namespace qv {
namespace {

using namespace test;

// Builds file bytes piece by piece. Each method appends to s and returns the object, so a chain of
// calls reads in file order.
class Bytes {
public:
    // Low byte first, whatever the machine: 0x185 gives 85 01 00 00. The cast to unsigned makes -1
    // four bytes of FF without shifting a negative number.
    Bytes& I(int32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(char(uint8_t(uint32_t(v) >> (8 * i))));
        return *this;
    }
    Bytes& B(uint8_t v) {
        s.push_back(char(v));
        return *this;
    }
    Bytes& Raw(const std::string& bytes) {
        s += bytes;
        return *this;
    }
    // Fixed width: short text is padded with zeros and longer text is cut, so the fields after it
    // keep their offsets. "11" in 10 bytes is two characters and eight zeros.
    Bytes& Field(const std::string& text, size_t size) {
        std::string f = text;
        f.resize(size, '\0');
        s += f;
        return *this;
    }
    // The mask covers padding as well, so a zero byte is written as 0x3A. Applying it a second
    // time gives the plain bytes back.
    Bytes& Masked(const std::string& bytes, bool masked) {
        for (char c : bytes)
            s.push_back(masked ? char(c ^ 0x3A) : c);
        return *this;
    }
    // An int length and then the characters without a closing zero: "Tx" is 02 00 00 00 54 78.
    Bytes& Text(const std::string& t) { return I(int32_t(t.size())).Raw(t); }
    std::string s;
};

constexpr const char* kStamp = "2010-1-2 3:4:5";

std::string Block(int32_t state, const std::string& text) {
    ProjectFileServices services;
    services.clock = [] { return kFixedClock; };
    const PasswordBlockBytes b = MakePasswordBlock(state, text, kStamp, services);
    return std::string(b.begin(), b.end());
}

// A slave node record in the layout of version v.
void NodeRecord(Bytes& b, int32_t v) {
    b.I(1).I(1).I(1).I(0).I(5).I(-1).I(-1).I(0x80).I(50).I(250);
    // The 800 comes back as masterTimeout; a node of an older version gets 300.
    if (v >= 84) b.I(4).I(600).I(800);
    b.I(3).Text("node five").Raw("wxyz").I(0);
    b.Text("Old device");
    // The third text is the vendor id. The name of the EDS file puts it first, followed by the
    // first, second and fourth text.
    if (v >= 81) b.Text("00000191").Text("00000001").Text("000001A2").Text("00000002").I(0).I(0).I(0).I(0);
    b.I(1).I(0x1800).I(0x185).Text("Tx").I(2).I(254).Text("TxPDO 1").I(0).I(0).I(0);
    // Read back as dataAddress of the PDO, which is 0 for files before version 82.
    if (v >= 82) b.I(77);
    if (v >= 83) b.I(0);
}

// A whole project file of format version v: one IL program, one comment,
// and every section the version holds, with values unlike the defaults.
std::string OldProject(int32_t v, int32_t modelCode) {
    // The sections follow one another without markers, so the version alone tells which are there,
    // and one int too many or too few shifts all that follows. The conditions here and in the
    // expectations of the tests have to agree.
    const bool masked = v >= 58;
    Bytes b;
    // The explicit length keeps the zeros after KVX. The version takes a single byte, after this
    // mark and an int.
    b.Raw(std::string("KVX\0\0\0\0\0", 8)).I(1).B(uint8_t(v)).B(0).Raw(std::string(6, '\0')).I(1).I(0);
    // From version 71 the model code stands in the header; versions 3 to 70 hold it after the
    // comments, and older ones not at all.
    if (v >= 71) b.I(modelCode);
    // Entry record and IL block.
    Bytes entry;
    // The last int is the kind of the program: 0 here for IL, 1 in the ladder file below.
    entry.I(0).Field("old main", 256).I(0);
    b.Masked(entry.s, masked);
    b.I(3).I(0);
    for (const std::string& text : {std::string("LD X000"), std::string("OUT Y000"), std::string("BAD X1")}) {
        Bytes row;
        row.I(1).I(1).Field(text, 1000);
        b.Masked(row.s, masked);
    }
    if (v >= 4) b.I(1);
    // Comments: one table of D.
    b.I(1).I(1).I(6).I(100).Field("old comment", 2000);
    if (v >= 3) {
        if (v <= 70) b.I(modelCode);
        b.I(8000).I(500).I(2);
        b.Field("11", 10).Field("22", 10);
        b.I(1);
        // All 130 texts take their 100 bytes even when empty. Only number 5 is filled, so a wrong
        // offset moves or loses it.
        for (int i = 0; i < 130; ++i)
            b.Field(i == 5 ? "doc five" : "", 100);
        // One module of kind 300, then ints counting up, so that a field can be recognised by its
        // value: the 9 is expected back as the first byte of modelName.
        b.I(1).I(300);
        for (int i = 1; i < 22; ++i)
            b.I(i);
        b.Field("old title", 100).Field("old description", 1000).I(9);
        // The four counters stand in pairs the other way round from AnalogueCounters: 20, 10, 40,
        // 30 is read as 10, 20, 30, 40.
        b.Raw(std::string(32, '\x03')).Raw(std::string(6, '\x04')).I(20).I(10).I(40).I(30);
    }
    if (v >= 5) {
        b.I(1).I(42).I(5).I(6).I(11);
        if (v >= 7) b.I(12);
        b.I(13).I(14).I(15);
        for (float f : {0.5f, 0.6f, 0.7f, 0.8f}) {
            uint32_t u;
            // Copies the bit pattern: 0.5f is 0x3F000000 and is written as 00 00 00 3F. Converting
            // the value to an int would give 0.
            std::memcpy(&u, &f, 4);
            b.I(int32_t(u));
        }
        b.Field("head", 100).Field("", 200).Field("", 100).Field("foot", 100).Field("", 100);
        b.I(1).I(2).I(3).I(4).I(5).I(6);
    }
    if (v >= 6) {
        b.I(1).Field("old table", 100).I(11).I(10).I(0).I(2);
        // Only versions 19 to 47 and from 54 on hold width and format. Because of the gap from 48
        // to 53 a plain lower bound will not do; version 50 tests it.
        if ((v >= 19 && v <= 47) || v >= 54) b.I(1).I(2);
        b.I(123).I(456);
    }
    if (v >= 8) {
        b.I(1).I(1).Field("X0", 10).I(2).I(3).I(4).Field("Y0", 10).I(5).I(6).I(7).Field("M0", 10).I(8);
    }
    // The 40 comes back as inputEnd, and ioSettings takes the last three in the order 44, 42, 43.
    if (v >= 9) b.I(40).I(41).I(42).I(43).I(44);
    if (v >= 17) {
        // The 2 is the level of the project password. The stamp has a length of one byte, 14 here,
        // unlike the int that Text writes.
        b.I(2).I(1).B(uint8_t(std::strlen(kStamp))).Raw(kStamp);
        // The project's password comes first, then that of its one program.
        b.Raw(Block(1, "11112222")).Raw(Block(1, "33334444"));
        b.B(1).B(9).B(3).Raw("END");
    }
    if ((v >= 18 && v <= 47) || v >= 54) b.I(1).I(1).Field("D5", 100).I(1).I(0);
    if (v >= 80) {
        b.I(1);
        NodeRecord(b, v);
    }
    if (v >= 85) b.Raw(Block(1, "ABCDABCD"));
    return b.s;
}

// A project of format version 0 holding one ladder program: plain entry
// record, cells of 116 bytes, no comment display flags, no column count and
// nothing after the comment block. The program has one rung, X000 to Y000,
// and 'networks' compiled networks over it, each holding 'statements'.
std::string Version0LadderProject(int32_t networks, const std::vector<std::string>& statements) {
    Bytes b;
    b.Raw(std::string("KVX\0\0\0\0\0", 8)).I(1).B(0).B(0).Raw(std::string(6, '\0')).I(1).I(0);
    b.I(0).Field("old ladder", 256).I(1);
    b.I(1).I(0).I(0).I(1).I(0).I(networks).I(0);
    struct Cell {
        int32_t kind;
        const char* text;
        int32_t isLast;
    };
    // These cells are expected back as ". X:X000 - (:Y000": kind 0 shows as ".", 3 as the X000
    // contact, 1 as "-" and 11 as the Y000 coil.
    const Cell cells[] = {{0, "", 0}, {3, "X000", 0}, {1, "", 0}, {11, "Y000", 1}};
    b.I(0).I(4).I(0);
    // Columns count from -1, so the blank first cell stands to the left of column 0, which holds
    // X000.
    int32_t column = -1;
    for (const Cell& cell : cells)
        b.I(column++).I(cell.kind).Field(cell.text, 100).I(cell.isLast).I(1);
    b.I(0).I(0).I(0).I(0);
    for (int32_t n = 0; n < networks; ++n) {
        b.I(0).I(0).I(0).I(1).I(0).I(0).Raw(std::string(16, '\0')).I(int32_t(statements.size()));
        for (const std::string& text : statements)
            b.Field(text, 100);
    }
    b.I(1).I(1).I(6).I(100).Field("old comment", 2000);
    return b.s;
}

class OldProjectFiles : public ProjectTest {};

TEST_F(OldProjectFiles, Version0LadderProgramsOpenWhenTheirLayoutIsKnown) {
    // Version 0 gives compiled statements no layout: a block holding some is
    // refused, one without them is read.
    struct Case {
        const char* what;
        int32_t networks;
        std::vector<std::string> statements;
        int32_t result;
    };
    const Case cases[] = {
        {"no compiled networks", 0, {}, 1},
        {"a compiled network without statements", 1, {}, 1},
        {"a compiled network with statements", 1, {"LD X000", "OUT Y000"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = NewDocument();
        ProjectRecords records;
        ASSERT_EQ(ReadProjectBytes(Version0LadderProject(c.networks, c.statements), *doc, records), c.result);
        if (c.result == 0) continue;
        ASSERT_EQ(doc->programs.size(), 1u);
        EXPECT_EQ(doc->programs[0].name, "old ladder");
        // The static_cast below checks nothing, so a wrong kind has to end the test before it.
        ASSERT_EQ(doc->programs[0].kind, ProgramKind::Ladder);
        const auto& ladder = static_cast<const CLadderProgram&>(*doc->programs[0].program);
        ASSERT_GE(ladder.rows.size(), 1u);
        const std::string rung = DescribeRow(*ladder.rows[0]);
        // Compares up to the coil only. Were the coil missing, npos + 7 would wrap to 6 and the
        // shortened text would fail the comparison.
        EXPECT_EQ(rung.substr(0, rung.find(" (:Y000") + 7), ". X:X000 - (:Y000");
        EXPECT_EQ(ladder.compiledNetworks.size(), size_t(c.networks));
        EXPECT_EQ(doc->comments->GetComment("D100"), "old comment");
    }
}

TEST_F(OldProjectFiles, OpenWithTheSectionsOfTheirVersionAndDefaultsForTheRest) {
    struct Case {
        int32_t version;
        int32_t modelCodeInFile;
        int32_t modelAfter;
    };
    const int32_t before = 4096; // a VB8 model is selected when the file is opened
    // The versions lie on both sides of the layout changes: 16 before the passwords of 17, 50 in
    // the gap of 48 to 53, 57 and 58 around the masking, 79 before the nodes of 80. Version 2
    // holds no model code, so the selected model stays. In version 69 the code 0x1112 becomes
    // 0x1111.
    const Case cases[] = {{2, 4609, before}, {8, 4609, 4609},  {16, 4609, 4609}, {50, 4609, 4609},
                          {54, 4609, 4609},  {57, 4609, 4609}, {58, 4609, 4609}, {69, 0x1112, 0x1111},
                          {79, 4625, 4625},  {84, 4625, 4625}};
    for (const Case& c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const int32_t v = c.version;
        // The file before may have left its own model selected, and version 2 relies on this one.
        SetModel(before);
        auto doc = NewDocument();
        ProjectRecords records;
        records.projectPassword.level = 77; // older files keep these
        records.projectPassword.readAllowed = 88;
        ASSERT_EQ(ReadProjectBytes(OldProject(v, c.modelCodeInFile), *doc, records), 1);

        EXPECT_EQ(CurrentModel().ModelCode(), c.modelAfter);
        ASSERT_EQ(doc->programs.size(), 1u);
        EXPECT_EQ(doc->programs[0].name, "old main");
        const auto& rows = doc->programs[0].program->m_steps;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1].text, "OUT Y000");
        EXPECT_EQ(rows[2].extra, 1) << "the rejected statement is marked";
        EXPECT_EQ(doc->comments->GetComment("D100"), "old comment");

        if (v >= 3) {
            EXPECT_EQ(doc->programCapacity, 8000);
            EXPECT_EQ(doc->latchRanges, (std::vector<std::string>{"11", "22"}));
            EXPECT_EQ(doc->documentTexts[5], "doc five");
            ASSERT_EQ(doc->modules.size(), 1u);
            EXPECT_EQ(doc->modules[0].kind, 220) << "kind 300 is renumbered";
            EXPECT_EQ(doc->title, "old title");
            EXPECT_EQ(doc->parameters.counters, (AnalogueCounters{10, 20, 30, 40}));
        } else {
            const LatchRanges latch = LatchRangeDefaults(ModelMode::VB8);
            EXPECT_EQ(doc->latchRanges, std::vector<std::string>(latch.begin(), latch.end()));
            EXPECT_TRUE(doc->modules.empty());
            EXPECT_EQ(doc->title, "");
        }

        PrintSettings defaults;
        defaults.Reset();
        if (v >= 5) {
            // Of the 42, 5 and 6 in the file only the 42 shows up in the range; its other two
            // numbers come back as -1.
            EXPECT_EQ(records.printSettings.aPrograms, (std::vector<PrintProgramRange>{{42, -1, -1}}));
            EXPECT_EQ(records.printSettings.bDeviceList, 11);
            EXPECT_EQ(records.printSettings.bElementComments, v >= 7 ? 12 : 11);
            EXPECT_EQ(records.printSettings.szFooter[1], "foot");
            EXPECT_EQ(records.printSettings.szHeader[0], "head");
        } else {
            EXPECT_EQ(records.printSettings, defaults);
        }

        if (v >= 6) {
            ASSERT_EQ(records.valueTables.size(), 1u);
            const DeviceValueTable& t = records.valueTables[0];
            EXPECT_EQ(t.values, (std::vector<int32_t>{123, 456}));
            const bool settings = (v >= 19 && v <= 47) || v >= 54;
            EXPECT_EQ(t.width, settings ? 1 : 0);
            EXPECT_EQ(t.format, settings ? 2 : 0);
        } else {
            EXPECT_TRUE(records.valueTables.empty());
        }
        EXPECT_EQ(records.simulationRules.size(), v >= 8 ? 1u : 0u);

        if (v >= 9) {
            EXPECT_EQ(doc->inputEnd, 40);
            EXPECT_EQ(doc->ioSettings, (IoAllocationSettings{44, 42, 43}));
        } else {
            // The module's numbers are counted again from the base unit of
            // the VB8 model (6 inputs, 4 outputs, rounded up to 8) and its
            // ends become the allocation's; without modules the base
            // unit's counts are.
            if (v >= 3) {
                const ExpansionModule& m = doc->modules[0];
                // The numbers in the file are replaced. The module adds no inputs, outputs or AD
                // channels, which leaves 8-8, 8-8 and 0-0, and its two DA channels give 1-2.
                EXPECT_EQ((std::array<int32_t, 8>{m.xStart, m.xEnd, m.yStart, m.yEnd, m.adStart, m.adEnd,
                                                  m.daStart, m.daEnd}),
                          (std::array<int32_t, 8>{8, 8, 8, 8, 0, 0, 1, 2}));
                EXPECT_EQ(m.modelName[0], 9) << "the rest of the record is kept";
            }
            EXPECT_EQ(doc->inputEnd, v >= 3 ? 8 : 6);
            EXPECT_EQ(doc->outputEnd, v >= 3 ? 8 : 4);
            EXPECT_EQ(doc->ioSettings, (IoAllocationSettings{0, 1, 1}));
        }

        if (v >= 17) {
            EXPECT_EQ(records.projectPassword.state, LockState::Locked);
            EXPECT_EQ(records.projectPassword.password, "11112222");
            EXPECT_EQ(records.projectPassword.level, 2);
            EXPECT_EQ(doc->programs[0].program->m_password, "33334444");
            EXPECT_EQ(doc->aliases, (std::vector<PLabelAlias>{{9, "END"}}));
            EXPECT_EQ(doc->timestamp, kStamp);
        } else {
            EXPECT_EQ(records.projectPassword.state, LockState::None);
            EXPECT_EQ(records.projectPassword.password, kNoProgramPassword);
            EXPECT_EQ(records.projectPassword.level, 77);
            EXPECT_EQ(records.projectPassword.readAllowed, 88);
            EXPECT_EQ(doc->programs[0].program->m_passwordState, LockState::None);
            EXPECT_TRUE(doc->aliases.empty());
        }

        const bool lists = (v >= 18 && v <= 47) || v >= 54;
        EXPECT_EQ(records.monitorLists.size(), lists ? 1u : 0u);

        // One node in either case: the file's own from version 80 on, and before that a
        // placeholder of kind 0.
        ASSERT_EQ(records.canNodes.size(), 1u);
        const CNetworkNode& node = records.canNodes[0];
        if (v >= 80) {
            EXPECT_EQ(node.name, "node five");
            EXPECT_EQ(node.masterTimeout, v >= 84 ? 800 : 300);
            EXPECT_EQ(node.eds.productName, "Old device");
            EXPECT_EQ(node.eds.vendorId, v >= 81 ? "000001A2" : kZeroIdentity);
            ASSERT_EQ(node.eds.nodePdos.size(), 1u);
            EXPECT_EQ(node.eds.nodePdos[0].dataAddress, v >= 82 ? 77 : 0);
        } else {
            EXPECT_EQ(node.kind, 0);
            EXPECT_EQ(node.layoutPosition, 0);
            EXPECT_EQ(node.builtFromEds, 0);
            EXPECT_EQ(node.name, PlaceholderText(63031));
        }
        // No case here reaches version 85, the first to hold this code, so the default is expected
        // throughout.
        EXPECT_EQ(records.identificationCode.state, LockState::None);
        EXPECT_EQ(records.identificationCode.code, kNoProgramPassword);
    }
}

TEST_F(OldProjectFiles, EntryRecordsAreMaskedFromVersion58) {
    // Version 57 read as if masked (or 58 as if plain) would give another name.
    for (int32_t v : {57, 58}) {
        std::string bytes = OldProject(v, 4609);
        const std::string plainName = "old main";
        // Looks for the name in the raw bytes, which shows whether the mask was applied before the
        // reader is tried.
        const bool plainFound = bytes.find(plainName) != std::string::npos;
        EXPECT_EQ(plainFound, v == 57);
        auto doc = NewDocument();
        ProjectRecords records;
        ASSERT_EQ(ReadProjectBytes(bytes, *doc, records), 1);
        EXPECT_EQ(doc->programs[0].name, plainName);
    }
}

TEST_F(OldProjectFiles, Version85IdentificationCode) {
    auto doc = NewDocument();
    ProjectRecords records;
    ASSERT_EQ(ReadProjectBytes(OldProject(85, 4609), *doc, records), 1);
    EXPECT_EQ(records.identificationCode.state, LockState::Locked);
    EXPECT_EQ(records.identificationCode.code, "ABCDABCD");
}

TEST_F(OldProjectFiles, NodesFindTheirEdsFileInTheCatalogue) {
    auto doc = NewDocument();
    ProjectRecords records;
    records.programDirectory = "/opt/prog/";
    // Only the third entry is expected to match. The second has one digit too many, and the fourth
    // differs from the third only in case and comes later. The record spells the vendor id
    // 000001A2 and the chosen path 000001a2, so case does not count.
    records.edsCatalogue = {{"/opt/prog/EDS/other.eds", 0, "o.bmp"},
                            {"/opt/prog/eds/000001a20000019100000001000000002.eds", 1, "x.bmp"},
                            {"/opt/prog/eds/000001a2000001910000000100000002.eds", 2, "pic.bmp"},
                            {"/opt/prog/EDS/000001A2000001910000000100000002.EDS", 3, "second.bmp"}};
    ASSERT_EQ(ReadProjectBytes(OldProject(84, 4609), *doc, records), 1);
    const CNetworkNode& node = records.canNodes[0];
    EXPECT_EQ(node.edsPath, "/opt/prog/eds/000001a2000001910000000100000002.eds");
    EXPECT_EQ(node.picturePath, "pic.bmp");

    // Without a program directory and a catalogue the file is still read, and both paths stay
    // empty.
    ProjectRecords none;
    ASSERT_EQ(ReadProjectBytes(OldProject(84, 4609), *doc, none), 1);
    EXPECT_EQ(none.canNodes[0].edsPath, "");
    EXPECT_EQ(none.canNodes[0].picturePath, "");
}

} // namespace
} // namespace qv
