/*
 * Turns mouse events and menu commands into changes of the main frame's node list, keeping only
 * the press and band state and the path of the last clipboard file. A press fixes the point from
 * which later moves span the band, and the release ends both. Cut is a Copy followed by the
 * deletion, so it depends on the result of the write. Paste and AddNode settle a node's position,
 * id and PDOs before inserting it, and a paste inserts one node at a time because the search for
 * the next free position and id reads that same list.
 */
#include "canopen/NetworkViewController.h"

#include "canopen/NetworkClipboardFile.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/PdoRules.h"
#include "canopen/UncarriedPdoEntries.h"
#include "document/MessageText.h"
#include "platform/Paths.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

std::string UpperCased(std::string text) {
    // The parameter is unsigned because toupper is undefined for the negative values a plain char
    // may hold above 7Fh.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

const EdsCatalogueEntry* CatalogueEntryOf(const std::vector<EdsCatalogueEntry>& catalogue,
                                          const std::string& programDir, const EdsDevice& eds) {
    // The file name is the four identity texts run together without separators; upper-casing both
    // paths lets entries match whatever their letter case.
    const std::string wanted = UpperCased(JoinPath(
        programDir, "EDS/" + eds.vendorId + eds.deviceType + eds.productCode + eds.revisionNumber + ".eds"));
    for (const EdsCatalogueEntry& entry : catalogue)
        if (UpperCased(entry.edsPath) == wanted) return &entry;
    return nullptr;
}

// Tells which objects were left out of the nodes' PDOs, one paragraph a
// node, in one message.
void ShowUncarriedEntries(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) {
        // A node with nothing to report adds no blank paragraph, and when none reports anything no
        // box appears.
        if (message.empty()) continue;
        if (!text.empty()) text += "\n\n";
        text += message;
    }
    if (!text.empty()) Ui().MessageBox(text, {}, MsgBox::IconWarning);
}

} // namespace

void NetworkViewController::Layout(int32_t clientWidth, const NodeLayoutSizes& sizes) {
    LayoutNodes(Nodes(), clientWidth, sizes);
}

void NetworkViewController::OnLButtonDown(Point point, bool control) {
    m_buttonDown = true;
    std::vector<CNetworkNode>& nodes = Nodes();
    if (!control) ClearSelection(nodes);
    const int32_t hit = HitNode(nodes, point);
    if (hit >= 0) {
        CNetworkNode& node = nodes[size_t(hit)];
        // Without Ctrl the result is 1 whatever the flag was; with Ctrl a selected node gives 0
        // and an unselected one 1.
        node.selected = control && node.selected ? 0 : 1;
    }
    m_bandStart = point;
}

void NetworkViewController::OnMouseMove(Point point, bool leftButtonOnly) {
    if (!m_buttonDown || !leftButtonOnly) {
        // The press and its start point are kept, so a later move with the left button alone takes
        // the band up again from there.
        m_bandActive = false;
        return;
    }
    m_bandActive = true;
    m_bandEnd = point;
    // Each move sets the flags anew, so a node the shrinking band no longer touches is deselected,
    // even one picked earlier with Ctrl.
    for (CNetworkNode& node : Nodes())
        node.selected = IntersectsRect(node, m_bandStart, m_bandEnd) ? 1 : 0;
}

void NetworkViewController::OnLButtonUp() {
    m_buttonDown = false;
    m_bandActive = false;
}

std::optional<SelectionBand> NetworkViewController::Band() const {
    if (!m_bandActive) return std::nullopt;
    return SelectionBand{m_bandStart, m_bandEnd};
}

NetworkMenuStates NetworkViewController::OnRButtonDown(Point point) {
    std::vector<CNetworkNode>& nodes = Nodes();
    NetworkMenuStates states;
    const int32_t hit = HitNode(nodes, point);
    if (hit >= 0) {
        if (!nodes[size_t(hit)].selected) {
            ClearSelection(nodes);
            nodes[size_t(hit)].selected = 1;
        }
    } else {
        // Over empty ground paste and refresh stay enabled, as neither needs a selected node.
        ClearSelection(nodes);
        states.deleteEnabled = states.cutEnabled = states.copyEnabled = false;
        states.parameterEditEnabled = states.propertiesEnabled = false;
    }
    // Tests the selection, not the node hit: a right click on a slave selected together with the
    // master greys these items too. Only properties keeps its state here.
    if (!nodes.empty() && nodes[0].selected) {
        states.deleteEnabled = states.cutEnabled = states.copyEnabled = states.pasteEnabled = false;
        states.parameterEditEnabled = states.refreshEnabled = false;
    }
    return states;
}

bool NetworkViewController::OnDelete() {
    return DeleteSelection(Nodes());
}

void NetworkViewController::OnRefresh() {
    SortNodes(Nodes());
}

bool NetworkViewController::Copy(const std::string& path,
                                 const std::function<void(const std::string&)>& recycle) {
    // These point into the list itself and hold only while it is unchanged; Cut deletes after the
    // write has returned.
    std::vector<const CNetworkNode*> selected;
    const std::vector<CNetworkNode>& nodes = Nodes();
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].selected) selected.push_back(&nodes[i]);
    const std::string previous = m_clipboardPath;
    const bool written = WriteNetworkClipboardFile(path, selected, [&] {
        // A first copy has no earlier file, and calling an empty std::function would throw.
        if (!previous.empty() && recycle) recycle(previous);
    });
    m_clipboardPath = path;
    return written;
}

bool NetworkViewController::Cut(const std::string& path,
                                const std::function<void(const std::string&)>& recycle) {
    if (!Copy(path, recycle)) return false;
    return DeleteSelection(Nodes());
}

bool NetworkViewController::Paste(const std::string& path, const std::vector<EdsCatalogueEntry>& catalogue,
                                  const std::string& programDir) {
    m_clipboardPath = path;
    std::vector<CNetworkNode> pasted;
    std::string error;
    const ClipboardReadResult read =
        ReadNetworkClipboardFile(path, pasted, &error, textCodePage ? textCodePage() : SystemCodePage());
    if (read == ClipboardReadResult::Missing) return false;
    if (read == ClipboardReadResult::Damaged) {
        ShowMessage(kDamagedClipboardText);
        return false;
    }
    std::vector<CNetworkNode>& nodes = Nodes();
    // Checked for the whole file before the first insertion, so a paste is never partial: 3 nodes
    // against 2 free ids insert none.
    if (int32_t(pasted.size()) > FreeNodeIdCount(nodes)) {
        ShowMessage(kNetworkFullText);
        return false;
    }
    std::vector<std::string> leftOut;
    for (CNetworkNode& node : pasted) {
        // A node whose identity is not in the catalogue is still pasted, with the EDS file and
        // picture it was read with.
        if (const EdsCatalogueEntry* entry = CatalogueEntryOf(catalogue, programDir, node.eds))
            node.SetEdsFile(entry->edsPath, entry->picturePath);
        node.SetPosition(FirstFreePosition(nodes));
        node.nodeId = FirstFreeNodeId(nodes);
        // Must follow the assignment of the new id, which it takes as its argument.
        RenumberCobIds(node.eds.nodePdos, node.nodeId);
        leftOut.push_back(LeaveOutUncarriedEntries(node));
        // The stored PLC addresses came with the copied node, whose original may still occupy
        // those words.
        UnmapNode(node);
        InsertAtPosition(nodes, std::move(node));
    }
    ShowUncarriedEntries(leftOut);
    return !pasted.empty();
}

bool NetworkViewController::AddNode(CNetworkNode node) {
    std::vector<CNetworkNode>& nodes = Nodes();
    const int32_t id = FirstFreeNodeId(nodes);
    // Refused before the node is changed or inserted.
    if (id == 0) {
        ShowMessage(kNetworkFullText);
        return false;
    }
    node.SetKind(1);
    node.SetPosition(FirstFreePosition(nodes));
    node.nodeId = id;
    // The PDOs depend on the new id and must be in the node before the next step looks for entries
    // they cannot carry.
    for (NodePdo& pdo : PdosOfNewNode(node.eds.pdoObjects, id))
        node.eds.nodePdos.push_back(std::move(pdo));
    const std::string leftOut = LeaveOutUncarriedEntries(node);
    InsertAtPosition(nodes, std::move(node));
    ShowUncarriedEntries({leftOut});
    return true;
}

} // namespace qv
