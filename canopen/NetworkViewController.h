#pragma once
// The network view's rules without a window: selection by click, Ctrl+click
// and band, the context menu's states, deleting and sorting the slaves,
// copy, cut and paste through the clipboard file, and adding a device of
// the catalogue. The view owns no nodes: it works on the main frame's list,
// whose element 0 is the master.
#include "canopen/NetworkPainter.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The context menu items the right click greys.
struct NetworkMenuStates {
    bool deleteEnabled = true;
    bool cutEnabled = true;
    bool copyEnabled = true;
    bool pasteEnabled = true;
    bool refreshEnabled = true;
    bool parameterEditEnabled = true;
    bool propertiesEnabled = true;

    bool operator==(const NetworkMenuStates&) const = default;
};

class NetworkViewController {
public:
    explicit NetworkViewController(std::vector<CNetworkNode>& nodes) : m_nodes(&nodes) {}

    std::vector<CNetworkNode>& Nodes() { return *m_nodes; }
    const std::vector<CNetworkNode>& Nodes() const { return *m_nodes; }

    // Places every node for a client area of this width.
    void Layout(int32_t clientWidth, const NodeLayoutSizes& sizes);

    // ---- Mouse ------------------------------------------------------------------
    // Without Ctrl the selection is cleared; the first node hit is selected,
    // or with Ctrl toggled. The band starts at the point.
    void OnLButtonDown(Point point, bool control);
    // With the left button alone held since the press the band follows the
    // mouse and selects exactly the nodes it touches; otherwise there is no
    // band.
    void OnMouseMove(Point point, bool leftButtonOnly);
    void OnLButtonUp();
    // Selects the node hit (keeping a selection it is part of) and gives the
    // menu's states.
    NetworkMenuStates OnRButtonDown(Point point);
    std::optional<SelectionBand> Band() const;

    // ---- Commands ---------------------------------------------------------------
    // Deletes the selected slaves; true when one was deleted.
    bool OnDelete();
    // Sorts the slaves by node id and renumbers the positions.
    void OnRefresh();

    // Writes the selected slaves (never the master) to the clipboard file at
    // path; the file this view used before goes to the trash through
    // recycle once the new one is written. False when it was not written.
    bool Copy(const std::string& path, const std::function<void(const std::string&)>& recycle);
    // Copy, then the selected slaves are deleted; they stay when the file
    // was not written. True when the list changed.
    bool Cut(const std::string& path, const std::function<void(const std::string&)>& recycle);

    // Pastes the clipboard file: each node linked again to the catalogue
    // entry of its identity, given the first free position and node id,
    // its COB-IDs renumbered, the objects its PDOs cannot carry left out
    // (one message names them) and taken out of the placement on PLC words.
    // A damaged file, or more nodes than free node ids, inserts nothing and
    // shows a message. True when nodes were inserted.
    bool Paste(const std::string& path, const std::vector<EdsCatalogueEntry>& catalogue,
               const std::string& programDir);

    // Adds a slave made from a catalogue device: kind 1, first free position
    // and node id, PDOs from the EDS without the objects they cannot carry
    // (a message names them). A network whose ids 1 to 127 are all taken
    // refuses it with a message. True when it was added.
    bool AddNode(CNetworkNode node);

    const std::string& ClipboardPath() const { return m_clipboardPath; }

    // The code page of the project pasted into (its textCodePage), in which
    // a clipboard file of an older build, which carries no table of its
    // texts, holds them; without one, the system code page.
    std::function<CodePage()> textCodePage;

private:
    std::vector<CNetworkNode>* m_nodes;
    bool m_buttonDown = false;
    bool m_bandActive = false;
    Point m_bandStart;
    Point m_bandEnd;
    std::string m_clipboardPath;
};

// Message shown when a node is added or pasted into a network whose node
// ids 1 to 127 are all taken.
inline constexpr int32_t kNetworkFullText = 69006;
// Message shown when the clipboard file is damaged.
inline constexpr int32_t kDamagedClipboardText = 69007;

} // namespace qv
