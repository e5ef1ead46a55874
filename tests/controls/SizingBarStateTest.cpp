/*
 * Checks how SizingBarState keeps one size each for horizontal docking, vertical docking and
 * floating, and how those sizes pass through a settings file. SetSide picks which of the three
 * Remember writes and CurrentSize reads, so a test sets the side first. Sizes are held to a
 * minimum of 33 by 32 when docked and 37 by 32 when floating. The fixture gives each file test its
 * own temporary folder, and saved values are read back through a separate Settings object.
 */
#include "controls/SizingBarState.h"
#include "platform/IniFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

// The bar's sizes in a settings file of their own.
class SizingBarProfile : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("qorven.ini"); }
    // What another reader of the file finds.
    int32_t Stored(const std::string& section, const std::string& entry) const {
        // A new Settings object on each call, so the answer cannot come from values held by the
        // fixture's own settings member. The -1 marks an entry that is missing.
        return Settings(Path()).GetInt(section, entry, -1);
    }

    // Must stay declared before settings: members are initialised in this order, and Path()
    // already needs the folder.
    test::TempDir dir;
    Settings settings{Path()};
};

// Both Float and None count as floating, so exactly one of the three answers is true for every
// side in the table.
TEST(SizingBarState, SideFollowsTheDockBarAndAnythingElseFloats) {
    struct Case {
        DockSide side;
        bool horizontal, vertical, floating;
    } cases[] = {
        {DockSide::Top, true, false, false},   {DockSide::Bottom, true, false, false},
        {DockSide::Left, false, true, false},  {DockSide::Right, false, true, false},
        {DockSide::Float, false, false, true}, {DockSide::None, false, false, true},
    };
    for (const Case& c : cases) {
        SizingBarState bar;
        bar.SetSide(c.side);
        EXPECT_EQ(bar.IsDockedHorizontally(), c.horizontal) << int(c.side);
        EXPECT_EQ(bar.IsDockedVertically(), c.vertical) << int(c.side);
        EXPECT_EQ(bar.IsFloating(), c.floating) << int(c.side);
    }
}

// Opposite sides share a size: what is remembered at Left returns at Right, and what is remembered
// at Top returns at Bottom. The floating size stays as constructed because nothing is remembered
// while floating.
TEST(SizingBarState, EachPlaceRemembersItsOwnSize) {
    SizingBarState bar({200, 260});
    bar.SetSide(DockSide::Left);
    bar.Remember({150, 400});
    bar.SetSide(DockSide::Top);
    bar.Remember({600, 80});
    bar.SetSide(DockSide::Float);
    EXPECT_EQ(bar.CurrentSize(), (Size{200, 260}));
    bar.SetSide(DockSide::Right);
    EXPECT_EQ(bar.CurrentSize(), (Size{150, 400}));
    bar.SetSide(DockSide::Bottom);
    EXPECT_EQ(bar.CurrentSize(), (Size{600, 80}));
}

TEST(SizingBarState, SizesNeverGoBelowTheirMinimum) {
    SizingBarState bar({10, 10});
    bar.SetSide(DockSide::Left);
    EXPECT_EQ(bar.CurrentSize(), (Size{33, 32}));
    bar.SetSide(DockSide::Float);
    EXPECT_EQ(bar.CurrentSize(), (Size{37, 32}));
    EXPECT_EQ(bar.MinimumSize(), (Size{37, 32}));
    // Width and height are raised separately: 5 becomes 37, while 500 is kept.
    bar.Remember({5, 500});
    EXPECT_EQ(bar.FloatingSize(), (Size{37, 500}));
}

TEST(SizingBarState, SectionNamesTheProfileAndTheBar) {
    EXPECT_EQ(SizingBarState::SectionName("Frame", 123), "Frame-SCBar-123");
    // The name is cut to 255 characters however long the profile is.
    EXPECT_EQ(SizingBarState::SectionName(std::string(300, 'x'), 123).size(), 255u);
}

TEST_F(SizingBarProfile, SaveThenLoadRestoresAllSixValues) {
    // Only the two docked sizes change below, so the floating pair in the file must come from the
    // constructor.
    SizingBarState saved({200, 260});
    saved.SetSide(DockSide::Left);
    saved.Remember({180, 420});
    saved.SetSide(DockSide::Bottom);
    saved.Remember({700, 90});
    ASSERT_TRUE(saved.SaveState(settings, "Frame", 123));
    IniFile file;
    ASSERT_TRUE(file.Load(Path()));
    // The order of the entries is checked too, not just their presence.
    EXPECT_EQ(file.Entries("Frame-SCBar-123"),
              (std::vector<std::string>{"sizeHorzCX", "sizeHorzCY", "sizeVertCX", "sizeVertCY", "sizeFloatCX",
                                        "sizeFloatCY"}));
    EXPECT_EQ(Stored("Frame-SCBar-123", "sizeVertCY"), 420);
    EXPECT_EQ(Stored("Frame-SCBar-123", "sizeHorzCX"), 700);

    // Starts from the default sizes, so the values compared below can only have come from the
    // file.
    SizingBarState loaded;
    loaded.LoadState(Settings(Path()), "Frame", 123);
    EXPECT_EQ(loaded.HorizontalSize(), (Size{700, 90}));
    EXPECT_EQ(loaded.VerticalSize(), (Size{180, 420}));
    EXPECT_EQ(loaded.FloatingSize(), (Size{200, 260}));
}

TEST_F(SizingBarProfile, ASaveThatDoesNotReachTheFileIsReported) {
    // The file's folder cannot be made: a file stands in its place.
    std::ofstream(dir.File("blocked")) << "a file";
    Settings blocked(dir.File("blocked/qorven.ini"));
    SizingBarState bar;
    EXPECT_FALSE(bar.SaveState(blocked, "Frame", 123));
    // The failure leaves a message in the Settings object as well as the false result.
    EXPECT_FALSE(blocked.LastError().empty());
}

TEST_F(SizingBarProfile, LoadRaisesSmallValuesAndKeepsMissingOnes) {
    // Each case stores a single entry; the other five numbers must remain at the default of 200.
    // The values 36 and 37 for sizeFloatCX lie on either side of the floating minimum: 36 is
    // raised to 37, and 37 is kept.
    struct Case {
        const char* entry;
        int32_t stored;
        Size horizontal, vertical, floating;
    } cases[] = {
        {"sizeHorzCX", 10, {33, 200}, {200, 200}, {200, 200}},
        {"sizeHorzCY", 10, {200, 32}, {200, 200}, {200, 200}},
        {"sizeVertCX", -5, {200, 200}, {33, 200}, {200, 200}},
        {"sizeVertCY", 0, {200, 200}, {200, 32}, {200, 200}},
        {"sizeFloatCX", 10, {200, 200}, {200, 200}, {37, 200}},
        {"sizeFloatCY", 10, {200, 200}, {200, 200}, {200, 32}},
        {"sizeFloatCX", 36, {200, 200}, {200, 200}, {37, 200}},
        {"sizeFloatCX", 37, {200, 200}, {200, 200}, {37, 200}},
        {"sizeVertCX", 34, {200, 200}, {34, 200}, {200, 200}},
        {"sizeHorzCX", 900, {900, 200}, {200, 200}, {200, 200}},
    };
    for (const Case& c : cases) {
        // Clears the entry of the previous case, which would otherwise be loaded along with this
        // one. The call must also succeed on the first pass, when the section does not exist yet.
        ASSERT_TRUE(settings.RemoveSection("Bars-SCBar-7"));
        ASSERT_TRUE(settings.WriteInt("Bars-SCBar-7", c.entry, c.stored));
        SizingBarState bar;
        bar.LoadState(settings, "Bars", 7);
        EXPECT_EQ(bar.HorizontalSize(), c.horizontal) << c.entry << " " << c.stored;
        EXPECT_EQ(bar.VerticalSize(), c.vertical) << c.entry << " " << c.stored;
        EXPECT_EQ(bar.FloatingSize(), c.floating) << c.entry << " " << c.stored;
    }
}

TEST_F(SizingBarProfile, LoadRaisesSizesThatStartedBelowTheMinimumEvenWithoutValues) {
    // Below both minimums, so the expected sizes differ only in width: 33 docked, 37 floating.
    SizingBarState bar({20, 20});
    bar.LoadState(settings, "Frame", 123); // an empty file
    EXPECT_FALSE(std::filesystem::exists(Path())) << "reading makes no file";
    EXPECT_EQ(bar.HorizontalSize(), (Size{33, 32}));
    EXPECT_EQ(bar.FloatingSize(), (Size{37, 32}));
}

} // namespace
} // namespace qv
