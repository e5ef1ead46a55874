/*
 * Gives project tests a controlled global state and the parts of a write-and-read round trip.
 * ProjectTest swaps the process-wide string provider and current model in its constructor, and its
 * destructor puts the model back. IL lines pass through IlRows and, for ladder and FBD, a
 * converter; AddEntry then stores the program in a document. FillProject builds on these,
 * ProjectBytes turns the document and its records into bytes, ReadProjectBytes loads such bytes,
 * and SameBytes compares two strings. Writing uses the model current at that moment, so it has to
 * be set first.
 */
#pragma once
// Shared pieces of the project document tests: a fixture with the stand-in
// conversion library, scripted message boxes, numbered texts that show their
// number, a fixed model, clock and filler; programs of every notation made
// from IL lines; and a project filled in every section.
#include "compile/CBooleanToLadder.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/fbd/CBooleanToFBD.h"
#include "editors/fbd/CFBDProgram.h"
#include "support/FakeVorbix.h"
#include "support/IlCorpus.h"
#include "support/ModelCodes.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv::test {

inline constexpr int64_t kFixedClock = 1220000000;

// Stands in for the resource library's text of a number, so that tests see
// which text was asked for.
inline std::string PlaceholderText(int32_t id) {
    // For example, 61597 gives "#61597", so an expectation depends on the number and not on the
    // wording.
    return "#" + std::to_string(id);
}

class ProjectTest : public ::testing::Test {
protected:
    // In the constructor, so that documents made by derived fixtures' members
    // see the model.
    ProjectTest() {
        SetResourceStringProvider([](int32_t id) { return PlaceholderText(id); });
        // Both values have to be read before SetModel overwrites them, or the destructor would
        // restore the test model.
        m_savedCode = CurrentModel().ModelCode();
        m_savedMode = CurrentModel().ModelMode();
        SetModel(kMv300Code);
    }
    ~ProjectTest() override {
        // Derived members are already destroyed here, so their documents live entirely under the
        // test model. The saved mode is put back as it was and not derived from the code again.
        CurrentModel().SetModelCode(m_savedCode);
        CurrentModel().SetModelMode(m_savedMode);
        // An empty function also drops a provider that a test body installed over the placeholder
        // one.
        SetResourceStringProvider({});
    }
    static void SetModel(int32_t code) {
        // Code and mode are separate settings of the shared model; changing one without the other
        // would leave them out of step.
        CurrentModel().SetModelCode(code);
        CurrentModel().SetModelMode(ModelModeOf(code));
    }
    // A document with the fixed clock.
    static std::unique_ptr<ProjectDocument> NewDocument() {
        auto doc = std::make_unique<ProjectDocument>();
        // The clock is replaced once the document exists, so only readings after construction get
        // the fixed time.
        doc->fileServices.clock = [] { return kFixedClock; };
        return doc;
    }

    ScopedFakeVorbix vorbix;
    ScriptedUiServices ui;

private:
    int32_t m_savedCode = 0;
    int32_t m_savedMode = 0;
};

inline std::unique_ptr<CBooleanProgram> MakeIL(const std::vector<std::string>& lines) {
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = IlRows(lines);
    return il;
}

inline std::unique_ptr<CLadderProgram> MakeLadder(const std::vector<std::string>& lines) {
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    std::vector<TextEntry> rows = IlRows(lines);
    CBooleanToLadder builder;
    // The builder is given plain pointers to the local rows and the new program, so both have to
    // stay alive until Convert returns.
    builder.statements = &rows;
    builder.program = ladder.get();
    // An ASSERT macro cannot be used in a function that returns a value; after a failed conversion
    // the caller still receives the program.
    EXPECT_EQ(builder.Convert(), 1);
    return ladder;
}

inline std::unique_ptr<CFBDProgram> MakeFbd(const std::vector<std::string>& lines) {
    auto fbd = std::make_unique<CFBDProgram>();
    const std::vector<TextEntry> rows = IlRows(lines);
    CBooleanToFBD converter;
    converter.m_program = fbd.get();
    converter.m_rows = &rows;
    EXPECT_EQ(converter.Convert(), 1);
    return fbd;
}

inline void AddEntry(ProjectDocument& doc, int32_t kind, std::unique_ptr<CProgramUnit> program,
                     const std::string& name) {
    // The last field is the entry's position, taken before the push: the first entry gets 0, the
    // second 1.
    doc.programs.push_back({kind, std::move(program), name, int32_t(doc.programs.size())});
}

inline const std::vector<std::string>& SampleLines() {
    static const std::vector<std::string> lines = {"LD X000",  "OR Y000",    "ANI X001", "OUT Y000",
                                                   "LD M8000", "MOV K10 D0", "END"};
    return lines;
}

// A slave node with something in every stored list of its description.
inline CNetworkNode SampleSlave() {
    CNetworkNode node(1, "", "");
    node.SetKind(1);
    node.SetPosition(1);
    node.nodeId = 3;
    node.name = "slave";
    node.monitoredNodeId = 2;
    node.consumerTime = 700;
    node.masterTimeout = 900;
    node.mapped = 1;
    node.rxDataStart = 100;
    node.txDataStart = 120;
    node.autoSdos = {{"6000", "01", 2, "00FF"}};
    EdsDevice& eds = node.eds;
    eds.productName = "IO module";
    eds.vendorId = "000001A2";
    eds.deviceType = "00000191";
    eds.productCode = "00000001";
    eds.revisionNumber = "00000002";
    // The same mapping entry goes into both the PDO object and the node PDO below.
    const PdoMapEntry map{0x6000, 1, "inputs", 0, 1};
    eds.pdoObjects = {{1, 0x1400, "Receive PDO parameter", 255, 0, 0, 1, 0x200, {map}}};
    eds.mappableObjects = {{0x6000, 1, "RO", "inputs", 1}};
    eds.objects = {{0x2000, 0, "setting", 100, 0, 5, 7, "RW", 2}};
    // Differs from the entry in objects only in the seventh value, 5 against 7, so a mix-up of the
    // two lists can be noticed.
    eds.edsObjects = {{0x2000, 0, "setting", 100, 0, 5, 5, "RW", 2}};
    eds.objectIndexes = {0x2000};
    eds.nodePdos = {{0x1400, 0x203, "Rx", 1, 255, "RxPDO 1", {map}, 0, 0, 44}};
    return node;
}

// Fills every section the project file holds.
inline void FillProject(ProjectDocument& doc, ProjectRecords& records) {
    // Entries are appended, while the lines below address the ladder program as index 1, so the
    // document must hold no programs on entry.
    AddEntry(doc, ProgramKind::IL, MakeIL(SampleLines()), "main");
    AddEntry(doc, ProgramKind::Ladder, MakeLadder(SampleLines()), "ladder part");
    AddEntry(doc, ProgramKind::FBD, MakeFbd({"LD X002", "AND M3", "OUT Y004"}), "fbd part");
    doc.programs[1].program->m_passwordState = 2;
    doc.programs[1].program->m_password = "12345678";
    doc.SelectProgram(1);

    doc.comments->SetComment("X000", "start button");
    doc.comments->SetComment("D100", "counter value");
    doc.comments->SetCommentByKey(11, 5, "P5 alias");
    doc.comments->SetCommentByKey(75, 2, "key 75");
    doc.aliases = {{1, "LOOP"}, {7, "DONE"}};
    doc.timestamp = "2021-3-4 5:6:7";
    doc.title = "Title";
    doc.description = "A project description";
    // Widely separated indexes are filled and those between left alone, so a shifted position
    // shows.
    doc.documentTexts[0] = "first text";
    doc.documentTexts[129] = "last text";
    doc.latchRanges[0] = "600";
    doc.programCapacity = 24000;
    doc.commentCapacity = 2000;
    ExpansionModule module;
    module.kind = 220;
    module.xStart = 16;
    module.xEnd = 24;
    module.modelName[48] = 9;
    doc.modules = {module};
    doc.inputEnd = 24;
    doc.outputEnd = 16;
    doc.ioSettings = {3, 4, 5};
    doc.parameters.adSettingWord = 0x1234;
    doc.parameters.adChannelModes[31] = 0x21;
    doc.parameters.daChannelModes[0] = 0x12;
    doc.parameters.counters = {1, 2, 3, 4};

    records.printSettings.aPrograms = {{3, -1, -1}, {8, -1, -1}};
    records.printSettings.bElementComments = 1;
    records.printSettings.bDeviceList = 2;
    records.printSettings.bParameters = 5;
    records.printSettings.fTopMargin = 1.0f;
    records.printSettings.fBottomMargin = 2.0f;
    records.printSettings.fRightMargin = 2.5f;
    records.printSettings.fLeftMargin = 0.5f;
    records.printSettings.szFooter[2] = "footer";
    records.printSettings.nHeaderKind = {61530, 7, 8};
    // The values include a negative one and 70000, which does not fit in 16 bits; the second table
    // has no values, which covers the empty list.
    records.valueTables = {{"table1", ValueTableKind::D, 10, 13, 1, 2, {1, -2, 3, 70000}},
                           {"bits", ValueTableKind::M, 0, 0, -1, 0, {}}};
    records.simulationRules = {{1, "X000", 2, 3, 4, "Y001", 5, 6, 7, "D0", 8}};
    records.monitorLists = {{{{"D0", 1, 2}, {"M10", 0, 1}}}, {}};
    records.canNodes = {MakeMasterNode(), SampleSlave()};
    records.projectPassword = {2, 1, 3, 1, "ABCDEF01"};
    records.identificationCode = {1, 0, "0F0F0F0F"};
    records.stationNumber = 7;
}

// Where two byte strings first differ, as a readable failure.
inline ::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    size_t i = 0;
    // Stops at the end of the shorter string, so when one is a prefix of the other the shorter
    // length is reported: "abc" and "abcd" differ at 3.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i;
}

// The bytes of the whole project file.
inline std::string ProjectBytes(ProjectDocument& doc, const ProjectRecords& records) {
    CMemFile memory;
    CScrambledFile file(memory);
    EXPECT_TRUE(doc.WriteProject(file, records, CurrentModel()));
    return memory.Data();
}

// Reads the bytes into the document and records; the file's format version
// is checked to be the current one afterwards, whatever the result.
inline int32_t ReadProjectBytes(const std::string& bytes, ProjectDocument& doc, ProjectRecords& records) {
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    // The result is handed back unchecked, so a caller can also expect a failing read.
    const int32_t result = doc.ReadProjectFile(file, records);
    EXPECT_EQ(file.FormatVersion(), kCurrentFileFormatVersion);
    return result;
}

} // namespace qv::test
