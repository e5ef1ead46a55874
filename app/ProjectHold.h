#pragma once
// The open project is held while an exchange with the controller runs on the
// online worker (Read, Write, compare, synchronous update): the worker reads
// and rebuilds the project, so the UI thread must neither change nor write
// it meanwhile. The main window and the tests hold it through these calls,
// so that both run the same rules.
namespace qv {

class CommandMap;
class CommandRouter;
class MainFrame;
class RoadRunner;

// The frame's project is held while runner has a command running; the
// frame's and the document's commands that change or write the project are
// refused meanwhile. Call once the maps hold all their entries (the online
// commands' too): only the entries already there are wrapped.
void HoldProjectWhileRunning(MainFrame& frame, const RoadRunner& runner, CommandMap& frameMap,
                             CommandMap& documentMap);

// After each command and on the idle tick. While the project is held the
// active view's commands leave the router (its editing would change the
// project; the view takes them back with the focus); once the project is
// free, an autosave that waited for it is made. True while held.
bool UpdateProjectHold(MainFrame& frame, CommandRouter& router);

} // namespace qv
