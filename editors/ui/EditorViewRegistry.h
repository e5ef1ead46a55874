#pragma once
// The editors' views by kind: an editor registers a maker for its kind at
// start-up, and the frame makes the view of a kind with it, handing the view
// the frame as its host. A kind without a maker gets the frame's stand-in.
#include "editors/EditorHost.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace qv {

// Makes the view of a kind: a widget that is also an EditorView.
using EditorViewMaker = std::function<QWidget*(EditorHost& host, QWidget* parent)>;

// The makers registered so far (one table for the whole program).
inline std::map<int32_t, EditorViewMaker>& EditorViewMakers() {
    static std::map<int32_t, EditorViewMaker> makers;
    return makers;
}

inline void RegisterEditorView(int32_t kind, EditorViewMaker maker) {
    EditorViewMakers()[kind] = std::move(maker);
}

// The maker of a kind; null when none is registered.
inline const EditorViewMaker* FindEditorViewMaker(int32_t kind) {
    const auto it = EditorViewMakers().find(kind);
    return it != EditorViewMakers().end() && it->second ? &it->second : nullptr;
}

} // namespace qv
