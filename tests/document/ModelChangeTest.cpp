/*
 * Runs ChangeModel on a real CControllerModel and a faked project, and checks what it refuses, in
 * which order it asks and what state it leaves. FakeProject hands out the tables, devices,
 * programs and modules a test gave it and logs each of these questions, while a listener on the
 * model logs every family that is set. A test sets the old model, usually with Start, fills in the
 * project, calls ChangeModel and compares the result, the messages, the latch ranges and the two
 * logs. The old model has to be set first, because the snapshot that refusals are compared with is
 * taken then.
 */
#include "document/ModelChange.h"
#include "core/controller/ModelFamilies.h"
#include "document/TableRangeCheck.h"
#include "support/ScriptedUiServices.h"

#include "FakeModelProgram.h"
#include "ModelTestSupport.h"

#include <cstring>
#include <optional>

namespace qv {
namespace {

using test::Gbk;

// A project whose parts answer as a test sets them and log what the change
// of model asked of them.
class FakeProject : public ModelChangeTarget {
public:
    bool projectOpen = true;
    std::vector<ValueTableRange> tables;
    // A device found only in covered can refuse the change too, as D2048 does in the test of the
    // new limits.
    std::vector<std::string> used, covered;
    std::vector<CProgramUnit*> programs;
    std::vector<int32_t> moduleKinds;
    // Empty until SetLatchRanges is called, which is how a test tells that a refused change left
    // the latch ranges alone.
    std::optional<LatchRanges> latch;
    // The questions in the order asked; mutable because const getters write to it. IsProjectOpen
    // and SetLatchRanges leave no entry, so an empty log means that no part of the project was
    // looked at.
    mutable std::vector<std::string> asked;

    bool IsProjectOpen() const override { return projectOpen; }
    std::vector<ValueTableRange> ValueTableRanges() const override {
        asked.push_back("tables");
        return tables;
    }
    void CollectUsedDevices(std::vector<std::string>& u, std::vector<std::string>& c) override {
        asked.push_back("devices");
        u = used;
        c = covered;
    }
    std::vector<CProgramUnit*> Programs() override {
        asked.push_back("programs");
        return programs;
    }
    std::vector<int32_t> ExpansionModuleTypes() const override {
        asked.push_back("modules");
        return moduleKinds;
    }
    void SetLatchRanges(const LatchRanges& ranges) override { latch = ranges; }
};

bool SameRanges(const DeviceRanges& a, const DeviceRanges& b) {
    // Compares the bytes of the whole struct, so each limit counts without being named; this holds
    // while DeviceRanges is plain values with no pointers or padding.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class ModelChange : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        model.SetModeListener([this](int32_t mode) { modes.push_back(mode); });
        project.programs = {&program};
    }

    // The model the project has before the change.
    void Start(int32_t code) {
        model.SetModelCode(code);
        model.SetModelMode(ModelModeOf(code));
        // The snapshot is taken once code and family are both set, and the log is emptied after
        // that, so modes holds just what the change itself sets.
        before = model;
        modes.clear();
    }

    void ExpectPreviousModel() {
        EXPECT_EQ(model.ModelCode(), before.ModelCode());
        EXPECT_EQ(model.ModelMode(), before.ModelMode());
        EXPECT_TRUE(SameRanges(model.Ranges(), before.Ranges()));
        // The listener must have heard the old family last, or it would be left on the refused
        // one. back() needs an entry, so this suits only refusals that came after a family was
        // tried.
        EXPECT_EQ(modes.back(), before.ModelMode());
    }

    test::ScriptedUiServices ui;
    CControllerModel model;
    CControllerModel before;
    std::vector<int32_t> modes;
    test::FakeModelProgram program{"main", nullptr};
    FakeProject project;
};

// The checks run in a fixed order and the first failure ends the change:
// device value tables, used devices, instructions, VB8-only instructions,
// expansion modules.
TEST_F(ModelChange, FirstFailingCheckRefusesAndRestoresTheModel) {
    // The first four rows all aim at MV300 and take away one failure at a time, so the message
    // moves from tables to devices to instructions to modules.
    struct Case {
        const char* what;
        const char* target;
        bool tableFails, deviceFails, instructionFails, vb8OnlyUsed, moduleFails;
        int32_t message;
        const char* shown;
    } cases[] = {
        {"everything fails", "MV300-24MR", true, true, true, false, true, 62771, "存在QH机型不可使用的元件!"},
        {"tables fit", "MV300-24MR", false, true, true, false, true, 62926, "元件W40000超出新机型的范围!"},
        {"devices fit", "MV300-24MR", false, false, true, false, true, 62896, "存在新机型不可用的指令!"},
        {"instructions fit", "MV300-24MR", false, false, false, false, true, 62925,
         "新机型不能使用工程中的扩展模块!"},
        {"VB8 with a KVX02 module", "VA100-30MR", false, false, false, false, true, 62925,
         "新机型不能使用工程中的扩展模块!"},
        {"MV200 with a KVX02 module", "MV200-24MR", false, false, false, false, true, 62925,
         "新机型不能使用工程中的扩展模块!"},
        {"QH with VB8-only instructions", "KVX03-14MR-E", false, false, false, true, true, 62920,
         "存在仅VB8可用的指令！"},
        {"QH before VB8-only instructions", "KVX03-14MR-E", false, false, true, true, false, 62896,
         "存在新机型不可用的指令!"},
        {"QH devices", "KVX03-14MR-E", false, true, false, false, false, 62926,
         "元件W40000超出新机型的范围!"},
    };
    for (const auto& c : cases) {
        Start(0);
        ui.shown.clear();
        project.tables = {{ValueTableKind::D, 0, c.tableFails ? 8000 : 100}};
        // W40000 is past MV300's last W, 32767, and QH has no W at all.
        project.used = {"D0", c.deviceFails ? "W40000" : "D1"};
        // All four family checks answer alike, so a row need not know which of them its target
        // asks.
        program.mv300 = program.mv200 = program.vb8 = program.qh = !c.instructionFails;
        program.usesVb8Only = c.vb8OnlyUsed;
        // Kind 6 is refused by VB8, MV200 and MV300; 10 and 100 pass for all four families in the
        // next test.
        project.moduleKinds = {10, c.moduleFails ? 6 : 100};
        project.latch.reset();

        const ModelChangeResult result = ChangeModel(c.target, project, model);
        EXPECT_EQ(result.outcome, ModelChangeOutcome::Refused) << c.what;
        EXPECT_EQ(result.messageId, c.message) << c.what;
        // One message and no more: the checks after the failing one must not add theirs.
        EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.shown)}) << c.what;
        EXPECT_FALSE(project.latch) << c.what;
        ExpectPreviousModel();
    }
}

TEST_F(ModelChange, ProjectThatFitsTakesTheModelAndItsLatchDefaults) {
    struct Case {
        const char* target;
        int32_t code;
        int32_t family;
        const char* latchD16;
    } cases[] = {
        {"KVX03-14MR-E", 1, 2, "90"},
        {"VA100-30MR", 4099, 3, "90"},
        {"MV200-24MR", 4353, 4, "100"},
        {"MV300-24MR", 4609, 5, "100"},
    };
    for (const auto& c : cases) {
        Start(0);
        project.tables = {{ValueTableKind::D, 0, 100}};
        project.used = {"D0", "M8000"};
        project.moduleKinds = {10, 100};
        project.latch.reset();
        const ModelChangeResult result = ChangeModel(c.target, project, model);
        EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed) << c.target;
        EXPECT_TRUE(result.familyChanged) << c.target;
        EXPECT_EQ(model.ModelCode(), c.code);
        EXPECT_EQ(model.ModelMode(), c.family);
        EXPECT_EQ(modes.back(), c.family);
        ASSERT_TRUE(project.latch) << c.target;
        EXPECT_EQ(*project.latch, LatchRangeDefaults(c.family));
        // The comparison above would follow any change to the defaults; this pins one entry to a
        // literal, 90 for families 2 and 3 and 100 for 4 and 5.
        EXPECT_EQ((*project.latch)[4], c.latchD16);
    }
    EXPECT_TRUE(ui.shown.empty());
}

// MV200 and MV300 check the devices against the new family's limits, which
// are set before the device check; the tables are checked with the new
// family set and the old one set again after.
TEST_F(ModelChange, LimitedFamiliesCheckDevicesWithTheNewLimits) {
    Start(0);
    project.used = {"D0"};
    project.covered = {"D0", "D2048"};
    const ModelChangeResult result = ChangeModel("MV200-24MR", project, model);
    EXPECT_EQ(result.messageId, 62926);
    EXPECT_EQ(result.failingDevice, "D2048");
    // 4 for the table check and 0 after it, then 4 for the device check and 0 for the refusal.
    // When the change succeeds, below, the last entry is 4 instead.
    EXPECT_EQ(modes, (std::vector<int32_t>{4, 0, 4, 0}));
    EXPECT_EQ(project.asked, (std::vector<std::string>{"tables", "devices"}));

    Start(0);
    // The last D within MV200's limit; D2048 above is one too many.
    project.covered = {"D2047"};
    modes.clear();
    EXPECT_EQ(ChangeModel("MV200-24MR", project, model).outcome, ModelChangeOutcome::Changed);
    EXPECT_EQ(modes, (std::vector<int32_t>{4, 0, 4, 4}));
}

// A refusal puts back the device limits the model had, also those the
// parameters had changed from the family's defaults.
TEST_F(ModelChange, RefusalKeepsLimitsSetByTheParameters) {
    model.SetModelCode(4353);
    model.SetModelMode(ModelMode::MV200);
    model.SetDeviceRanges(ModelMode::MV300);
    // Taken by hand after SetDeviceRanges, since the snapshot in Start would hold the family's own
    // limits.
    before = model;
    modes.clear();
    project.used = {"T40"};
    EXPECT_EQ(ChangeModel("KVX03-14MR-E", project, model).outcome, ModelChangeOutcome::Refused);
    ExpectPreviousModel();
    // 7999 is the MV300 limit set above; putting back MV200's defaults would give 2047.
    EXPECT_EQ(model.Ranges().dFirstMax, 7999);
}

// Another model of the same family skips the table check and keeps the
// project tree, but checks devices and instructions and resets the latch
// ranges.
TEST_F(ModelChange, SameLimitedFamilySkipsTheTableCheck) {
    Start(4353);
    // A D table reaching 5000 is beyond MV200's 2047, so the table check would refuse it if it
    // ran.
    project.tables = {{ValueTableKind::D, 0, 5000}};
    const ModelChangeResult result = ChangeModel("MV200-32MR", project, model);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_FALSE(result.familyChanged);
    EXPECT_EQ(model.ModelCode(), 4355);
    EXPECT_EQ(project.asked, (std::vector<std::string>{"devices", "programs", "modules"}));
    // An unset optional equals no value, so this also shows that the ranges were set.
    EXPECT_EQ(project.latch, LatchRangeDefaults(ModelMode::MV200));

    Start(4353);
    project.used = {"D2048"};
    EXPECT_EQ(ChangeModel("MV200-32MR", project, model).messageId, 62926);
}

TEST_F(ModelChange, ToFamilyZeroWithAProject) {
    struct Case {
        const char* what;
        int32_t from;
        ValueTableRange table;
        const char* device;
        bool baseFails;
        int32_t message;
    } cases[] = {
        {"a W table", 4609, {ValueTableKind::W, 0, 10}, "D0", false, 62771},
        {"a table of the large models", 4609, {ValueTableKind::D, 0, 7999}, "D0", false, 0},
        {"a W device", 4609, {ValueTableKind::D, 0, 10}, "W5", false, 62926},
        {"M7680", 4353, {ValueTableKind::D, 0, 10}, "M7680", false, 62926},
        {"an instruction of no base model", 1, {ValueTableKind::D, 0, 10}, "D0", true, 62896},
    };
    for (const auto& c : cases) {
        Start(c.from);
        ui.shown.clear();
        project.tables = {c.table};
        project.used = {c.device};
        project.moduleKinds = {6}; // not looked at for family 0
        program.base = !c.baseFails;
        // Set in every row, and the row that fits still changes: the VB8-only check does not count
        // for family 0.
        program.usesVb8Only = true;
        project.latch.reset();
        const ModelChangeResult result = ChangeModel("KVX03-20MR", project, model);
        EXPECT_EQ(result.messageId, c.message) << c.what;
        if (c.message) {
            EXPECT_EQ(result.outcome, ModelChangeOutcome::Refused) << c.what;
            EXPECT_FALSE(project.latch) << c.what;
            ExpectPreviousModel();
        } else {
            EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed) << c.what;
            EXPECT_TRUE(result.familyChanged) << c.what;
            EXPECT_EQ(model.ModelMode(), ModelMode::Base);
            EXPECT_EQ(project.latch, LatchRangeDefaults(ModelMode::Base));
            EXPECT_TRUE(ui.shown.empty());
        }
    }
}

TEST_F(ModelChange, WithinFamilyZeroNoCheckRunsButTheLatchRangesAreReset) {
    Start(0);
    // In the test above a W table and a W device each refuse the move to family 0 from MV300; from
    // family 0 to itself both are let through unread.
    project.tables = {{ValueTableKind::W, 0, 10}};
    project.used = {"W5"};
    const ModelChangeResult result = ChangeModel("KVX03-30MR", project, model);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_FALSE(result.familyChanged);
    EXPECT_EQ(model.ModelCode(), 64);
    EXPECT_TRUE(project.asked.empty());
    EXPECT_EQ(project.latch, LatchRangeDefaults(ModelMode::Base));
}

TEST_F(ModelChange, WithoutAProject) {
    // To family 0 nothing is checked or reset.
    Start(4609);
    project.projectOpen = false;
    project.tables = {{ValueTableKind::W, 0, 10}};
    ModelChangeResult result = ChangeModel("KVX03-20MR", project, model);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_TRUE(result.familyChanged);
    EXPECT_EQ(model.ModelCode(), 0);
    EXPECT_TRUE(project.asked.empty());
    EXPECT_FALSE(project.latch);

    // To another family only the device value tables are checked.
    Start(0);
    project.tables = {{ValueTableKind::D, 0, 600}};
    result = ChangeModel("KVX03-14MR-E", project, model);
    EXPECT_EQ(result.messageId, 62771);
    ExpectPreviousModel();
    // The refusal put the family 0 model back, so the second try starts from the same state. A D
    // table to 511 fits QH, one to 600 does not. The log is cleared because the refused try left
    // its own entry.
    project.tables = {{ValueTableKind::D, 0, 511}};
    project.asked.clear();
    result = ChangeModel("KVX03-14MR-E", project, model);
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_EQ(project.asked, std::vector<std::string>{"tables"});
    EXPECT_FALSE(project.latch);
}

TEST_F(ModelChange, UnknownNameChangesNothing) {
    Start(4609);
    // Names match exactly: an empty name, lower-case letters, a trailing blank and a bare prefix
    // are all unknown.
    for (const char* name : {"", "MV300-24mr", "MV300-24MR ", "KVX03"}) {
        const ModelChangeResult result = ChangeModel(name, project, model);
        EXPECT_EQ(result.outcome, ModelChangeOutcome::NoSuchModel) << name;
        EXPECT_EQ(model.ModelCode(), 4609);
        // The name is looked up before any family is tried. With the log empty,
        // ExpectPreviousModel, which reads its last entry, can't be used here.
        EXPECT_TRUE(modes.empty());
    }
    EXPECT_TRUE(project.asked.empty());
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv
