/*
 * Records comment edits as before/after pairs; Undo and Redo replay them through Put and leave the
 * list itself unchanged, so they can alternate.
 */
#include "document/DeviceCommentChanges.h"

#include "document/CDeviceCommentStore.h"

#include <algorithm>

namespace qv {

void DeviceCommentChanges::Put(CDeviceCommentStore& store, const std::string& device,
                               const std::string& text) {
    // Removing adds no empty table for the class.
    if (text.empty())
        store.RemoveComment(device);
    else
        store.SetComment(device, text);
}

void DeviceCommentChanges::Set(CDeviceCommentStore& store, const std::string& device,
                               const std::string& text) {
    std::string before = store.GetComment(device);
    if (before == text) return;
    Put(store, device, text);
    // The text is read back from the store, since Undo compares against what the store returns,
    // not what was passed in.
    m_changes.push_back({device, std::move(before), store.GetComment(device)});
}

void DeviceCommentChanges::Forget(const std::string& device) {
    std::erase_if(m_changes, [&device](const Change& change) { return change.device == device; });
}

void DeviceCommentChanges::Undo(CDeviceCommentStore& store) const {
    // Newest first: after A to B, then B to C, undo restores B, then A; oldest first would stop at
    // B.
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        if (store.GetComment(it->device) == it->after) Put(store, it->device, it->before);
}

void DeviceCommentChanges::Redo(CDeviceCommentStore& store) const {
    for (const Change& change : m_changes)
        if (store.GetComment(change.device) == change.before) Put(store, change.device, change.after);
}

} // namespace qv
