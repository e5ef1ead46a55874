// Commands routed from the active view to the application: who runs a
// command, who decides its state, ranges, and commands nobody handles.
#include "platform/CommandRouter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

constexpr uint32_t kOpen = 57601;
constexpr uint32_t kSave = 32776;
constexpr uint32_t kRecentFirst = 57616;
constexpr uint32_t kRecentLast = 57619;
constexpr uint32_t kMonitor = 32900;

// Five levels, each recording the commands it ran as "<level>:<id>".
struct Levels {
    std::vector<std::string> ran;
    CommandMap view, document, child, frame, app;
    CommandRouter router;

    Levels() {
        router.SetTarget(CommandLevel::View, &view);
        router.SetTarget(CommandLevel::Document, &document);
        router.SetTarget(CommandLevel::ChildFrame, &child);
        router.SetTarget(CommandLevel::MainFrame, &frame);
        router.SetTarget(CommandLevel::Application, &app);
    }
    void Handle(CommandMap& map, const char* name, uint32_t id) {
        map.OnCommand(id, [this, name, id] { ran.push_back(std::string(name) + ":" + std::to_string(id)); });
    }
};

TEST(CommandRouter, TheFirstLevelWithAHandlerRunsIt) {
    struct Case {
        const char* name;
        std::vector<const char*> handlers; // levels that handle kSave
        const char* expected;
    };
    const Case cases[] = {
        {"view before all", {"view", "document", "frame", "app"}, "view:32776"},
        {"document before frame", {"document", "frame"}, "document:32776"},
        {"child frame before main frame", {"child", "frame", "app"}, "child:32776"},
        {"main frame before application", {"app", "frame"}, "frame:32776"},
        {"application last", {"app"}, "app:32776"},
    };
    for (const Case& c : cases) {
        Levels l;
        for (const char* level : c.handlers) {
            CommandMap& map = std::string(level) == "view"       ? l.view
                              : std::string(level) == "document" ? l.document
                              : std::string(level) == "child"    ? l.child
                              : std::string(level) == "frame"    ? l.frame
                                                                 : l.app;
            l.Handle(map, level, kSave);
        }
        EXPECT_TRUE(l.router.Execute(kSave)) << c.name;
        EXPECT_EQ(l.ran, std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST(CommandRouter, ACommandNobodyHandlesIsDisabledAndDoesNotRun) {
    Levels l;
    l.Handle(l.frame, "frame", kSave);
    EXPECT_EQ(l.router.Query(kOpen), CommandState{});
    EXPECT_FALSE(l.router.Execute(kOpen));
    EXPECT_TRUE(l.router.Query(kSave).enabled);
    // A level that is gone (no active view) is passed over.
    l.router.SetTarget(CommandLevel::View, nullptr);
    l.router.SetTarget(CommandLevel::MainFrame, nullptr);
    EXPECT_FALSE(l.router.Query(kSave).enabled);
    EXPECT_FALSE(l.router.Execute(kSave));
    EXPECT_TRUE(l.ran.empty());
}

TEST(CommandRouter, TheFirstUpdateFunctionDecidesTheState) {
    Levels l;
    bool monitoring = true;
    l.Handle(l.frame, "frame", kMonitor);
    // The document has the first update function; the view has none.
    l.document.OnUpdate(kMonitor, [&](CommandUi& ui) {
        ui.Enable(!monitoring);
        ui.SetCheck(monitoring);
    });
    l.app.OnUpdate(kMonitor, [](CommandUi& ui) { ui.Enable(true); });
    EXPECT_EQ(l.router.Query(kMonitor), (CommandState{false, true, true}));
    EXPECT_FALSE(l.router.Execute(kMonitor)); // disabled: not run
    monitoring = false;
    EXPECT_EQ(l.router.Query(kMonitor), (CommandState{true, true, false}));
    EXPECT_TRUE(l.router.Execute(kMonitor));
    EXPECT_EQ(l.ran, std::vector<std::string>{"frame:32900"});
}

TEST(CommandRouter, AnUpdateThatLeavesTheStateAloneFollowsTheHandlers) {
    Levels l;
    int asked = 0;
    l.view.OnUpdate(kSave, [&](CommandUi& ui) {
        ++asked;
        ui.SetCheck(true); // check only
    });
    EXPECT_EQ(l.router.Query(kSave), (CommandState{false, true, true}));
    l.Handle(l.app, "app", kSave);
    EXPECT_EQ(l.router.Query(kSave), (CommandState{true, true, true}));
    EXPECT_EQ(asked, 2);
    // An update that enables a command nobody handles: shown enabled, runs
    // nothing.
    l.view.OnUpdate(kOpen, [](CommandUi& ui) { ui.Enable(); });
    EXPECT_TRUE(l.router.Query(kOpen).enabled);
    EXPECT_FALSE(l.router.Execute(kOpen));
}

TEST(CommandRouter, RangesAndLaterEntries) {
    Levels l;
    std::vector<uint32_t> opened;
    l.app.OnCommandRange(kRecentFirst, kRecentLast,
                         [&](uint32_t id) { opened.push_back(id - kRecentFirst); });
    // Only the first id of the range has an update (the menu item that
    // stands for the list); the others follow the handler.
    l.app.OnUpdate(kRecentFirst, [](CommandUi& ui) { ui.Enable(false); });
    EXPECT_FALSE(l.router.Query(kRecentFirst).enabled);
    EXPECT_TRUE(l.router.Query(kRecentFirst + 2).enabled);
    EXPECT_FALSE(l.router.Query(kRecentLast + 1).enabled);
    EXPECT_TRUE(l.router.Execute(kRecentLast));
    EXPECT_FALSE(l.router.Execute(kRecentFirst));
    EXPECT_EQ(opened, std::vector<uint32_t>{3});
    // A later entry of one map replaces an earlier one for its ids.
    l.app.OnCommand(kRecentFirst + 1, [&] { opened.push_back(100); });
    l.router.Execute(kRecentFirst + 1);
    l.router.Execute(kRecentFirst + 2);
    EXPECT_EQ(opened, (std::vector<uint32_t>{3, 100, 2}));
}

TEST(CommandRouter, AHandlerMayChangeTheRouting) {
    // Closing the view from its own command takes its map away mid-run.
    Levels l;
    auto closing = std::make_unique<CommandMap>();
    closing->OnCommand(kSave, [&] {
        l.router.SetTarget(CommandLevel::View, nullptr);
        closing.reset();
        l.ran.push_back("closed");
    });
    l.router.SetTarget(CommandLevel::View, closing.get());
    EXPECT_TRUE(l.router.Execute(kSave));
    EXPECT_EQ(l.ran, std::vector<std::string>{"closed"});
    EXPECT_FALSE(l.router.Execute(kSave));
}

} // namespace
} // namespace qv
