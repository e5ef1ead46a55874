#pragma once
// Synchronous update and the compare with the controller in the shell.
// When synchronous update finds the project different from the controller
// and the user agrees, the project is read from the controller through the
// reader set here (the Read command's road): true when it was read. The
// reader runs on the worker of the synchronous update, which holds the line
// (the UI thread stays free for the read's dialogs). Without a reader the
// mode stays off.
#include <functional>

namespace qv {

void SetSyncProjectReader(std::function<bool()> reader);

} // namespace qv
