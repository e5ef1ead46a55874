#pragma once
// The dialogs the network view opens, reached through one interface that the
// dialogs' module fills at start-up (SetNetworkDialogs), so that the view
// does not depend on them. Every dialog works on copies: it gets what it
// edits by value or const reference and hands the result back only on OK;
// the view writes it into the node list.
#include "canopen/NodeSettings.h"
#include "document/EdsCatalogueEntry.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace qv {
class CDeviceCommentStore;
}

namespace qv {

class NetworkDialogs {
public:
    virtual ~NetworkDialogs() = default;

    // The master's settings (element 0 of nodes); true on OK with the
    // settings to write back.
    virtual bool EditMaster(QWidget* parent, const std::vector<CNetworkNode>& nodes,
                            MasterSettings& settings) = 0;
    // The configuration of the slave at index; the node's description is
    // nodes[index].eds. True on OK with the configuration to write back.
    virtual bool EditNode(QWidget* parent, const std::vector<CNetworkNode>& nodes, size_t index,
                          NodeConfiguration& configuration) = 0;
    // The placement of the slaves' PDO data on PLC words (a double click on
    // the master); true when the node list was changed, with the labels of
    // the placed bytes written into the W notes.
    virtual bool MapPdos(QWidget* parent, std::vector<CNetworkNode>& nodes, CDeviceCommentStore& notes) {
        (void)parent;
        (void)nodes;
        (void)notes;
        return false;
    }
    // The working object list of the slave at index (its parameters, edited
    // by SDO through the controller); true when it was replaced.
    virtual bool EditParameters(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index) {
        (void)parent;
        (void)nodes;
        (void)index;
        return false;
    }
    // Replaces the device of the slave at index by one of the catalogue;
    // true when the node changed.
    virtual bool ModifyDevice(QWidget* parent, std::vector<CNetworkNode>& nodes, size_t index,
                              const std::vector<EdsCatalogueEntry>& catalogue) {
        (void)parent;
        (void)nodes;
        (void)index;
        (void)catalogue;
        return false;
    }
};

// The dialogs installed; null until the dialogs' module installs them (the
// view then opens nothing).
NetworkDialogs* GetNetworkDialogs();
void SetNetworkDialogs(NetworkDialogs* dialogs);

// Sends the view's previous clipboard file to the user's trash before a new
// one replaces it; installed by the shell, which owns the desktop trash.
// Without one the old file is simply replaced.
using RecycleFile = std::function<void(const std::string& path)>;
const RecycleFile& GetNetworkRecycler();
void SetNetworkRecycler(RecycleFile recycle);

} // namespace qv
