// The model command on a real project document: the checks read the
// document's programs, chain and the main frame's value tables; a change
// brings the base unit, the capacity, the module addresses and the
// allocation ends in line with the new model.
#include "ProjectTestSupport.h"

#include "document/LatchRangeDefaults.h"
#include "document/TableRangeCheck.h"

#include "ModelTestSupport.h"

#include <cstring>

namespace qv {
namespace {

using namespace test;

ExpansionModule ProjectModelChangeModule(int32_t kind) {
    ExpansionModule module;
    module.kind = kind;
    return module;
}

class ProjectModelChange : public ProjectTest {
protected:
    // Model names come from the resource library; messages show their number.
    void SetUp() override {
        UseResourceLibrary();
        doc = NewDocument();
        AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "MOV K1 D600", "END"}), "main");
        records.valueTables = {{"t", ValueTableKind::D, 0, 100, 0, 0, {}}};
    }

    std::unique_ptr<ProjectDocument> doc;
    ProjectRecords records;
};

// Each refusal leaves the model, its family and the project as they were.
TEST_F(ProjectModelChange, RefusalRestoresCodeAndFamilyAndKeepsTheProject) {
    struct Case {
        const char* what;
        const char* target;
        int32_t tableLast;
        int32_t moduleKind;
        int32_t message;
    } cases[] = {
        {"a value table beyond the QH limits", "KVX03-14MR-E", 8000, 100, 62771},
        {"a used device beyond them (D600)", "KVX03-14MR-E", 100, 100, 62926},
        {"a KVX02 module on an MV200", "MV200-24MR", 100, 6, 62925},
    };
    for (const Case& c : cases) {
        SetModel(kMv300Code);
        ui.shown.clear();
        records.valueTables[0].lastDevice = c.tableLast;
        doc->modules = {ProjectModelChangeModule(c.moduleKind)};
        const ExpansionModule baseUnit = doc->baseUnit;
        const std::vector<std::string> latch = doc->latchRanges;
        const std::vector<ExpansionModule> modules = doc->modules;

        const ModelChangeResult result = doc->ChangeProjectModel(c.target, records);
        EXPECT_EQ(result.outcome, ModelChangeOutcome::Refused) << c.what;
        EXPECT_EQ(ui.shown, std::vector<std::string>{PlaceholderText(c.message)}) << c.what;
        EXPECT_EQ(CurrentModel().ModelCode(), kMv300Code) << c.what;
        EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::MV300) << c.what;
        EXPECT_EQ(doc->baseUnit, baseUnit) << c.what;
        EXPECT_EQ(doc->programCapacity, 24000) << c.what;
        EXPECT_EQ(doc->latchRanges, latch) << c.what;
        EXPECT_EQ(doc->modules, modules) << c.what;
    }
    EXPECT_TRUE(doc->ValueTableRanges().empty()) << "the tables are read only during the change";
}

TEST_F(ProjectModelChange, ChangeTakesTheNewBaseUnitAndCountsTheChainAgain) {
    // KVX04-8EXD and KVX04-8EYR, with numbers of no model.
    doc->modules = {ProjectModelChangeModule(102), ProjectModelChangeModule(103)};
    doc->inputEnd = doc->outputEnd = 99;

    const ModelChangeResult result = doc->ChangeProjectModel("MV200-32MR", records);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(CurrentModel().ModelCode(), 4355);
    EXPECT_EQ(CurrentModel().ModelMode(), ModelMode::MV200);

    EXPECT_EQ(doc->baseUnit.kind, -1);
    EXPECT_EQ(doc->baseUnit.xEnd, 16);
    EXPECT_EQ(doc->baseUnit.yEnd, 16);
    EXPECT_STREQ(doc->baseUnit.modelName, "MV200-32MR");
    EXPECT_EQ(doc->programCapacity, 8000);
    const LatchRanges latch = LatchRangeDefaults(ModelMode::MV200);
    EXPECT_EQ(doc->latchRanges, std::vector<std::string>(latch.begin(), latch.end()));

    // Inputs 16-23 on the first module, outputs 16-23 on the second; the
    // allocation ends after the last module.
    const ExpansionModule& inputs = doc->modules[0];
    const ExpansionModule& outputs = doc->modules[1];
    EXPECT_EQ((std::array<int32_t, 4>{inputs.xStart, inputs.xEnd, inputs.yStart, inputs.yEnd}),
              (std::array<int32_t, 4>{17, 24, 16, 16}));
    EXPECT_EQ((std::array<int32_t, 4>{outputs.xStart, outputs.xEnd, outputs.yStart, outputs.yEnd}),
              (std::array<int32_t, 4>{24, 24, 17, 24}));
    EXPECT_EQ(doc->inputEnd, 24);
    EXPECT_EQ(doc->outputEnd, 24);

    // The I/O check now reads the new base unit: X017 is an input of the
    // 16-input model, X030 lies past the chain.
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X017", "LD X030"}), "io");
    std::vector<std::string> outside;
    EXPECT_EQ(doc->CheckIoRanges(outside), 0);
    EXPECT_EQ(outside, std::vector<std::string>{"X030"});
}

// Analogue counters the new model cannot carry: the model stays chosen and
// message 62732 asks for new expansion settings.
TEST_F(ProjectModelChange, ExpansionTheModelCannotCarryIsReportedAfterTheChange) {
    doc->parameters.counters.adModules = 8;
    const ModelChangeResult result = doc->ChangeProjectModel("MV300-32MR", records);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_EQ(CurrentModel().ModelCode(), 4611);
    EXPECT_EQ(doc->baseUnit.xEnd, 16);
    EXPECT_EQ(ui.shown, std::vector<std::string>{PlaceholderText(62732)});

    ui.shown.clear();
    doc->parameters.counters.adModules = 7;
    EXPECT_EQ(doc->ChangeProjectModel("MV300-24MR", records).outcome, ModelChangeOutcome::Changed);
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv
