#pragma once
// Marks the open project as modified. Every edit of a program model calls
// NotifyProjectModified; the main frame installs the handler that sets its
// modified flag and clears its compiled flag. Without a handler (tests, tools)
// the call does nothing.
#include <functional>

namespace qv {

void NotifyProjectModified();
// Installs the handler; an empty function removes it.
void SetProjectModifiedHandler(std::function<void()> handler);

} // namespace qv
