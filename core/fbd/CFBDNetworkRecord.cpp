// The stored form of a network: the network record (compiled flag, body,
// compiled statements) and the body (line comments, element records, links).
#include "core/element/CElement.h"
#include "core/element/ElementTypeFactory.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/file/ElementRecordIO.h"

#include <algorithm>
#include <memory>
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

// True when following outputs from some element comes back to it. The walk
// keeps its marks in the elements' visited field (1 on the current path, 2
// done), which is 0 in every element before and is 0 again after. It is
// iterative, so that long chains cannot exhaust the stack; as an element is
// pushed at most once, its stack never holds more entries than the network
// has elements, and that of a network of up to 64 lives on the machine stack.
bool HasLoop(const std::vector<std::unique_ptr<CElement>>& elements) {
    struct Step {
        CElement* node;
        size_t next; // the next of its outputs to follow
    };
    constexpr size_t kStepsOnMachineStack = 64;
    Step local[kStepsOnMachineStack];
    std::vector<Step> large;
    Step* stack = local;
    if (elements.size() > kStepsOnMachineStack) {
        large.resize(elements.size());
        stack = large.data();
    }
    bool loop = false;
    for (const auto& root : elements) {
        if (loop) break;
        if (root->m_visited) continue;
        root->m_visited = 1;
        size_t depth = 0;
        stack[depth++] = {root.get(), 0};
        while (depth > 0) {
            Step& top = stack[depth - 1];
            if (top.next < top.node->m_outputs.size()) {
                CElement* child = top.node->m_outputs[top.next++];
                if (child->m_visited == 1) {
                    loop = true;
                    break;
                }
                if (child->m_visited == 0) {
                    child->m_visited = 1;
                    stack[depth++] = {child, 0};
                }
            } else {
                top.node->m_visited = 2;
                --depth;
            }
        }
    }
    for (const auto& e : elements)
        e->m_visited = 0;
    return loop;
}

// The parts of a network body while it is read: the network takes them over
// only once the whole body is read.
struct NetworkBody {
    std::vector<CLineComment> lineComments;
    std::vector<std::unique_ptr<CElement>> elements;
    std::vector<CFBDLink> links;
};

bool ReadNetworkBody(ElementRecordReader& reader, NetworkBody& body) {
    const int32_t version = reader.FormatVersion();
    int32_t count = 0;
    if (version >= kFirstVersionWithLineComments) {
        if (!reader.ReadInt32InRange(count, 0, kMaxCount, "line comment count")) return false;
        body.lineComments.reserve(
            reader.ReservableCount(count, kMinLineCommentRecordBytes, kMostReservedRecords));
        std::string text;
        for (int32_t i = 0; i < count; ++i) {
            if (!reader.ReadPlainText(text, kMaxLineCommentLength, "line comment length")) return false;
            body.lineComments.emplace_back().SetText(text);
        }
    }

    std::vector<std::unique_ptr<CElement>>& elements = body.elements;
    if (!reader.ReadInt32InRange(count, 0, kMaxCount, "element count")) return false;
    elements.reserve(reader.ReservableCount(count, kMinElementRecordBytes, kMostReservedRecords));
    const bool roleFlags = version >= kFirstVersionWithRoleFlags;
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
        if (roleFlags && !e->LoadRoleFlags(reader)) return false;
        elements.push_back(std::move(e));
    }

    if (!reader.ReadInt32InRange(count, 0, kMaxCount, "link count")) return false;
    body.links.reserve(reader.ReservableCount(count, kMinLinkRecordBytes, kMostReservedRecords));
    const int32_t n = int32_t(elements.size());
    for (int32_t i = 0; i < count; ++i) {
        CFBDLink& link = body.links.emplace_back();
        if (!link.Read(reader)) return false;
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
    }

    if (HasLoop(elements)) {
        reader.Fail("the links of a network form a loop");
        return false;
    }
    return true;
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
    NetworkBody body;
    if (!ReadNetworkBody(reader, body)) return false;
    m_lineComments = std::move(body.lineComments);
    m_elements = std::move(body.elements);
    m_links = std::move(body.links);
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
    NetworkBody body;
    if (!ReadNetworkBody(reader, body)) return false;
    std::vector<TextEntry> statements;
    int32_t count = 0;
    if (version >= kFirstVersionWithStatements) {
        if (!reader.ReadInt32InRange(count, 0, kMaxCount, "statement count")) return false;
        // Only a compiled network's statements follow its count. A network that
        // is not compiled keeps the count of its stale statement list but no
        // records, as older writers stored it, so its count is passed over.
        if (compiled && count > 0) {
            if (count > reader.BytesLeft() / kMinStatementRecordBytes) {
                reader.Fail("statement count larger than the bytes left in the block");
                return false;
            }
            statements.reserve(size_t(std::min<int64_t>(count, kMostReservedRecords)));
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
    m_lineComments = std::move(body.lineComments);
    m_elements = std::move(body.elements);
    m_links = std::move(body.links);
    m_statements = std::move(statements);
    m_storedStatementCount = compiled ? 0 : count;
    return true;
}

} // namespace qv
