#pragma once
// The network operations of the FBD view that the keys, delete, cut and
// paste build on: making the selection current, marking the current place,
// deleting the selection, inserting pasted networks and counting their
// devices, folding comment-only clipboard networks.
#include "core/fbd/CFBDNetwork.h"

#include <cstdint>
#include <vector>

namespace qv {

class CFBDProgram;

// The first selected line comment, else the first selected network, becomes
// the current position; nothing selected leaves it as it was.
void FindCurrentSelection(CFBDProgram& program);
// A network selected as a whole (a click beside its blocks) with nothing in
// it selected: its blocks, links and line comments become selected, so that
// copy and cut take the network.
void SelectContentsOfSelectedNetworks(CFBDProgram& program);
// Marks line comment 'lineComment' of network 'network' selected, or the
// network itself when lineComment < 0; nothing without a current network or
// with an index out of range.
void MarkCurrent(CFBDProgram& program, int32_t network, int32_t lineComment);
// Deletes the selected elements (counting their devices out), links and
// line comments, splits or erases the networks that fell apart and moves the
// current position. True when a network changed (the caller marks the
// project modified). Takes no undo snapshot.
bool DeleteSelection(CFBDProgram& program);
// Inserts the networks at the current position (before the current network,
// behind the line comments above the current point), each not compiled.
void InsertNetworks(CFBDProgram& program, std::vector<CFBDNetwork> networks);
// Counts the devices of the pasted networks' device blocks and labels into
// the device-use tables (numbers outside a table are not counted).
void CountPastedDevices(CFBDProgram& program, const std::vector<CFBDNetwork>& pasted);
// Moves the line comments of every element-less network of a read clipboard
// but the last to the front of the next one; every network is marked not
// compiled.
void FoldCommentNetworks(std::vector<CFBDNetwork>& clip);

// The paste error of a clipboard of line comments alone with no current
// network (a ladder error text).
inline constexpr int32_t kPasteNeedsCurrentNetworkError = 43;
// The paste precondition: 1 to go ahead; 0 for an empty clipboard, or 0 with
// errorCode 43 when there is no current network and the clipboard's last
// network holds no element.
int32_t CanPaste(const CFBDProgram& program, const std::vector<CFBDNetwork>& clip, int32_t& errorCode);

} // namespace qv
