// The network clipboard file "~vexornetworkcopy", read and pasted into a
// network: what the reader takes holds mapped objects of at most 64 bits and
// layout positions on the network, is written and read back with the same
// bytes, and pastes into a network that the view lays out, the PDO
// placement labels and the download plans.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "canopen/CanDownload.h"
#include "canopen/NetworkClipboardFile.h"
#include "canopen/NetworkLayout.h"
#include "canopen/NetworkViewController.h"
#include "canopen/PdoPlacement.h"
#include "document/NodeRecordChecks.h"

#include <algorithm>
#include <cstdlib>

namespace qv::fuzz {

namespace {

std::string ClipboardBytesOf(const std::vector<CNetworkNode>& nodes) {
    std::vector<const CNetworkNode*> pointers;
    for (const CNetworkNode& node : nodes)
        pointers.push_back(&node);
    return NetworkClipboardBytes(pointers);
}

} // namespace

int FuzzNetworkClipboard(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    std::vector<CNetworkNode> nodes;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (ParseNetworkClipboard(bytes, nodes) != ClipboardReadResult::Read) return 0;
    const int32_t lastPosition = std::max(kMaxLayoutPosition, int32_t(nodes.size()));
    for (const CNetworkNode& node : nodes)
        if (!MappedSizeFault(node).empty() || node.layoutPosition < 0 || node.layoutPosition > lastPosition)
            std::abort();

    // Written and read again, the file keeps its bytes.
    const std::string written = ClipboardBytesOf(nodes);
    std::vector<CNetworkNode> again;
    if (ParseNetworkClipboard(written, again) != ClipboardReadResult::Read ||
        ClipboardBytesOf(again) != written)
        std::abort();

    // Pasted into a network of the master alone.
    const std::string path = WriteFuzzFile(kNetworkClipboardFileName, data, size);
    std::vector<CNetworkNode> network{MakeMasterNode()};
    NetworkViewController view(network);
    view.Paste(path, {}, "/nowhere");
    view.Layout(700, NodeLayoutSizes{});
    if (BusLine(network, 700).size() > size_t(2 * (kMaxLayoutPosition + 1))) std::abort();
    PdoPlacement placement(network);
    for (size_t i = placement.Available().size(); i > 0; --i)
        placement.Place(i - 1, false);
    placement.Apply(network);
    PlanCanDownload(1, network);
    return 0;
}

} // namespace qv::fuzz
