// Selection, deletion and paste insertion on the networks of an FBD program.
#include "editors/fbd/FBDNetworkOps.h"
#include "core/fbd/CFBDProgram.h"
#include "editors/fbd/FBDDeviceNumbering.h"

#include <algorithm>
#include <utility>

namespace qv {
namespace {

bool ValidNetwork(const CFBDProgram& program, int32_t n) {
    return n >= 0 && size_t(n) < program.m_networks.size();
}

// Moves the first 'count' line comments of 'from' to the front of 'to'.
void MoveLeadingComments(CFBDNetwork& from, size_t count, CFBDNetwork& to) {
    // The count is cut to what is there, so a caller may pass the full size or more. Only 'from'
    // is marked changed here; InsertNetworks has marked the receiving network already.
    count = std::min(count, from.m_lineComments.size());
    if (count == 0) return;
    to.m_lineComments.insert(to.m_lineComments.begin(), from.m_lineComments.begin(),
                             from.m_lineComments.begin() + std::ptrdiff_t(count));
    from.m_lineComments.erase(from.m_lineComments.begin(),
                              from.m_lineComments.begin() + std::ptrdiff_t(count));
    from.MarkChanged();
}

} // namespace

// Networks are visited in order and the first one with a hit ends the search. Within one network a
// selected comment goes before the network itself, but a selected network 0 wins over a selected
// comment in network 1. The current element is left alone.
void FindCurrentSelection(CFBDProgram& program) {
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        const CFBDNetwork& network = program.m_networks[n];
        for (size_t c = 0; c < network.m_lineComments.size(); ++c)
            if (network.m_lineComments[c].m_selected) {
                program.m_currentNetwork = int32_t(n);
                program.m_currentLineComment = int32_t(c);
                return;
            }
        if (network.m_selected) {
            program.m_currentNetwork = int32_t(n);
            program.m_currentLineComment = -1;
            return;
        }
    }
}

void SelectContentsOfSelectedNetworks(CFBDProgram& program) {
    for (CFBDNetwork& network : program.m_networks) {
        if (!network.m_selected) continue;
        // One selected block, link or comment is enough to leave the network as it is, so a choice
        // of single parts is not widened to the whole network.
        const bool partly = std::any_of(network.m_elements.begin(), network.m_elements.end(),
                                        [](const auto& e) { return e->m_selected != 0; }) ||
                            std::any_of(network.m_links.begin(), network.m_links.end(),
                                        [](const CFBDLink& link) { return link.m_selected != 0; }) ||
                            std::any_of(network.m_lineComments.begin(), network.m_lineComments.end(),
                                        [](const CLineComment& comment) { return comment.m_selected != 0; });
        if (partly) continue;
        for (const auto& e : network.m_elements)
            e->m_selected = 1;
        for (CFBDLink& link : network.m_links)
            link.m_selected = 1;
        for (CLineComment& comment : network.m_lineComments)
            comment.m_selected = 1;
    }
}

void MarkCurrent(CFBDProgram& program, int32_t network, int32_t lineComment) {
    // With no current network nothing is marked, even when the index passed in is a valid one.
    if (program.m_currentNetwork == -1 || !ValidNetwork(program, network)) return;
    CFBDNetwork& net = program.m_networks[size_t(network)];
    if (lineComment < 0)
        net.m_selected = 1;
    else if (size_t(lineComment) < net.m_lineComments.size())
        net.m_lineComments[size_t(lineComment)].m_selected = 1;
}

// Works in a fixed order: make the selection current, remove the selected parts, split the
// networks, then repair the current position. The position has to be found first because the
// selection marks go away with the removed parts.
bool DeleteSelection(CFBDProgram& program) {
    FindCurrentSelection(program);
    const size_t networksBefore = program.m_networks.size();
    int32_t changed = 0;
    for (CFBDNetwork& network : program.m_networks) {
        bool removed = false;
        // Each of the three lists is walked from its end, so that a removal does not shift the
        // indices still to be visited.
        for (size_t i = network.m_elements.size(); i-- > 0;) {
            if (!network.m_elements[i]->m_selected) continue;
            // The device is counted out while the element still exists; RemoveElement comes after
            // it.
            CountElementDevice(program, *network.m_elements[i], -1);
            network.RemoveElement(i);
            removed = true;
        }
        for (size_t k = network.m_links.size(); k-- > 0;)
            if (network.m_links[k].m_selected) {
                network.RemoveLink(k);
                removed = true;
            }
        // This runs after the elements are gone, since comments do not outlive them: in a network
        // left with no element every comment is removed, selected or not, and the network counts
        // as changed.
        for (size_t c = network.m_lineComments.size(); c-- > 0;)
            if (network.m_lineComments[c].m_selected || network.m_elements.empty()) {
                network.RemoveLineComment(c);
                removed = true;
            }
        if (removed) {
            network.MarkChanged();
            ++changed;
        }
    }
    // A comment index that the removals pushed past the end falls back to the network itself. With
    // comment 2 current and two comments left, it becomes -1.
    if (ValidNetwork(program, program.m_currentNetwork) &&
        (program.m_currentLineComment < 0 ||
         size_t(program.m_currentLineComment) >=
             program.m_networks[size_t(program.m_currentNetwork)].m_lineComments.size()))
        program.m_currentLineComment = -1;
    // The size is read again on each pass because splitting changes the number of networks.
    for (int32_t n = 0; size_t(n) < program.m_networks.size(); ++n)
        program.SplitNetwork(n);

    if (program.m_networks.empty()) {
        program.m_currentNetwork = -1;
        // True when the list shrank by as many networks as were changed, as when each changed one
        // was deleted whole: 5 before, 2 changed, 3 left. The difference is signed because splits
        // can make the list longer than before.
        program.m_currentLineComment = -1;
    } else if (changed > 0 && int64_t(networksBefore) - int64_t(program.m_networks.size()) == changed) {
        // A current index past the end moves to the last network. Otherwise the network now
        // standing at that index becomes current, at its first comment if it has one.
        if (program.m_currentNetwork >= int32_t(program.m_networks.size())) {
            program.m_currentNetwork = int32_t(program.m_networks.size()) - 1;
            program.m_currentLineComment = -1;
        } else if (program.m_currentNetwork >= 0) {
            CFBDNetwork& current = program.m_networks[size_t(program.m_currentNetwork)];
            if (!current.m_lineComments.empty()) {
                program.m_currentLineComment = 0;
                current.m_lineComments[0].m_selected = 1;
            } else {
                current.m_selected = 1;
                program.m_currentLineComment = -1;
            }
        }
    }
    if (changed > 0) {
        // Element indices of the changed networks no longer mean what they did.
        program.m_currentElement = -1;
        // An index still out of range becomes -1 before MarkCurrent, which then marks nothing.
        if (!ValidNetwork(program, program.m_currentNetwork)) program.m_currentNetwork = -1;
        MarkCurrent(program, program.m_currentNetwork, program.m_currentLineComment);
    }
    for (CFBDNetwork& network : program.m_networks)
        network.m_touched = 0;
    return changed > 0;
}

void InsertNetworks(CFBDProgram& program, std::vector<CFBDNetwork> networks) {
    if (networks.empty()) return;
    for (CFBDNetwork& network : networks)
        network.MarkChanged();
    // Without a valid current network the pasted ones go to the end of the program, and the
    // current position stays as it was.
    if (!ValidNetwork(program, program.m_currentNetwork)) {
        for (CFBDNetwork& network : networks)
            program.m_networks.push_back(std::move(network));
        return;
    }
    CFBDNetwork& current = program.m_networks[size_t(program.m_currentNetwork)];
    const int32_t lineComment = program.m_currentLineComment;
    // With the network itself current, all its comments move to the first pasted network, so the
    // paste lands between them and the blocks. With comment 2 current, comments 0 and 1 move and
    // comment 2 becomes comment 0. With comment 0 current nothing moves.
    if (lineComment < 0) {
        MoveLeadingComments(current, current.m_lineComments.size(), networks.front());
    } else if (lineComment >= 1) {
        MoveLeadingComments(current, size_t(lineComment), networks.front());
        current.MarkChanged();
        program.m_currentLineComment = 0;
    }
    // Read before the loop, which moves the networks out of the list.
    const bool lastHoldsNoElement = networks.back().m_elements.empty();
    // Raising the index after each insertion keeps the pasted order and keeps the same network
    // current: with 2 current, two networks land at 2 and 3 and the current one is then 4. The
    // reference 'current' must not be used from here on, as inserting can move the networks in
    // memory.
    for (CFBDNetwork& network : networks) {
        program.m_networks.insert(program.m_networks.begin() + program.m_currentNetwork, std::move(network));
        ++program.m_currentNetwork;
    }
    if (lastHoldsNoElement) {
        // A trailing comment-only network becomes the head of the network that follows it.
        const size_t emptyIndex = size_t(program.m_currentNetwork) - 1;
        // This index is valid because the formerly current network stands right behind the last
        // pasted one. Both references are used only before the erase, which shifts the networks
        // behind it.
        CFBDNetwork& following = program.m_networks[size_t(program.m_currentNetwork)];
        CFBDNetwork& empty = program.m_networks[emptyIndex];
        following.m_lineComments.insert(following.m_lineComments.begin(), empty.m_lineComments.begin(),
                                        empty.m_lineComments.end());
        following.MarkChanged();
        program.m_networks.erase(program.m_networks.begin() + std::ptrdiff_t(emptyIndex));
        // The erase moved the following network down by one, into the place of the empty one.
        program.m_currentNetwork = int32_t(emptyIndex);
    }
}

// Adds 1 where DeleteSelection subtracts 1 for each removed element, so the two must stay paired
// for the use counts to hold.
void CountPastedDevices(CFBDProgram& program, const std::vector<CFBDNetwork>& pasted) {
    for (const CFBDNetwork& network : pasted)
        for (const auto& e : network.m_elements)
            CountElementDevice(program, *e, 1);
}

void FoldCommentNetworks(std::vector<CFBDNetwork>& clip) {
    for (size_t i = 0; i < clip.size();) {
        // The index stays put after an erase, so a run of comment networks is passed on step by
        // step: A joins B, then A and B join C, in their old order. The last network has no next
        // one and is kept as it is.
        if (!clip[i].m_elements.empty() || i + 1 == clip.size()) {
            ++i;
            continue;
        }
        auto& next = clip[i + 1].m_lineComments;
        next.insert(next.begin(), clip[i].m_lineComments.begin(), clip[i].m_lineComments.end());
        clip.erase(clip.begin() + std::ptrdiff_t(i));
    }
    for (CFBDNetwork& network : clip)
        network.MarkChanged();
}

int32_t CanPaste(const CFBDProgram& program, const std::vector<CFBDNetwork>& clip, int32_t& errorCode) {
    errorCode = 0;
    if (clip.empty()) return 0;
    if (program.m_currentNetwork != -1) return 1;
    // Looking at the last network is enough for a folded clipboard, where no other can lack
    // elements. With a current network such a tail is accepted, because InsertNetworks joins it to
    // the network behind.
    if (!clip.back().m_elements.empty()) return 1;
    errorCode = kPasteNeedsCurrentNetworkError;
    return 0;
}

} // namespace qv
