// The read-selection rules: the tree's items by family, how ticks spread,
// what OK makes of them, the widening to the whole controller, and the order
// of the read transfers.
#include "link/ReadSelection.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectPartTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Taking the items in tree order makes the comparison cover order and absence together: an extra,
// missing or moved item fails.
std::vector<int32_t> ItemData(const ReadSelectionTree& tree) {
    std::vector<int32_t> data;
    for (const ReadSelectionItem& item : tree.Items())
        data.push_back(item.data);
    return data;
}

TEST(ReadSelectionTest, FamiliesTwoToFiveOfferNoParametersOrDocuments) {
    const std::vector<int32_t> full{ReadItem::Project,  ReadItem::Programs,  ReadItem::Parameters,
                                    ReadItem::Comments, ReadItem::Documents, ReadItem::ElementMemory};
    const std::vector<int32_t> reduced{ReadItem::Project, ReadItem::Programs, ReadItem::Comments,
                                       ReadItem::ElementMemory};
    // The two lists of families together show the split: Base and M7319 get six items, the other
    // four get four.
    for (int32_t family : {ModelMode::Base, ModelMode::M7319})
        EXPECT_EQ(ItemData(ReadSelectionTree(family)), full) << "family " << family;
    for (int32_t family : {ModelMode::QH, ModelMode::VB8, ModelMode::MV200, ModelMode::MV300})
        EXPECT_EQ(ItemData(ReadSelectionTree(family)), reduced) << "family " << family;

    // Only the programs start ticked; the labels are the library's texts.
    const ReadSelectionTree tree(ModelMode::Base);
    // The root starts unticked too, although the programs below it are ticked.
    for (const ReadSelectionItem& item : tree.Items())
        EXPECT_EQ(item.ticked, item.data == ReadItem::Programs) << item.label;
    EXPECT_EQ(tree.Items()[2].label, ResourceString(ProjectPartText::Parameters));
    // The item with the Documents id carries the file register text as its label, so id and label
    // have to be looked up separately.
    EXPECT_EQ(tree.Items()[4].label, ResourceString(ProjectPartText::FileRegisters));
}

TEST(ReadSelectionTest, RootTickSpreadsOnlyWhenItsBoxChanged) {
    ReadSelectionTree tree(ModelMode::Base);
    tree.SetTicked(ReadItem::Project, true);
    for (const ReadSelectionItem& item : tree.Items())
        EXPECT_TRUE(item.ticked) << item.label;

    // One item unticked by hand, then a click on the root's label (its box
    // unchanged): the hand-set tick stays.
    tree.SetTicked(ReadItem::Comments, false);
    // Unticking the comments left the root's own box ticked, so this call changes nothing and
    // spreads nothing. If it did spread, the comments would come back.
    tree.SetTicked(ReadItem::Project, true);
    EXPECT_FALSE(tree.IsTicked(ReadItem::Comments));
    EXPECT_TRUE(tree.IsTicked(ReadItem::Parameters));

    // Here the box does change, from ticked to unticked, so the new state goes to each item,
    // including the ones still ticked.
    tree.SetTicked(ReadItem::Project, false);
    for (const ReadSelectionItem& item : tree.Items())
        EXPECT_FALSE(item.ticked) << item.label;

    // Other items change only themselves.
    tree.SetTicked(ReadItem::Documents, true);
    tree.SetTicked(ReadItem::Programs, true);
    EXPECT_TRUE(tree.IsTicked(ReadItem::Documents));
    EXPECT_TRUE(tree.IsTicked(ReadItem::Programs));
    // Ticks do not travel upwards: the root stays unticked whatever is ticked below it.
    EXPECT_FALSE(tree.IsTicked(ReadItem::Project));
    EXPECT_FALSE(tree.IsTicked(ReadItem::Comments));

    // Absent items cannot be ticked.
    ReadSelectionTree reduced(ModelMode::MV300);
    // The call for an item that the tree lacks is ignored. It neither adds the item nor leaves a
    // tick that IsTicked would report.
    reduced.SetTicked(ReadItem::Parameters, true);
    EXPECT_FALSE(reduced.Has(ReadItem::Parameters));
    EXPECT_FALSE(reduced.IsTicked(ReadItem::Parameters));
}

TEST(ReadSelectionTest, OkTurnsTicksIntoFlags) {
    struct Case {
        const char* name;
        int32_t family;
        std::vector<int32_t> ticked; // beside nothing: the programs are unticked first
        // The flags stand in the order programs, comments, parameters, documents, element memory,
        // which differs from the tree, where parameters come before comments. The earlier
        // selection matters because Accept can leave a flag as it was: for MV200 with comments
        // alone, {1, 1, 1, 1, 1} becomes {0, 1, 1, 0, 0}.
        ReadSelection before;
        ReadSelection after;
        int32_t message;
    };
    const ReadSelection allSet{1, 1, 1, 1, 1};
    const Case cases[] = {
        {"general family, everything",
         ModelMode::Base,
         {ReadItem::Programs, ReadItem::Parameters, ReadItem::Comments, ReadItem::Documents,
          ReadItem::ElementMemory},
         {},
         {1, 1, 1, 1, 1},
         0},
        {"general family, programs alone clear the parameters",
         ModelMode::Base,
         {ReadItem::Programs},
         allSet,
         {1, 0, 0, 0, 0},
         0},
        {"QH, programs bring the parameters", ModelMode::QH, {ReadItem::Programs}, {}, {1, 0, 1, 0, 0}, 0},
        // Unticking programs on families 2-5 leaves the parameters of the
        // last Read; documents are cleared, there being no item.
        {"MV200, comments only", ModelMode::MV200, {ReadItem::Comments}, allSet, {0, 1, 1, 0, 0}, 0},
        {"MV300, element memory only", ModelMode::MV300, {ReadItem::ElementMemory}, {}, {0, 0, 0, 0, 1}, 0},
        {"general family, nothing", ModelMode::Base, {}, allSet, {}, kNothingSelectedText},
        {"VB8, nothing after a Read without parameters", ModelMode::VB8, {}, {}, {}, kNothingSelectedText},
    };
    for (const Case& c : cases) {
        ReadSelectionTree tree(c.family);
        // A new tree starts with the programs ticked. Without this step they would be selected in
        // each case, and the cases with nothing ticked could not occur.
        tree.SetTicked(ReadItem::Programs, false);
        for (int32_t data : c.ticked)
            tree.SetTicked(data, true);
        // Accept changes the selection in place, so it works on a copy and the table stays as
        // written.
        ReadSelection selection = c.before;
        EXPECT_EQ(tree.Accept(selection), c.message) << c.name;
        EXPECT_EQ(selection, c.after) << c.name;
    }
}

TEST(ReadSelectionTest, NoOpenProjectWidensToTheWholeController) {
    struct Case {
        const char* name;
        int32_t family;
        ReadSelection before;
        ReadSelection after;
        int32_t message;
    };
    // What counts as whole depends on the family: a missing documents flag widens the choice on
    // 7319 but not on MV200. Widening only adds flags, so QH keeps the parameters it had and gains
    // the comments.
    const Case cases[] = {
        {"general family, full selection", ModelMode::Base, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, 0},
        {"general family, programs only",
         ModelMode::Base,
         {1, 0, 0, 0, 0},
         {1, 1, 1, 1, 1},
         kSelectionWidenedText},
        {"7319, documents missing",
         ModelMode::M7319,
         {1, 1, 1, 0, 1},
         {1, 1, 1, 1, 1},
         kSelectionWidenedText},
        // Families 2-5 need no parameters or documents to be whole.
        {"MV200, full for its family", ModelMode::MV200, {1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, 0},
        {"QH, comments missing", ModelMode::QH, {1, 0, 1, 0, 1}, {1, 1, 1, 0, 1}, kSelectionWidenedText},
    };
    for (const Case& c : cases) {
        ReadSelection selection = c.before;
        // The function returns the message and edits the selection through its argument, so both
        // are checked. Zero goes with a selection left as it was.
        EXPECT_EQ(WidenToWholeController(selection, c.family), c.message) << c.name;
        EXPECT_EQ(selection, c.after) << c.name;
    }
}

TEST(ReadSelectionTest, TransfersRunInTheirFixedOrder) {
    using enum ReadStep;
    const ReadSelection all{1, 1, 1, 1, 1};
    // Parameters go first although programs come first among the flags. The Read command depends
    // on this: after a failed program read, the parameters are already in the project.
    EXPECT_EQ(ReadSteps(all, ModelMode::Base),
              (std::vector<ReadStep>{Parameters, Programs, Comments, Documents, ElementMemory}));
    // No document texts on families 2-5, even when the flag is set.
    EXPECT_EQ(ReadSteps(all, ModelMode::MV200),
              (std::vector<ReadStep>{Parameters, Programs, Comments, ElementMemory}));
    // Leaving parts out does not change the order of the rest, and an empty selection gives no
    // steps at all.
    EXPECT_EQ(ReadSteps({0, 1, 0, 0, 1}, ModelMode::M7319), (std::vector<ReadStep>{Comments, ElementMemory}));
    EXPECT_TRUE(ReadSteps({}, ModelMode::Base).empty());
}

} // namespace
} // namespace qv
