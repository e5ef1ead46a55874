#include "controls/SizingBarState.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

class MapProfile : public ProfileStore {
public:
    int32_t GetProfileInt(const std::string& section, const std::string& entry,
                          int32_t defaultValue) const override {
        auto it = values.find(section + "/" + entry);
        return it == values.end() ? defaultValue : it->second;
    }
    void WriteProfileInt(const std::string& section, const std::string& entry, int32_t value) override {
        values[section + "/" + entry] = value;
    }
    std::map<std::string, int32_t> values;
};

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
    bar.Remember({5, 500});
    EXPECT_EQ(bar.FloatingSize(), (Size{37, 500}));
}

TEST(SizingBarState, SectionNamesTheProfileAndTheBar) {
    EXPECT_EQ(SizingBarState::SectionName("Frame", 123), "Frame-SCBar-123");
    EXPECT_EQ(SizingBarState::SectionName(std::string(300, 'x'), 123).size(), 255u);
}

TEST(SizingBarState, SaveThenLoadRestoresAllSixValues) {
    SizingBarState saved({200, 260});
    saved.SetSide(DockSide::Left);
    saved.Remember({180, 420});
    saved.SetSide(DockSide::Bottom);
    saved.Remember({700, 90});
    MapProfile profile;
    saved.SaveState(profile, "Frame", 123);
    EXPECT_EQ(profile.values.size(), 6u);
    EXPECT_EQ(profile.values["Frame-SCBar-123/sizeVertCY"], 420);
    EXPECT_EQ(profile.values["Frame-SCBar-123/sizeHorzCX"], 700);

    SizingBarState loaded;
    loaded.LoadState(profile, "Frame", 123);
    EXPECT_EQ(loaded.HorizontalSize(), (Size{700, 90}));
    EXPECT_EQ(loaded.VerticalSize(), (Size{180, 420}));
    EXPECT_EQ(loaded.FloatingSize(), (Size{200, 260}));
}

TEST(SizingBarState, LoadRaisesSmallValuesAndKeepsMissingOnes) {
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
        MapProfile profile;
        profile.values[std::string("Bars-SCBar-7/") + c.entry] = c.stored;
        SizingBarState bar;
        bar.LoadState(profile, "Bars", 7);
        EXPECT_EQ(bar.HorizontalSize(), c.horizontal) << c.entry << " " << c.stored;
        EXPECT_EQ(bar.VerticalSize(), c.vertical) << c.entry << " " << c.stored;
        EXPECT_EQ(bar.FloatingSize(), c.floating) << c.entry << " " << c.stored;
    }
}

TEST(SizingBarState, LoadRaisesSizesThatStartedBelowTheMinimumEvenWithoutValues) {
    SizingBarState bar({20, 20});
    MapProfile empty;
    bar.LoadState(empty, "Frame", 123);
    EXPECT_EQ(bar.HorizontalSize(), (Size{33, 32}));
    EXPECT_EQ(bar.FloatingSize(), (Size{37, 32}));
}

} // namespace
} // namespace qv
