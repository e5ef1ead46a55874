// The stored form of a network: the network record (compiled flag, body,
// compiled statements) and the body (line comments, element records, links).
#include "core/element/CElement.h"
#include "core/element/ElementTypeFactory.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/file/ElementRecordIO.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <utility>

namespace qv {
namespace {

constexpr int32_t kFirstVersionWithLineComments = 48;
constexpr int32_t kFirstVersionWithRoleFlags = 49;
constexpr int32_t kFirstVersionWithStatements = 50;
constexpr int32_t kMaxCount = 0x7FFFFFFF;
// Kind, step count, text length and extra value: a statement with an empty text.
constexpr int64_t kMinStatementRecordBytes = 16;
// The smallest line comment record (its length), element record (its type
// code) and link record (three ints).
constexpr int64_t kMinLineCommentRecordBytes = 4;
constexpr int64_t kMinElementRecordBytes = 4;
constexpr int64_t kMinLinkRecordBytes = 12;
// The most records of one kind a network makes room for before reading
// them; a network with more grows as it reads.
constexpr int64_t kMostReservedRecords = 1024;

// True when following outputs from some element comes back to it.
bool HasLoop(const std::vector<std::unique_ptr<CElement>>& elements) {
    // 0 unvisited, 1 on the current path, 2 done; iterative so that long
    // chains cannot exhaust the stack. The elements' indices are found by
    // binary search in one sorted table. A program's networks are read by
    // the thousand: the tables of a network of up to a few dozen elements
    // live on the stack, and a larger one takes the heap.
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource scratch(room.data(), room.size());
    std::pmr::vector<int> state(elements.size(), 0, &scratch);
    std::pmr::vector<std::pair<const CElement*, size_t>> index(&scratch);
    index.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i)
        index.emplace_back(elements[i].get(), i);
    std::sort(index.begin(), index.end());
    auto indexOf = [&](const CElement* e) {
        auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(e, size_t(0)));
        return it != index.end() && it->first == e ? it->second : elements.size();
    };
    std::pmr::vector<std::pair<size_t, size_t>> stack(&scratch);
    stack.reserve(elements.size());
    for (size_t root = 0; root < elements.size(); ++root) {
        if (state[root]) continue;
        stack.assign(1, {root, 0});
        state[root] = 1;
        while (!stack.empty()) {
            auto& [node, next] = stack.back();
            if (next < elements[node]->m_outputs.size()) {
                size_t child = indexOf(elements[node]->m_outputs[next++]);
                if (child == elements.size()) continue;
                if (state[child] == 1) return true;
                if (state[child] == 0) {
                    state[child] = 1;
                    stack.push_back({child, 0});
                }
            } else {
                state[node] = 2;
                stack.pop_back();
            }
        }
    }
    return false;
}

} // namespace

void CFBDNetwork::WriteBody(ElementRecordWriter& writer) {
    writer.WriteInt32(int32_t(m_lineComments.size()));
    for (const CLineComment& comment : m_lineComments)
        writer.WritePlainText(comment.GetText(), kMaxLineCommentLength);
    writer.WriteInt32(int32_t(m_elements.size()));
    for (size_t i = 0; i < m_elements.size(); ++i) {
        CElement* e = m_elements[i].get();
        e->m_index = int32_t(i);
        e->Save(writer);
        e->SaveRoleFlags(writer);
    }
    writer.WriteInt32(int32_t(m_links.size()));
    for (const CFBDLink& link : m_links)
        link.Write(writer);
}

bool CFBDNetwork::ReadBody(ElementRecordReader& reader) {
    const int32_t version = reader.FormatVersion();
    std::vector<CLineComment> comments;
    if (version >= kFirstVersionWithLineComments) {
        int32_t count = 0;
        if (!reader.ReadInt32InRange(count, 0, kMaxCount, "line comment count")) return false;
        comments.reserve(reader.ReservableCount(count, kMinLineCommentRecordBytes, kMostReservedRecords));
        for (int32_t i = 0; i < count; ++i) {
            std::string text;
            if (!reader.ReadPlainText(text, kMaxLineCommentLength, "line comment length")) return false;
            CLineComment comment;
            comment.SetText(text);
            comments.push_back(std::move(comment));
        }
    }

    // The elements read so far are owned here until the whole body is read.
    std::vector<std::unique_ptr<CElement>> elements;
    int32_t count = 0;
    if (!reader.ReadInt32InRange(count, 0, kMaxCount, "element count")) return false;
    elements.reserve(reader.ReservableCount(count, kMinElementRecordBytes, kMostReservedRecords));
    for (int32_t i = 0; i < count; ++i) {
        int32_t type = 0;
        if (!reader.ReadInt32(type)) return false;
        std::unique_ptr<CElement> e = CreateInstalledElementOfType(type);
        if (!e) {
            // Records carry no length: nothing after an unknown type can be read.
            reader.Fail("element type " + std::to_string(type) + " has no element class");
            return false;
        }
        e->m_typeCode = type;
        if (!e->Load(reader)) return false;
        if (version >= kFirstVersionWithRoleFlags && !e->LoadRoleFlags(reader)) return false;
        elements.push_back(std::move(e));
    }

    std::vector<CFBDLink> links;
    if (!reader.ReadInt32InRange(count, 0, kMaxCount, "link count")) return false;
    links.reserve(reader.ReservableCount(count, kMinLinkRecordBytes, kMostReservedRecords));
    for (int32_t i = 0; i < count; ++i) {
        CFBDLink link;
        if (!link.Read(reader)) return false;
        const int32_t n = int32_t(elements.size());
        if (link.m_storedInput < 0 || link.m_storedInput >= n || link.m_storedOutput < 0 ||
            link.m_storedOutput >= n) {
            reader.Fail("a link names an element outside its network");
            return false;
        }
        CElement* in = elements[size_t(link.m_storedInput)].get();
        CElement* out = elements[size_t(link.m_storedOutput)].get();
        if (link.m_pin < 0 || size_t(link.m_pin) > in->m_pinInputs.size()) {
            reader.Fail("a link ends at a pin its element does not have");
            return false;
        }
        // An input pin takes one link, as the editor links them: a second
        // one would replace the first's feeder while its source kept the
        // block among its outputs.
        CElement*& feeder = link.m_pin == 0 ? in->m_input : in->m_pinInputs[size_t(link.m_pin - 1)];
        if (feeder) {
            reader.Fail("two links end at one input pin");
            return false;
        }
        link.SetInputElement(in);
        link.SetOutputElement(out);
        feeder = out;
        out->m_outputs.push_back(in);
        links.push_back(std::move(link));
    }

    if (HasLoop(elements)) {
        reader.Fail("the links of a network form a loop");
        return false;
    }

    m_lineComments = std::move(comments);
    m_elements = std::move(elements);
    m_links = std::move(links);
    return true;
}

void CFBDNetwork::Write(ElementRecordWriter& writer) {
    writer.WriteInt32(m_compiled);
    WriteBody(writer);
    // Statements are stored only for a compiled network. One that is not
    // writes back the count its record was read with (0 for one never read),
    // so that a block read and written again keeps its bytes.
    writer.WriteInt32(m_compiled ? int32_t(m_statements.size()) : m_storedStatementCount);
    if (!m_compiled) return;
    for (const TextEntry& step : m_statements) {
        writer.WriteInt32(step.kind);
        writer.WriteInt32(step.stepCount);
        writer.WriteText(step.text);
        writer.WriteInt32(step.extra);
    }
}

bool CFBDNetwork::Read(ElementRecordReader& reader) {
    const int32_t version = reader.FormatVersion();
    int32_t compiled = 0;
    if (version >= kFirstVersionWithStatements && !reader.ReadInt32(compiled)) return false;
    CFBDNetwork body;
    if (!body.ReadBody(reader)) return false;
    std::vector<TextEntry> statements;
    int32_t count = 0;
    if (version >= kFirstVersionWithStatements) {
        if (!reader.ReadInt32InRange(count, 0, kMaxCount, "statement count")) return false;
        // Only a compiled network's statements follow its count. A network that
        // is not compiled keeps the count of its stale statement list but no
        // records, as older writers stored it, so its count is passed over.
        if (compiled && count > reader.BytesLeft() / kMinStatementRecordBytes) {
            reader.Fail("statement count larger than the bytes left in the block");
            return false;
        }
        if (compiled) {
            statements.reserve(reader.ReservableCount(count, kMinStatementRecordBytes, kMostReservedRecords));
            for (int32_t i = 0; i < count; ++i) {
                TextEntry step;
                reader.ReadInt32(step.kind);
                reader.ReadInt32(step.stepCount);
                reader.ReadText(step.text);
                reader.ReadInt32(step.extra);
                if (!reader.Ok()) return false;
                statements.push_back(std::move(step));
            }
        }
    }
    m_savedRecord.reset();
    m_compiled = compiled;
    m_lineComments = std::move(body.m_lineComments);
    m_elements = std::move(body.m_elements);
    m_links = std::move(body.m_links);
    m_statements = std::move(statements);
    m_storedStatementCount = compiled ? 0 : count;
    return true;
}

} // namespace qv
