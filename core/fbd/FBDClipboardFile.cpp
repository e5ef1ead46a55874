// The FBD clipboard file: written whole beside its place and renamed over
// it; read only when every count fits the file and every record reads.
#include "core/fbd/FBDClipboardFile.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "platform/File.h"
#include "platform/Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace qv {
namespace {

// The network body of a clipboard record, as CFBDNetwork::WriteBody writes
// one: the records point at elements they do not own, whose comments are
// written as fileText gives them and then given back.
void WriteClipBody(ElementRecordWriter& writer, const CFBDClipNetwork& clip,
                   const FBDClipboardText& fileText) {
    const auto asWritten = [&fileText](const std::string& text) { return fileText ? fileText(text) : text; };
    writer.WriteInt32(int32_t(clip.m_lineComments.size()));
    for (const CLineComment& comment : clip.m_lineComments)
        writer.WritePlainText(asWritten(comment.GetText()), kMaxLineCommentLength);
    writer.WriteInt32(int32_t(clip.m_elements.size()));
    for (size_t i = 0; i < clip.m_elements.size(); ++i) {
        CElement* e = clip.m_elements[i];
        // Elements are numbered by their place in this clip, from 0 without gaps. The number stays
        // on the element afterwards; only the comment is put back.
        e->m_index = int32_t(i);
        const std::string comment = e->GetComment();
        // Save takes no text of its own, so the element carries the converted comment only while
        // Save runs. The elements are still the program's, hence the saved copy.
        e->SetComment(asWritten(comment));
        e->Save(writer);
        e->SetComment(comment);
        e->SaveRoleFlags(writer);
    }
    writer.WriteInt32(int32_t(clip.m_links.size()));
    for (const CFBDLink& link : clip.m_links)
        link.Write(writer);
}

} // namespace

std::string FBDClipboardPath() {
    const std::string folder = PrivateTempFolder();
    // An empty folder gives an empty path, not a bare file name, and both the writer and the path
    // reader refuse an empty path.
    return folder.empty() ? std::string() : JoinPath(folder, kFbdClipboardFileName);
}

bool WriteFBDClipboardFile(const std::string& path, const std::vector<CFBDClipNetwork>& clip,
                           const FBDClipboardText& fileText, const std::function<std::string()>& after) {
    if (path.empty()) return false;
    // Beside the target, so that the rename stays within one folder and replaces the old file in
    // one step.
    const std::string temporary = path + ".new";
    {
        CScrambledFile file;
        if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite)) return false;
        ElementRecordWriter writer(file);
        writer.WriteInt32(int32_t(clip.size()));
        for (const CFBDClipNetwork& network : clip)
            WriteClipBody(writer, network, fileText);
        if (after) {
            const std::string trailer = after();
            file.Write(trailer.data(), uint32_t(trailer.size()));
        }
        // Flush is tried only when nothing failed before it, and the file is closed before it is
        // either removed or renamed.
        const bool written = writer.Ok() && !file.HasWriteError() && file.Flush();
        file.Close();
        if (!written) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadFBDClipboardFile(const std::string& path, std::vector<CFBDNetwork>& networks, std::string* error) {
    networks.clear();
    std::string bytes;
    if (path.empty() || !ReadWholeFile(path, bytes, error)) {
        if (error && error->empty()) *error = "no clipboard file";
        return false;
    }
    // No converter is passed, so the comments stay as the file holds them. A file written with an
    // 'after' trailer fails here, since no bytes may follow the last network; its reader must cut
    // the trailer off and call ReadFBDClipboardBytes.
    return ReadFBDClipboardBytes(bytes, networks, {}, error);
}

bool ReadFBDClipboardBytes(std::string_view bytes, std::vector<CFBDNetwork>& networks,
                           const FBDClipboardText& text, std::string* error) {
    networks.clear();
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    // Each of these three refers to the one before it, so the order of declaration matters. The
    // format version is left at the current one, so masked texts are unmasked.
    CMemFile memory{std::string(bytes)};
    CScrambledFile file(memory);
    ElementRecordReader reader(file);
    int32_t count = 0;
    if (!reader.ReadInt32InRange(count, 0, 0x7FFFFFFF, "network count")) return fail(reader.Error());
    // With 24 bytes left after the count, at most 24 / 12 = 2 networks can follow, so a count of 3
    // is refused before the loop starts.
    if (count > reader.BytesLeft() / kMinNetworkBodyBytes)
        return fail("network count larger than the clipboard file can hold");

    // Elements are owned here until the whole file has been read; the
    // clipboard list of a scratch program regroups them.
    CFBDProgram scratch;
    std::unordered_map<CElement*, std::unique_ptr<CElement>> owned;
    for (int32_t n = 0; n < count; ++n) {
        CFBDNetwork body;
        if (!body.ReadBody(reader)) return fail(reader.Error());
        CFBDClipNetwork clip;
        clip.m_lineComments = body.m_lineComments;
        if (text) {
            // SetText also recomputes the height, which must follow the converted text rather than
            // the stored bytes.
            for (CLineComment& comment : clip.m_lineComments)
                comment.SetText(text(comment.GetText()));
            for (auto& e : body.m_elements)
                if (!e->GetComment().empty()) e->SetComment(text(e->GetComment()));
        }
        for (auto& e : body.m_elements) {
            clip.m_elements.push_back(e.get());
            // std::move is only a cast here, so e.get() still gives the raw key whichever argument
            // is evaluated first. The clip keeps the plain pointer and the map the ownership, so a
            // later refusal frees the elements.
            owned.emplace(e.get(), std::move(e));
        }
        const size_t index = scratch.m_clipNetworks.size();
        scratch.m_clipNetworks.push_back(std::move(clip));
        scratch.PruneClipNetwork(index);
        scratch.SplitClipNetwork(index);
        // Runs to the end of the list and not just to index, to cover networks added by the split.
        // With two networks already there, index is 2 and a split into three rebuilds 2, 3 and 4.
        for (size_t k = index; k < scratch.m_clipNetworks.size(); ++k)
            scratch.RebuildClipLinks(k);
    }
    if (reader.BytesLeft() != 0) return fail("bytes left after the last clipboard network");

    for (CFBDClipNetwork& clip : scratch.m_clipNetworks) {
        CFBDNetwork network;
        network.m_lineComments = std::move(clip.m_lineComments);
        // An element may stand in one clip only, as its owner is moved out of the map here. Those
        // pruned from the lists stay in the map and are freed on return.
        for (CElement* e : clip.m_elements)
            network.m_elements.push_back(std::move(owned.at(e)));
        network.m_links = std::move(clip.m_links);
        network.m_compiled = 0;
        networks.push_back(std::move(network));
    }
    // These lists still point at elements that now belong to the caller's networks, so they are
    // emptied before the scratch program is destroyed.
    scratch.m_clipNetworks.clear();
    return true;
}

} // namespace qv
