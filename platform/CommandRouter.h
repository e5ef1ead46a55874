#pragma once
// Commands by number, as menus, tool bars and hot keys name them. Each part
// of the program that answers commands keeps a CommandMap: for a command id
// (or a range of ids) a handler that runs it and an update function that
// says whether it is enabled and checked. The router asks the maps in force
// in a fixed order, the active view first, then its document, its child
// frame, the main frame and the application: the first map with a handler
// runs the command, the first with an update function decides its state. A
// command no map handles is disabled.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace qv {

// What an update function sets on a command's menu item or button.
class CommandUi {
public:
    explicit CommandUi(uint32_t id) : m_id(id) {}
    uint32_t Id() const { return m_id; }
    void Enable(bool on = true) {
        m_enabled = on;
        m_enableSet = true;
    }
    // A checked item shows a tick; setting the check makes the item one that
    // can show it.
    void SetCheck(bool on = true) {
        m_checked = on;
        m_checkSet = true;
    }
    bool Enabled() const { return m_enabled; }
    bool Checked() const { return m_checked; }
    bool EnableSet() const { return m_enableSet; }
    bool CheckSet() const { return m_checkSet; }

private:
    uint32_t m_id;
    bool m_enabled = false;
    bool m_checked = false;
    bool m_enableSet = false;
    bool m_checkSet = false;
};

struct CommandState {
    bool enabled = false;
    bool checkable = false; // an update function set the check
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

class CommandMap {
public:
    using Handler = std::function<void(uint32_t id)>;
    using Update = std::function<void(CommandUi& ui)>;

    // The handler of one command; a later entry for the same id replaces it.
    void OnCommand(uint32_t id, std::function<void()> handler);
    void OnCommandRange(uint32_t first, uint32_t last, Handler handler);
    // The update function of one command.
    void OnUpdate(uint32_t id, Update update);
    void OnUpdateRange(uint32_t first, uint32_t last, Update update);

    // The handler or update function for an id, or null.
    const Handler* FindHandler(uint32_t id) const;
    const Update* FindUpdate(uint32_t id) const;

private:
    template <typename F> struct Entry {
        uint32_t first;
        uint32_t last;
        F function;
    };
    std::vector<Entry<Handler>> m_handlers;
    std::vector<Entry<Update>> m_updates;
};

enum class CommandLevel { View, Document, ChildFrame, MainFrame, Application };

class CommandRouter {
public:
    // The map of a level (not owned); null when nothing is there (no active
    // view, no document).
    void SetTarget(CommandLevel level, const CommandMap* map);
    const CommandMap* Target(CommandLevel level) const { return m_targets[size_t(level)]; }

    // The state of the command now. Without an update function, or when it
    // leaves the enabled state alone, a command is enabled exactly when some
    // map handles it.
    CommandState Query(uint32_t id) const;
    // Runs the command when it is enabled; false when nothing ran (disabled,
    // or no handler).
    bool Execute(uint32_t id) const;

private:
    std::array<const CommandMap*, 5> m_targets{};
};

} // namespace qv
