#include "canopen/NetworkClipboardFile.h"

#include "core/file/FileFormatVersion.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/NodeRecordChecks.h"
#include "document/NodeRecordIO.h"
#include "document/ProjectFileTrailer.h"
#include "document/ProjectTexts.h"
#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/TextTokens.h"

namespace qv {

namespace {

// The smallest node record: 14 ints, the name, the marker and the automatic
// SDO count, then the description's five texts and six list counts.
constexpr int64_t kMinNodeRecordBytes = 14 * 4 + 4 + 4 + 4 + 5 * 4 + 6 * 4;

// The node records of the file's own bytes, texts as the fields hold them.
bool ReadClipboardRecords(std::string_view bytes, std::vector<CNetworkNode>& read, std::string* error) {
    CMemFile file{std::string(bytes)};
    BinaryReader binary(file);
    NodeRecordReader reader(binary, kCurrentFileFormatVersion);
    reader.LimitTexts(kMaxNodeTextBytes);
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
    if (!ok && error) *error = binary.Error().empty() ? "short clipboard file" : binary.Error();
    return ok;
}

// Every text of the nodes put through 'convert'; false when it refused one.
bool ConvertNodeTexts(std::vector<CNetworkNode>& nodes,
                      const std::function<std::optional<std::string>(std::string_view)>& convert) {
    bool ok = true;
    const DisplayTextConversionScope scope([&](std::string_view text, const TextPlace&) {
        std::optional<std::string> out = convert(text);
        if (!out) ok = false;
        return out ? std::move(*out) : std::string(text);
    });
    for (CNetworkNode& node : nodes)
        PassNodeTexts(node);
    return ok;
}

} // namespace

std::string NetworkClipboardPath() {
    const std::string folder = PrivateTempFolder();
    return folder.empty() ? std::string() : JoinPath(folder, kNetworkClipboardFileName);
}

std::string NetworkClipboardBytes(const std::vector<const CNetworkNode*>& nodes) {
    // The texts go in as tokens, whatever characters they hold, and their
    // table follows the records: a paste into a project of either code page,
    // or in another running program, gets every character back.
    std::vector<CNetworkNode> copies;
    copies.reserve(nodes.size());
    for (const CNetworkNode* node : nodes)
        copies.push_back(*node);
    TextTokenTable table;
    ConvertNodeTexts(copies, [&](std::string_view text) { return table.Written(text); });
    CMemFile file;
    BinaryWriter(file).WriteInt32(int32_t(copies.size()));
    for (const CNetworkNode& node : copies)
        node.Write(file);
    // Texts of ASCII alone need no table: such a file reads the same in
    // every build.
    return table.Empty() ? file.Data() : file.Data() + FramedTrailer(table.Serialized());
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
                                          std::string* error, CodePage textCodePage) {
    nodes.clear();
    const FileTrailer trailer = TrailerOf(bytes);
    std::optional<TextTokenTable> table;
    if (trailer.state == FileTrailer::State::Read) {
        table = TextTokenTable::FromSerialized(trailer.bytes);
        if (!table) {
            if (error) *error = "the table of the clipboard file's texts is damaged";
            return ClipboardReadResult::Damaged;
        }
    }
    // A file of an older build carries no table; one whose trailer is cut
    // or changed reads as no file of either kind.
    const std::string_view own = std::string_view(bytes).substr(0, table ? trailer.from : bytes.size());
    std::vector<CNetworkNode> read;
    if (!ReadClipboardRecords(own, read, error)) return ClipboardReadResult::Damaged;
    // A token's text comes from the table; any other field holds the bytes
    // of the pasting project's code page, as an older build wrote them.
    const bool textsRead = ConvertNodeTexts(read, [&](std::string_view field) -> std::optional<std::string> {
        if (table && TextTokenTable::IsToken(field)) return table->Read(field);
        return DecodeText(field, textCodePage);
    });
    if (!textsRead) {
        if (error) *error = "a text of the clipboard file is missing from its table";
        return ClipboardReadResult::Damaged;
    }
    RenumberStrayPositions(read);
    nodes = std::move(read);
    return ClipboardReadResult::Read;
}

ClipboardReadResult ReadNetworkClipboardFile(const std::string& path, std::vector<CNetworkNode>& nodes,
                                             std::string* error, CodePage textCodePage) {
    nodes.clear();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, error)) return ClipboardReadResult::Missing;
    return ParseNetworkClipboard(bytes, nodes, error, textCodePage);
}

} // namespace qv
