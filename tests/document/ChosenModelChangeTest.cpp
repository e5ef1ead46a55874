// The model command with and without an open project.
#include "document/ChosenModelChange.h"
#include "ProjectTestSupport.h"

#include "document/LatchRangeDefaults.h"

#include "ModelTestSupport.h"

namespace qv {
namespace {

using namespace test;

class ChosenModelChange : public ProjectTest {
protected:
    void SetUp() override { UseResourceLibrary(); }
    // GoogleTest builds a new fixture for each test, so the records start fresh there, while the
    // cases inside one test share them.
    ProjectRecords records;
};

// Without a project only the device value tables decide, and only on a
// change to another family of limited models.
TEST_F(ChosenModelChange, WithoutAProjectOnlyTheTablesAreChecked) {
    struct Case {
        const char* what;
        int32_t from;
        const char* target;
        int32_t tableLast;
        ModelChangeOutcome outcome;
        // Model code expected after the call; where the change does not happen it equals from.
        int32_t code;
    } cases[] = {
        {"a table beyond the QH limits", kMv300Code, "KVX03-14MR-E", 600, ModelChangeOutcome::Refused,
         kMv300Code},
        {"a table within them", kMv300Code, "KVX03-14MR-E", 511, ModelChangeOutcome::Changed, 1},
        {"to family 0 nothing is checked", 1, "KVX03-20MR", 9000, ModelChangeOutcome::Changed, 0},
        {"a name of no model", kMv300Code, "KVX99", 0, ModelChangeOutcome::NoSuchModel, kMv300Code},
    };
    for (const Case& c : cases) {
        // The current model outlives a case: the second row leaves code 1 behind, so each row sets
        // its own start.
        SetModel(c.from);
        // Without this the first row's refusal message would be counted against the second row,
        // which expects none.
        ui.shown.clear();
        records.valueTables = {{"t", ValueTableKind::D, 0, c.tableLast, 0, 0, {}}};
        const ModelChangeResult result = ChangeChosenModel(c.target, nullptr, records, CurrentModel());
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(CurrentModel().ModelCode(), c.code) << c.what;
        EXPECT_EQ(CurrentModel().ModelMode(), ModelModeOf(c.code)) << c.what;
        // Only a refusal shows a message; an unknown name is reported through the outcome alone.
        EXPECT_EQ(ui.shown.size(), c.outcome == ModelChangeOutcome::Refused ? 1u : 0u) << c.what;
    }
}

// With a project the document's change runs: its checks and its base unit.
TEST_F(ChosenModelChange, WithAProjectTheDocumentChanges) {
    auto doc = NewDocument();
    AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "MOV K1 D600", "END"}), "main");
    // The table ends at 100, below the 511 accepted in the test above, so the refusal must come
    // from the program's D600.
    records.valueTables = {{"t", ValueTableKind::D, 0, 100, 0, 0, {}}};
    SetModel(kMv300Code);
    EXPECT_EQ(ChangeChosenModel("KVX03-14MR-E", doc.get(), records, CurrentModel()).messageId, 62926);
    // The refused change leaves the model as it was, so the next one starts from kMv300Code again.
    EXPECT_EQ(CurrentModel().ModelCode(), kMv300Code);
    const ModelChangeResult result = ChangeChosenModel("MV200-24MR", doc.get(), records, CurrentModel());
    EXPECT_EQ(result.outcome, ModelChangeOutcome::Changed);
    EXPECT_TRUE(result.familyChanged);
    const LatchRanges latch = LatchRangeDefaults(ModelMode::MV200);
    EXPECT_EQ(doc->latchRanges, std::vector<std::string>(latch.begin(), latch.end()));
    EXPECT_EQ(doc->programCapacity, 8000);
}

} // namespace
} // namespace qv
