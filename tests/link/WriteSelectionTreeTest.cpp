// The write-selection tree: its items by family, how a branch's tick spreads
// and when it does not, and what OK makes of the ticks.
#include "link/WriteSelectionTree.h"

#include "core/controller/ModelFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Item data used as bare numbers below follow from these two lists: the programs count from 2, so
// MAIN is 2, SUB1 is 3 and SUB2 is 4, and the tables count from 2501. Adding or reordering a name
// shifts those numbers.
const std::vector<std::string> kPrograms{"MAIN", "SUB1", "SUB2"};
const std::vector<std::string> kTableNames{"T1", "T2"};

// The names and their order match kTableNames, because a tree is built from names alone while
// Accept gets the tables themselves and pairs them by position. The two differ in content as well
// as in name, so taking the wrong one does not go unnoticed.
std::vector<DeviceValueTable> Tables() {
    std::vector<DeviceValueTable> tables(2);
    tables[0].name = "T1";
    tables[0].values = {1, 2};
    tables[1].name = "T2";
    tables[1].kind = ValueTableKind::M;
    return tables;
}

// Flattens a tree to the data of its items in tree order, so that one comparison checks which
// items exist and where they stand.
std::vector<int32_t> WriteSelectionTreeItemData(const WriteSelectionTree& tree) {
    std::vector<int32_t> data;
    for (const WriteSelectionItem& item : tree.Items())
        data.push_back(item.data);
    return data;
}

TEST(WriteSelectionTreeTest, ItemsByFamilyWithProgramsAndTablesBelowTheirBranches) {
    using WriteItem::Project, WriteItem::Programs, WriteItem::Parameters, WriteItem::Comments,
        WriteItem::Documents, WriteItem::ElementMemory;
    // Each branch is followed at once by its own leaves: programs 2 to 4 after Programs, tables
    // 2501 and 2502 after ElementMemory.
    const std::vector<int32_t> full{Project,   Programs,      2,    3,   4, Parameters, Comments,
                                    Documents, ElementMemory, 2501, 2502};
    // The same order without Parameters and Documents; the remaining items keep their data, so
    // nothing is renumbered when a family lacks an item.
    const std::vector<int32_t> reduced{Project, Programs, 2, 3, 4, Comments, ElementMemory, 2501, 2502};
    for (int32_t family : {ModelMode::Base, ModelMode::M7319})
        EXPECT_EQ(WriteSelectionTreeItemData(WriteSelectionTree(family, kPrograms, kTableNames)), full)
            << family;
    for (int32_t family : {ModelMode::QH, ModelMode::VB8, ModelMode::MV200, ModelMode::MV300})
        EXPECT_EQ(WriteSelectionTreeItemData(WriteSelectionTree(family, kPrograms, kTableNames)), reduced)
            << family;

    const WriteSelectionTree tree(ModelMode::Base, kPrograms, kTableNames);
    for (const WriteSelectionItem& item : tree.Items()) {
        // A fresh tree starts with the program branch and every program ticked and all else
        // unticked. Program leaves fill the range from 2 up to, but not including, Parameters.
        const bool program = item.data == Programs || (item.data >= 2 && item.data < Parameters);
        EXPECT_EQ(item.ticked, program) << item.label;
        // A parent is named by its item data, not by its place in the list, and the root has -1.
        // The two leaf ranges are tested before the fallback, which leaves the branches under the
        // root.
        const int32_t parent = item.data == Project                       ? -1
                               : item.data >= 2 && item.data < Parameters ? Programs
                               : item.data > ElementMemory                ? ElementMemory
                                                                          : Project;
        EXPECT_EQ(item.parent, parent) << item.label;
    }
    // Places in the list, not item data: Project, Programs, 2, 3 puts SUB1 at place 3, and T2 is
    // last of eleven items at place 10.
    EXPECT_EQ(tree.Items()[3].label, "SUB1");
    EXPECT_EQ(tree.Items()[10].label, "T2");
}

TEST(WriteSelectionTreeTest, BranchTicksSpreadOnlyWhenTheBoxChanged) {
    using WriteItem::Project, WriteItem::Programs, WriteItem::Comments, WriteItem::ElementMemory;
    WriteSelectionTree tree(ModelMode::Base, kPrograms, kTableNames);
    // The program branch starts remembered ticked: ticking it again changes nothing
    // below it.
    tree.SetTicked(3, false);
    tree.SetTicked(Programs, true);
    EXPECT_FALSE(tree.IsTicked(3));
    // This is a real change from the remembered tick, so it spreads, also over program 3, which
    // was unticked already.
    tree.SetTicked(Programs, false);
    for (int32_t data : {2, 3, 4})
        EXPECT_FALSE(tree.IsTicked(data)) << data;
    EXPECT_FALSE(tree.IsTicked(ElementMemory));

    // The tick goes down to this branch's own tables and not sideways: Comments, another branch of
    // the root, stays as it was.
    tree.SetTicked(ElementMemory, true);
    EXPECT_TRUE(tree.IsTicked(2501));
    EXPECT_TRUE(tree.IsTicked(2502));
    EXPECT_FALSE(tree.IsTicked(Comments));

    // Leaves change only themselves, and children never move their parent.
    tree.SetTicked(2501, false);
    EXPECT_TRUE(tree.IsTicked(ElementMemory));
    EXPECT_TRUE(tree.IsTicked(2502));

    // The root takes everything along, and its change becomes the branches'
    // remembered state.
    tree.SetTicked(Project, true);
    for (const WriteSelectionItem& item : tree.Items())
        EXPECT_TRUE(item.ticked) << item.label;
    // Program 4 shows whether the root's tick reached the remembered state of Programs. That
    // branch was last unticked by hand; had the root changed only its visible tick, ticking
    // Programs next would count as a change and tick 4 again.
    tree.SetTicked(4, false);
    tree.SetTicked(Programs, true); // already remembered ticked: nothing spreads
    EXPECT_FALSE(tree.IsTicked(4));
    tree.SetTicked(Project, false);
    for (const WriteSelectionItem& item : tree.Items())
        EXPECT_FALSE(item.ticked) << item.label;
}

TEST(WriteSelectionTreeTest, OkTurnsTicksIntoTheSelection) {
    using WriteItem::Project, WriteItem::Programs, WriteItem::Comments, WriteItem::ElementMemory;
    // One run of the dialog: the ticks and unticks a user makes on a fresh tree, the value Accept
    // returns (0 when it accepts, otherwise the id of a text) and the selection it leaves.
    struct Case {
        const char* name;
        int32_t family;
        std::vector<int32_t> untick;
        std::vector<int32_t> tick;
        std::vector<std::string> tables;
        int32_t result;
        WriteSelection expected;
    };
    const std::vector<DeviceValueTable> tables = Tables();
    WriteSelection all;
    // The list holds zero-based program indexes, so items 2, 3 and 4 become 0, 1 and 2.
    all.programList = {0, 1, 2};
    WriteSelection programsOneAndThree = all;
    // Unticking item 3 takes out index 1 and leaves the others with their own indexes, without
    // closing the gap.
    programsOneAndThree.programList = {0, 2};
    WriteSelection commentsOnly;
    commentsOnly.programs = 0;
    commentsOnly.comments = 1;
    WriteSelection secondTable = all;
    secondTable.elementMemory = 1;
    // Item 2502 stands for index 1, and the selection gets the whole table, not just its name.
    secondTable.elementTables = {tables[1]};
    WriteSelection emptyTables = all;
    // With no tables in the project the branch's own tick is enough to select element memory. When
    // there are tables and none is ticked, the branch's tick counts for nothing, as a later case
    // shows.
    emptyTables.elementMemory = 1;
    WriteSelection qhNoPrograms;
    qhNoPrograms.programs = 0;
    qhNoPrograms.parameters = 1; // kept from before: the item is absent
    qhNoPrograms.documents = 1;
    WriteSelection nothing;
    nothing.programs = 0;
    WriteSelection everything = all;
    everything.parameters = everything.comments = everything.documents = everything.elementMemory = 1;
    everything.elementTables = tables;

    const Case cases[] = {
        {"programs only", ModelMode::Base, {}, {}, kTableNames, 0, all},
        {"one program unticked", ModelMode::Base, {3}, {}, kTableNames, 0, programsOneAndThree},
        {"comments only", ModelMode::M7319, {Programs}, {Comments}, kTableNames, 0, commentsOnly},
        {"one table", ModelMode::Base, {}, {2502}, kTableNames, 0, secondTable},
        {"branch without tables", ModelMode::Base, {}, {ElementMemory}, {}, 0, emptyTables},
        {"branch ticked, its tables not",
         ModelMode::Base,
         {2501, 2502},
         {ElementMemory},
         kTableNames,
         0,
         all},
        {"QH without programs",
         ModelMode::QH,
         {Programs},
         {Comments},
         kTableNames,
         kProgramsRequiredText,
         qhNoPrograms},
        {"nothing", ModelMode::Base, {Programs}, {}, kTableNames, kNothingToWriteText, nothing},
        {"everything", ModelMode::Base, {}, {Project}, kTableNames, 0, everything},
    };
    // Ticks go before unticks. In the case with the branch ticked and its tables not,
    // ElementMemory first ticks 2501 and 2502 and the unticks then clear them; in the other order
    // the spread would tick them again.
    for (const Case& c : cases) {
        WriteSelectionTree tree(c.family, kPrograms, c.tables);
        for (int32_t data : c.tick)
            tree.SetTicked(data, true);
        for (int32_t data : c.untick)
            tree.SetTicked(data, false);
        // Filled with leftovers of an earlier choice, so that the comparison shows Accept clearing
        // what is no longer ticked: with programs only, the parameters, the documents and table T1
        // must all be gone.
        WriteSelection selection;
        selection.parameters = 1;
        selection.documents = 1;
        selection.elementTables = {tables[0]};
        EXPECT_EQ(tree.Accept(selection, tables), c.result) << c.name;
        if (c.result == kProgramsRequiredText) {
            // Only the programs were rewritten before the refusal.
            EXPECT_EQ(selection.programs, 0) << c.name;
            EXPECT_TRUE(selection.programList.empty()) << c.name;
            // Table T1 from the leftovers is still there, so the refusal came before the tables
            // were collected.
            EXPECT_EQ(selection.elementTables.size(), 1u) << c.name;
            continue;
        }
        EXPECT_EQ(selection, c.expected) << c.name;
    }
}

} // namespace
} // namespace qv
