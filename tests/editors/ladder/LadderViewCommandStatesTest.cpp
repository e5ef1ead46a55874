// The enabled states of the ladder view's editing commands.
#include "editors/ladder/LadderViewCommandStates.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Rig {
    Rig() {
        RegisterLadderCommandStates(map, {[this] { return editing; }, [this] { return simulating; },
                                          [this] { return projectOpen; }, [this] { return syncMode; }});
        router.SetTarget(CommandLevel::View, &map);
        // The editing features' handlers.
        for (const uint32_t id :
             {57634u, 57635u, 32797u, 32829u, 32830u, 32805u, 32739u, 32741u, 32879u, 32769u, 32866u})
            handlers.OnCommand(id, [] {});
        router.SetTarget(CommandLevel::Document, &handlers);
    }
    bool Enabled(uint32_t id) const { return router.Query(id).enabled; }

    bool editing = true;
    bool simulating = false;
    bool projectOpen = true;
    bool syncMode = false;
    CommandMap map;
    CommandMap handlers;
    CommandRouter router;
};

TEST(LadderCommandStates, EditingCommandsFollowThePasswordAndTheSimulator) {
    const uint32_t editingCommands[] = {57634, 57635, 32797, 32829, 32830, 32805, 32739, 32741, 32879, 32769};
    struct Case {
        bool editing, simulating, enabled;
    } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}, {false, true, false}};
    for (const Case& c : cases) {
        Rig rig;
        rig.editing = c.editing;
        rig.simulating = c.simulating;
        for (const uint32_t id : editingCommands)
            EXPECT_EQ(rig.Enabled(id), c.enabled)
                << id << " editing " << c.editing << " sim " << c.simulating;
        // The popup's delete row looks only at the password.
        EXPECT_EQ(rig.Enabled(32866), c.editing);
    }
}

TEST(LadderCommandStates, DeleteRowIsOffDuringOnlineSynchronousUpdate) {
    Rig rig;
    rig.syncMode = true;
    EXPECT_FALSE(rig.Enabled(32769));
    EXPECT_TRUE(rig.Enabled(57634));
}

TEST(LadderCommandStates, ACommandWithoutAFeatureStaysDisabled) {
    Rig rig;
    rig.router.SetTarget(CommandLevel::Document, nullptr);
    EXPECT_FALSE(rig.Enabled(57634));
}

TEST(LadderCommandStates, TwoCommandsAreTakenAndIgnored) {
    Rig rig;
    rig.editing = false;
    for (const uint32_t id : {32966u, 32967u}) {
        EXPECT_TRUE(rig.Enabled(id)) << id;
        EXPECT_TRUE(rig.router.Execute(id)) << id;
    }
}

} // namespace
} // namespace qv
