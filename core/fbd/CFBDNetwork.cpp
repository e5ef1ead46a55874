/*
 * Lays out a network's blocks, removes its parts, converts its texts and folds duplicate blocks.
 * Layout measures the heights, stacks the line comments from the top and then places one tree for
 * each block without outputs, each below the last. A connection is held twice, as a link in
 * m_links and as pointers in the two elements, and RemoveLink undoes both. FoldElements runs the
 * two partner searches over the element list and deletes each block it has merged into another.
 */
#include "core/fbd/CFBDNetwork.h"

#include "core/catalogue/InstrQueries.h"
#include "core/element/CElement.h"
#include "core/statement/DisplayTextConversion.h"

#include <algorithm>

namespace qv {

void CFBDNetwork::PrepareLayout(int32_t elementCommentsShown) {
    // The visited marks of the last layout are cleared too: a block still
    // marked would skip its height, which then stays that of the last
    // comment setting.
    for (const auto& e : m_elements) {
        e->m_placed = 0;
        e->m_visited = 0;
    }
    // Heights are asked for at the output ends only, so a block with outputs gets its height
    // through the blocks it feeds.
    for (const auto& e : m_elements) {
        if (e->HasOutputs()) continue;
        int32_t height = 0;
        e->CalcLayoutHeight(elementCommentsShown, height);
    }
}

void CFBDNetwork::Layout(int32_t top, int32_t lineCommentsShown, int32_t elementCommentsShown) {
    m_top = top;
    PrepareLayout(elementCommentsShown);

    int32_t b = top;
    for (CLineComment& comment : m_lineComments) {
        comment.SetPosition(50, b);
        b += comment.GetHeight();
    }
    // The comments get positions even when hidden, but then the band counts as 0 and the blocks
    // start at the top.
    m_bandHeight = lineCommentsShown ? b - top : 0;

    // The output ends of the trees; those whose chain of main inputs runs
    // straight back to a source come first.
    std::vector<CElement*> roots;
    for (const auto& e : m_elements) {
        e->m_visited = 0;
        if (!e->HasOutputs()) roots.push_back(e.get());
    }
    for (size_t p = 0; p < roots.size(); ++p) {
        CElement* e = roots[p];
        bool straight = true;
        while (e->m_input) {
            CElement* s = e->m_input;
            // Only a source whose first output is this block continues the straight chain; one
            // that feeds another block first ends it.
            if (s->m_outputs.empty() || s->m_outputs[0] != e) {
                straight = false;
                break;
            }
            e = s;
        }
        if (straight) {
            CElement* root = roots[p];
            // Moving a root to the front shifts only entries already examined, so p stays right.
            // Straight roots end up in reverse order: of A, B, C with A and C straight, the result
            // is C, A, B.
            roots.erase(roots.begin() + std::ptrdiff_t(p));
            roots.insert(roots.begin(), root);
        }
    }

    const int32_t areaTop = top + m_bandHeight;
    int32_t yStart = areaTop, bottom = areaTop;
    m_width = 50;
    for (CElement* root : roots) {
        // Cleared for each root, so that the shift below moves only blocks placed for this tree
        // and leaves the earlier trees where they are.
        for (const auto& e : m_elements)
            e->m_placed = 0;
        int32_t x = 50, right = 50;
        root->LayoutTree(x, yStart, bottom, right, 0, 0);
        // A tree that reached left past the margin is moved back as a whole: an x of 30 shifts its
        // blocks 20 pixels to the right.
        if (x < 50) {
            for (const auto& e : m_elements)
                if (e->m_placed) e->SetPosition(e->m_x + 50 - x, e->m_y);
        }
        m_width = std::max(m_width, root->m_x + root->CalcTextWidth());
        yStart = bottom + 15;
    }
    m_areaHeight = bottom - areaTop;
    // A network without blocks still takes up 50 pixels below its comments.
    if (m_areaHeight == 0) m_areaHeight = 50;
}

bool CFBDNetwork::OverlapsYRange(int32_t, int32_t y1, int32_t, int32_t y2) const {
    // Only y counts. The range leaves out the comment band and takes in 15 pixels below the
    // network: top 100, band 40 and area 50 give 140 to 205.
    return std::min(y1, y2) <= m_top + GetHeight() + 15 && std::max(y1, y2) >= m_top + m_bandHeight;
}

void CFBDNetwork::DeleteContents() {
    m_savedRecord.reset();
    m_elements.clear();
    m_lineComments.clear();
}

void CFBDNetwork::RemoveLink(size_t index) {
    if (index >= m_links.size()) return;
    m_savedRecord.reset();
    const CFBDLink link = m_links[index];
    CElement* in = link.GetInputElement();
    CElement* out = link.GetOutputElement();
    if (in) {
        if (link.m_pin != 0) {
            // Pins count from 1 and slots from 0, so pin 3 clears slot 2; pin 0 is the main input
            // and has no slot.
            if (link.m_pin >= 1 && size_t(link.m_pin) <= in->m_pinInputs.size())
                in->m_pinInputs[size_t(link.m_pin - 1)] = nullptr;
        } else {
            in->m_input = nullptr;
        }
    }
    if (out) {
        // One output entry per link: removing every link empties the list.
        auto it = std::find(out->m_outputs.begin(), out->m_outputs.end(), in);
        if (it != out->m_outputs.end()) out->m_outputs.erase(it);
    }
    m_links.erase(m_links.begin() + std::ptrdiff_t(index));
}

void CFBDNetwork::RemoveElement(size_t index) {
    if (index >= m_elements.size()) return;
    m_savedRecord.reset();
    const CElement* e = m_elements[index].get();
    // Backwards, because RemoveLink erases entry k and shifts only links already checked. The
    // links go while the element still exists, since RemoveLink writes to both of its ends.
    for (size_t k = m_links.size(); k-- > 0;)
        if (m_links[k].GetInputElement() == e || m_links[k].GetOutputElement() == e) RemoveLink(k);
    m_elements.erase(m_elements.begin() + std::ptrdiff_t(index));
}

void CFBDNetwork::RemoveLineComment(size_t index) {
    m_savedRecord.reset();
    if (index < m_lineComments.size()) m_lineComments.erase(m_lineComments.begin() + std::ptrdiff_t(index));
}

void CFBDNetwork::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    for (const auto& e : m_elements)
        e->RegisterDevices(list);
}

void CFBDNetwork::CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) {
    for (const auto& e : m_elements)
        e->CollectDevices(first, second);
}

bool CFBDNetwork::FindCoilPartner(CElement* e, CElement*& partner) {
    partner = nullptr;
    const int32_t type = e->m_typeCode;
    // The range test relies on the order of the type codes from Y to C.
    if (type < ElementType::Y || type > ElementType::C) return false;
    const bool coilUse = e->m_input && e->m_outputs.empty();
    if (!coilUse) return false;

    // Old marks must go first: the search below passes over marked contacts, and folding a coil
    // into a contact that feeds it would close a loop.
    for (const auto& x : m_elements)
        x->m_visited = 0;
    e->MarkConnected();
    const std::string device = e->GetPlainMnemonic();
    const bool timerOrCounter = type == ElementType::T || type == ElementType::C;
    // Only a contact after the coil in statement order: folding one that is
    // read before the coil is written would make it read the new state.
    bool afterCoil = false;
    for (const auto& r : m_elements) {
        if (r.get() == e) afterCoil = true;
        if (!afterCoil) continue;
        if (r->m_typeCode != type || r->m_input || r->m_outputs.empty()) continue;
        if (r->GetPlainMnemonic() != device || r->m_visited) continue;
        if (timerOrCounter) {
            const std::string preset = r->GetInput1();
            // A contact without a preset of its own fits any coil; one with K20 is no partner for
            // a coil with K10.
            if (preset != e->GetInput1() && !preset.empty() && preset != kPlaceholderOperand) continue;
        }
        if (r->FeedsAndOrPin() && e->HasFanOutUpstream()) continue;
        partner = r.get();
        return true;
    }
    return false;
}

bool CFBDNetwork::FindGatePartner(CElement* e, CElement*& partner) {
    partner = nullptr;
    if (!e->IsAndOrBlock()) return false;
    auto slots = [](CElement* x) { return int32_t(x->m_pinInputs.size()); };
    CElement* s = e->m_input;
    if (s && s->m_typeCode == e->m_typeCode && s->m_outputs.size() == 1) {
        // Partner is set here even when the answer is false, so callers must go by the return
        // value. A main-input block of the same type with too many pins ends the search without
        // trying the extra pins: 8 + 6 slots pass, 8 + 7 do not.
        partner = s;
        return slots(e) + slots(s) <= 14;
    }
    for (CElement* p : e->m_pinInputs) {
        // The single output matters: a block that also feeds others must keep its own result,
        // which merging would replace with the combined one.
        if (p && p->m_typeCode == e->m_typeCode && p->m_outputs.size() == 1 && slots(e) + slots(p) <= 14) {
            partner = p;
            return true;
        }
    }
    return false;
}

std::string ConvertRepeatedText(const std::string& text,
                                const std::unordered_map<std::string, std::string>& converted) {
    const auto found = converted.find(text);
    return found != converted.end() ? found->second : ConvertDisplayText(text);
}

void CFBDNetwork::ConvertDisplayTexts(std::unordered_map<std::string, std::string>& converted) {
    bool changed = false;
    const auto convert = [&](const std::string& text) {
        std::string result = ConvertDisplayText(text);
        changed = changed || result != text;
        // A text that occurs twice keeps its first entry. The comments are converted before the
        // statements, which look their texts up in this map.
        converted.emplace(text, result);
        return result;
    };
    // SetText so that the band's height follows the new text's wrapped lines
    // (a text that stays keeps the band as it is).
    for (CLineComment& comment : m_lineComments)
        if (std::string text = convert(comment.GetText()); text != comment.GetText()) comment.SetText(text);
    for (const auto& e : m_elements)
        if (!e->GetComment().empty()) e->SetComment(convert(e->GetComment()));
    // The compiled list repeats each comment behind its marker ("*" or "<").
    for (TextEntry& step : m_statements) {
        const int32_t kind = GetStatementKind(step.text);
        if (kind != LineKind::Remark && kind != LineKind::ElementComment && kind != LineKind::LineComment)
            continue;
        // The keys hold the text without its marker, so the marker is cut off for the lookup and
        // put back in front.
        std::string text = step.text.substr(0, 1) + ConvertRepeatedText(step.text.substr(1), converted);
        changed = changed || text != step.text;
        step.text = std::move(text);
    }
    // The undo history's record of the network holds the old texts; the
    // network stays compiled, since its statements were converted with it.
    if (changed) m_savedRecord.reset();
}

void CFBDNetwork::FoldElements() {
    m_savedRecord.reset();
    // A pass: every element that finds a partner is absorbed by it and deleted.
    auto pass = [this](bool (CFBDNetwork::*findPartner)(CElement*, CElement*&), bool restart) {
        // After an erase the next element has moved into place i, so i advances only when nothing
        // was merged.
        for (size_t i = 0; i < m_elements.size();) {
            CElement* e = m_elements[i].get();
            CElement* partner = nullptr;
            if (!(this->*findPartner)(e, partner)) {
                ++i;
                continue;
            }
            // The links must pass to the partner before the erase below, which destroys e.
            partner->MergeLinksFrom(e);
            m_elements.erase(m_elements.begin() + std::ptrdiff_t(i));
            // A merge changes slot counts and feeders, so blocks already passed may now have a
            // partner. Each restart follows the loss of one element, so the pass ends.
            if (restart) i = 0;
        }
    };
    pass(&CFBDNetwork::FindCoilPartner, false);
    pass(&CFBDNetwork::FindGatePartner, true);
}

} // namespace qv
