/*
 * Compiles, merges, stores and lays out the AND and OR blocks. For emission, FindPinContact traces
 * each connected pin back to the contact it tests, and EmitContactStatements turns that into one
 * AND/OR step or a nested network closed by ANB/ORB, then goes on downstream. MergeLinksFrom folds
 * a neighbouring block into this one and must rewire both the inputs and the output lists, since
 * they mirror each other. The pin count drives the height, the pin positions and the stored
 * record.
 */
#include "instructions/basic/CLogicBlock.h"

#include "core/element/ElementEnvironment.h"
#include "core/file/ElementRecordIO.h"

#include <algorithm>

namespace qv {
namespace {

// Pin counts are stored from file version 55 on.
constexpr int32_t kFirstVersionWithPinCount = 55;

// Changes one entry per call, so a source that feeds several pins needs a call for each link.
void ReplaceFirst(std::vector<CElement*>& list, CElement* from, CElement* to) {
    auto it = std::find(list.begin(), list.end(), from);
    if (it != list.end()) *it = to;
}

void ReplaceAll(std::vector<CElement*>& list, CElement* from, CElement* to) {
    std::replace(list.begin(), list.end(), from, to);
}

} // namespace

// A basic element has no catalogue shape row: its form flags stay 0.
CLogicBlock::CLogicBlock(int32_t typeCode, std::string_view mnemonic) : CElement(mnemonic) {
    m_typeCode = typeCode;
    m_width = 135;
    SetInputPinCount(kMinLogicPins);
}

int32_t CLogicBlock::MatchDevice(const std::string& text, int32_t mode) {
    return mode != 0 && text == m_mnemonic ? 1 : 0;
}

int32_t CLogicBlock::Validate() {
    if (!m_input) {
        LoadErrorText(ElementMessage::InputNotConnected);
        return 0;
    }
    for (CElement* pin : m_pinInputs) {
        if (!pin) {
            LoadErrorText(ElementMessage::InputNotConnected);
            return 0;
        }
    }
    if (m_pinInputs.empty()) {
        LoadErrorText(ElementMessage::NoExtraPinConnected);
        return 0;
    }
    if (m_outputs.empty()) {
        LoadErrorText(ElementMessage::OutputNotConnected);
        return 0;
    }
    return 1;
}

// Walks back until it meets an element coded at or above FirstComparison that is no AND, OR or INV
// block. For a pin fed by an OR block whose main input is contact X0, it returns X0 with nested
// set. Box instructions have lower codes and are passed without making the pin nested.
CElement* CLogicBlock::FindPinContact(CElement* pinElement, bool& nested) const {
    nested = false;
    CElement* c = pinElement;
    while (c) {
        if (c->IsAndOrBlock() || c->m_typeCode == ElementType::Inv)
            nested = true;
        else if (c->m_typeCode >= ElementType::FirstComparison)
            break;
        c = c->m_input;
    }
    return c;
}

int32_t CLogicBlock::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                           int32_t direct) {
    // Reaching stop ends the nested network that a later block requested for its pin; that block
    // then appends ANB or ORB itself.
    if (this == stop) return 0;
    if (m_outputs.empty()) return 1;

    // The loop runs on a copy, so a change to m_pinInputs during emission cannot upset it.
    for (CElement* g : std::vector<CElement*>(m_pinInputs)) {
        if (!g) continue;
        bool nested = false;
        CElement* c = FindPinContact(g, nested);
        if (!c) continue;
        if (nested) {
            // The pin's own network, up to this block, then the block step.
            c->EmitStatements(steps, this, direct);
            AppendStatementStep(steps, IsAndBlock() ? "ANB" : "ORB");
        } else {
            AppendStatementStep(steps, IsAndBlock() ? c->GetAndText() : c->GetOrText());
        }
        // Coils, timers and boxes on the pin's chain become a rung of their
        // own in front of the network; the pin itself tests only the contact.
        CElement* head = g->GetChainHead();
        bool boxOnChain = false;
        for (CElement* e = g; e; e = e->m_input) {
            if (e->m_typeCode < ElementType::FirstComparison) boxOnChain = true;
            if (e == head) break;
        }
        if (head != c || boxOnChain) {
            std::vector<TextEntry> local;
            head->EmitStatements(local, g->GetAndOrChainHead(), 1);
            // Inserting at the front puts this rung before all steps gathered so far, so the rung
            // of a later pin precedes that of an earlier one.
            steps.insert(steps.begin(), local.begin(), local.end());
        }
    }

    pending = 0;
    return EmitDownstream(steps, pending, stop, direct);
}

// Absorbs the other block, ending with n + q extra pins here. The other block's own link fields
// stay unchanged; only its neighbours are redirected.
void CLogicBlock::MergeLinksFrom(CElement* other) {
    if (!other || other == this) return;
    const int32_t n = m_pinCount, q = other->m_pinCount;
    const std::vector<CElement*> otherPins = other->m_pinInputs;

    // Every element fed by the other block is fed by this one instead.
    auto takeOverOutputs = [&]() {
        // One visit changes either the main input or the pins, so an element wired both ways needs
        // two entries in this list.
        for (CElement* o : other->m_outputs) {
            if (o->m_input == other)
                o->m_input = this;
            else
                ReplaceAll(o->m_pinInputs, other, this);
        }
        m_outputs = other->m_outputs;
    };

    if (other->m_input == this) {
        // This block feeds the other's main input: append the other's pins.
        SetInputPinCount(n + q);
        for (int32_t i = 0; i < q; ++i)
            m_pinInputs[size_t(n + i)] = otherPins[size_t(i)];
        for (CElement* pin : otherPins)
            if (pin) ReplaceFirst(pin->m_outputs, other, this);
        takeOverOutputs();
        return;
    }

    // This block sits on an extra pin of the other: its inputs take that pin's place.
    size_t at = 0;
    for (size_t i = 0; i < otherPins.size(); ++i) {
        if (otherPins[i] == this) {
            at = i;
            break;
        }
    }
    // If the other block has pins A, this, B and this block has main input C and pin D, the new
    // pins are A, C, D, B, which is n + q = 1 + 3 = 4. The order of the inputs is kept.
    std::vector<CElement*> pins(otherPins.begin(),
                                otherPins.begin() + std::ptrdiff_t(std::min(at, otherPins.size())));
    pins.push_back(m_input);
    pins.insert(pins.end(), m_pinInputs.begin(), m_pinInputs.end());
    if (at + 1 < otherPins.size())
        pins.insert(pins.end(), otherPins.begin() + std::ptrdiff_t(at + 1), otherPins.end());

    if (other->m_input) ReplaceAll(other->m_input->m_outputs, other, this);
    for (size_t i = 0; i < otherPins.size(); ++i)
        if (i != at && otherPins[i]) ReplaceFirst(otherPins[i]->m_outputs, other, this);
    SetInputPinCount(n + q);
    // This must follow the building of pins above, which still needs the old main input.
    m_input = other->m_input;
    pins.resize(size_t(n + q), nullptr);
    m_pinInputs = pins;
    takeOverOutputs();
}

int32_t CLogicBlock::Save(ElementRecordWriter& writer) {
    writer.WriteInt32(m_typeCode);
    writer.WriteInt32(m_index);
    writer.WriteText(m_mnemonic);
    writer.WriteInt32(m_pinCount);
    return 1;
}

// The type code that Save writes first is not read here, so the reader must already be past it.
// Files before version 55 keep the current pin count. A failed read returns before any member
// changes.
int32_t CLogicBlock::Load(ElementRecordReader& reader) {
    int32_t index = 0, pins = m_pinCount;
    std::string mnemonic;
    reader.ReadInt32(index);
    reader.ReadText(mnemonic);
    if (reader.FormatVersion() >= kFirstVersionWithPinCount)
        reader.ReadInt32InRange(pins, kMinLogicPins, kMaxLogicPins, "AND/OR pin count");
    if (!reader.Ok()) return 0;
    m_index = index;
    m_mnemonic = std::move(mnemonic);
    // A block read fresh has its one pin already.
    if (pins != m_pinCount || m_pinInputs.size() != size_t(pins)) SetInputPinCount(pins);
    return 1;
}

// Both rules agree at four pins, where 60 + 20 * 4 = 140; beyond that each pin adds 20.
int32_t CLogicBlock::ShowComment(int32_t shown) {
    if (m_pinCount <= 4) return SetHeightFor(shown, 200, 140);
    return SetHeightFor(shown, 120 + 20 * m_pinCount, 60 + 20 * m_pinCount);
}

int32_t CLogicBlock::CalcTextWidth() {
    m_width = 135;
    return m_width;
}

ViewPoint CLogicBlock::GetInputPoint() {
    return {m_x + 30, m_y + CommentBand() + 30};
}
ViewPoint CLogicBlock::GetOutputPoint() {
    return {m_x + 119, m_y + CommentBand() + 30};
}

// Pins count from 1. With h = 140 and four pins the step is 80 / 4 = 20, giving 50, 70, 90 and 110
// below top; a lone pin has step 80 and sits at 105.
ViewPoint CLogicBlock::GetInputPinPoint(int32_t pin) {
    const int32_t n = m_pinCount;
    if (pin < 1 || pin > n) return CElement::GetInputPinPoint(pin);
    const int32_t band = CommentBand();
    const int32_t top = m_y + band, h = m_height - band;
    const int32_t step = (h - 60) / n;
    if (n == 1) return {m_x + 30, top + step + 25};
    return {m_x + 30, top + 30 + pin * step};
}

int32_t CLogicBlock::LayoutTree(int32_t& x, int32_t y, int32_t& bottom, int32_t& limit, int32_t fromOutput,
                                int32_t asInput) {
    return LayoutContactTree(x, y, bottom, limit, fromOutput, asInput);
}

} // namespace qv
