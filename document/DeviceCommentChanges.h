#pragma once
// The comment changes one edit made to a comment store, in order, each as
// the comment before and after, so that undo can put the comments back and
// redo can make the changes again. Both touch only comments that still hold
// what the step they reverse left: a comment typed in between stays.
#include <string>
#include <vector>

namespace qv {

class CDeviceCommentStore;

class DeviceCommentChanges {
public:
    // Sets the device's comment in the store (an empty text removes it) and
    // notes the change; nothing is noted when the comment stays as it is.
    void Set(CDeviceCommentStore& store, const std::string& device, const std::string& text);
    // Leaves the device out of undo and redo: its comment stays as the
    // changes left it.
    void Forget(const std::string& device);
    void Clear() { m_changes.clear(); }

    // Gives every changed device whose comment is still the one the changes
    // left its comment from before the changes.
    void Undo(CDeviceCommentStore& store) const;
    // Makes the changes again where the comment is still the one from
    // before them.
    void Redo(CDeviceCommentStore& store) const;

    bool Empty() const { return m_changes.empty(); }

private:
    struct Change {
        std::string device;
        std::string before;
        std::string after;
    };
    static void Put(CDeviceCommentStore& store, const std::string& device, const std::string& text);

    std::vector<Change> m_changes;
};

} // namespace qv
