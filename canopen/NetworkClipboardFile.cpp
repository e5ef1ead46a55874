#include "canopen/NetworkClipboardFile.h"

#include "core/file/FileFormatVersion.h"
#include "document/NodeRecordChecks.h"
#include "document/NodeRecordIO.h"
#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/Paths.h"

namespace qv {

namespace {

// The smallest node record: 14 ints, the name, the marker and the automatic
// SDO count, then the description's five texts and six list counts.
constexpr int64_t kMinNodeRecordBytes = 14 * 4 + 4 + 4 + 4 + 5 * 4 + 6 * 4;

} // namespace

std::string NetworkClipboardPath() {
    const std::string folder = PrivateTempFolder();
    return folder.empty() ? std::string() : JoinPath(folder, kNetworkClipboardFileName);
}

std::string NetworkClipboardBytes(const std::vector<const CNetworkNode*>& nodes) {
    CMemFile file;
    BinaryWriter(file).WriteInt32(int32_t(nodes.size()));
    for (const CNetworkNode* node : nodes)
        node->Write(file);
    return file.Data();
}

bool WriteNetworkClipboardFile(const std::string& path, const std::vector<const CNetworkNode*>& nodes,
                               const std::function<void()>& beforeReplace) {
    if (path.empty()) return false;
    const std::string bytes = NetworkClipboardBytes(nodes);
    FileReplacement replacement(path);
    {
        CFile file;
        if (!replacement.Open(file)) return false;
        if (!file.Write(bytes.data(), uint32_t(bytes.size())) || !file.Flush()) return false;
    }
    if (beforeReplace) beforeReplace();
    return replacement.Commit();
}

ClipboardReadResult ParseNetworkClipboard(const std::string& bytes, std::vector<CNetworkNode>& nodes,
                                          std::string* error) {
    nodes.clear();
    CMemFile file(bytes);
    BinaryReader binary(file);
    NodeRecordReader reader(binary, kCurrentFileFormatVersion);
    reader.LimitTexts(kMaxNodeTextBytes);
    std::vector<CNetworkNode> read;
    int32_t count = 0;
    bool ok = binary.ReadInt32(count);
    if (ok && (count < 0 || int64_t(count) * kMinNodeRecordBytes > file.GetLength() - file.GetPosition())) {
        binary.Fail("node count " + std::to_string(count) + " does not fit the clipboard file");
        ok = false;
    }
    for (int32_t i = 0; ok && i < count; ++i) {
        CNetworkNode node(0, {}, {});
        ok = node.Read(reader);
        if (ok) read.push_back(std::move(node));
    }
    if (ok && file.GetPosition() != file.GetLength()) {
        binary.Fail("bytes left after the last node record");
        ok = false;
    }
    if (!ok) {
        if (error) *error = binary.Error().empty() ? "short clipboard file" : binary.Error();
        return ClipboardReadResult::Damaged;
    }
    RenumberStrayPositions(read);
    nodes = std::move(read);
    return ClipboardReadResult::Read;
}

ClipboardReadResult ReadNetworkClipboardFile(const std::string& path, std::vector<CNetworkNode>& nodes,
                                             std::string* error) {
    nodes.clear();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, error)) return ClipboardReadResult::Missing;
    return ParseNetworkClipboard(bytes, nodes, error);
}

} // namespace qv
