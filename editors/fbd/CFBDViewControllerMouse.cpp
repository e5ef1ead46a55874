// The FBD view's mouse: a press starts or completes a link, opens the
// operand edit, selects, or places a palette element; a move tracks pins,
// the rubber band and the dragged link end; a release drops that link end.
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDDeviceNumbering.h"
#include "editors/fbd/FBDLinkRules.h"
#include "editors/fbd/FBDOperandTip.h"
#include "editors/fbd/FBDPalette.h"
#include "editors/fbd/FBDViewHost.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

// Keeps a small state machine over three mouse events, driven by m_toolCode: 0 selects, 1 draws a
// link, and codes above 6100 belong to the palette. OnLButtonDown tries pins and operands first,
// then the selection, then placement. A new link takes two presses, with m_linkSource,
// m_linkTarget and the started flags carrying the first end to the second. Pressing an input pin
// that already has a link also marks that link as movable; OnMouseMove drags it and OnLButtonUp
// has Relink drop it. Links join networks, so network indexes and references go stale after
// CompleteLink, Relink and MergeNetworks.
constexpr int32_t kPressStatusPane = 5;
// A rubber band selects elements, links and networks only once it is wider
// or higher than this.
constexpr int32_t kBandThreshold = 5;
// An autoscroll step is taken for each move event inside the margin; no timer is involved here.
constexpr int32_t kAutoscrollMargin = 20;
constexpr int32_t kAutoscrollStep = 15;
constexpr int32_t kInsertionGap = 15;

// The height includes the comment band at the top. With top 100, band height 30 and height 200,
// elements own y 130 to 299 and the comment band owns 100 to 129, so no y belongs to both.
bool InElementArea(const CFBDNetwork& network, int32_t y) {
    const int32_t top = network.GetTop() + network.m_bandHeight;
    return y >= top && y < network.GetTop() + network.GetHeight();
}

bool InCommentBand(const CFBDNetwork& network, int32_t y) {
    return y >= network.GetTop() && y < network.GetTop() + network.m_bandHeight;
}

// The range test depends on the numeric order of the ElementType codes: a code put between X and C
// would count as a device too.
bool IsDeviceOrLabel(int32_t typeCode) {
    return (typeCode >= ElementType::X && typeCode <= ElementType::C) || typeCode == ElementType::PLabel ||
           typeCode == ElementType::ILabel;
}

// Records the connection in both elements. Pin 0 is the main input, and pin 2 is stored in
// m_pinInputs[1], which must already exist. The slot is overwritten without touching the former
// source's m_outputs, so callers ask CanLink or CanRelink first.
void Relate(CElement* target, CElement* source, int32_t pin) {
    if (pin == 0)
        target->m_input = source;
    else
        target->m_pinInputs[size_t(pin - 1)] = source;
    source->m_outputs.push_back(target);
}

// Builds the link record that goes with Relate. Both must be given the same pin, because PressPins
// finds the link of a pressed pin by comparing the input element and m_pin.
CFBDLink MakeLink(CElement* target, CElement* source, int32_t pin) {
    CFBDLink link;
    link.SetInputElement(target);
    link.SetOutputElement(source);
    link.m_pin = pin;
    return link;
}

} // namespace

// Appends the elements, links and line comments of one network to another and erases the emptied
// one. The index into must be below from: erasing shifts later networks down, so only a lower
// index still names the same network. Merging 4 into 1 keeps 1 valid, and the old 5 becomes 4.
void CFBDViewController::MergeNetworks(int32_t into, int32_t from) {
    auto& networks = m_program->m_networks;
    CFBDNetwork& lower = networks[size_t(into)];
    CFBDNetwork& higher = networks[size_t(from)];
    // Only the owning pointers move; the elements stay where they are in memory, so links and raw
    // CElement pointers remain valid.
    for (auto& e : higher.m_elements)
        lower.m_elements.push_back(std::move(e));
    lower.m_links.insert(lower.m_links.end(), higher.m_links.begin(), higher.m_links.end());
    lower.m_lineComments.insert(lower.m_lineComments.end(), higher.m_lineComments.begin(),
                                higher.m_lineComments.end());
    lower.m_selected = 1;
    lower.MarkChanged();
    m_program->m_currentNetwork = into;
    // This comes last because both references point into the vector, and higher is no longer
    // usable afterwards.
    networks.erase(networks.begin() + from);
}

// Collects what the view needs to open the edit box: place, current text and tip. Nothing is
// stored here; PressPins sets m_edit itself.
FBDOperandEditRequest CFBDViewController::MakeEditRequest(CElement* element, int32_t role, int32_t network,
                                                          ViewPoint position, int32_t width) {
    FBDOperandEditRequest request;
    request.element = element;
    request.role = role;
    request.network = network;
    request.position = position;
    request.width = width;
    // An operand starting left of the visible area is aligned left, as is each role from Out1 on,
    // which relies on the order of the role values.
    request.alignLeft = position.x - m_viewport.x < 0 || role >= OperandRole::Out1;
    // In1 of an Asc element is the one operand whose typed case is kept.
    request.upperCase = !(element->m_typeCode == ElementType::Asc && role == OperandRole::In1);
    request.text = element->GetRoleOperand(role);
    int32_t code = 0, operandPosition = 0;
    element->GetCatalogueIndex(code, operandPosition, role);
    request.tip = GetOperandTipText(code, operandPosition);
    return request;
}

// Joins m_linkSource and m_linkTarget, both set by the time the second end is pressed. It returns
// true only if the link was made. Either way the tool goes back to selecting and the started flags
// are cleared.
bool CFBDViewController::CompleteLink(int32_t pin, FBDViewResponse& response) {
    CFBDProgram& program = *m_program;
    CElement* source = m_linkSource;
    CElement* target = m_linkTarget;
    // Checked before SaveUndo, so a refused link leaves neither an undo step nor a change behind.
    if (!CanLink(program, target, source, pin)) {
        m_startedAtInput = m_startedAtOutput = 0;
        m_toolCode = 0;
        response.Merge(ChooseCursor());
        response.repaint = true;
        return false;
    }
    SaveUndo();
    m_pinMarker = 0;
    // The two networks are found by their element lists: CanLink made sure
    // they differ, and the lower one takes in the higher one.
    const int32_t sourceNetwork = FindNetworkHoldingElement(program, source);
    const int32_t targetNetwork = FindNetworkHoldingElement(program, target);
    Relate(target, source, pin);
    const int32_t lower = std::min(sourceNetwork, targetNetwork);
    const int32_t higher = std::max(sourceNetwork, targetNetwork);
    // The link is added to the lower network before the merge. With the ends in networks 4 and 1,
    // it goes into 1, then 4 is appended to 1 and erased.
    program.m_networks[size_t(lower)].m_links.push_back(MakeLink(target, source, pin));
    MergeNetworks(lower, higher);
    m_host.MarkProjectModified();
    m_startedAtInput = m_startedAtOutput = 0;
    m_toolCode = 0;
    response.Merge(ChooseCursor());
    Relayout();
    response.layoutChanged = true;
    return true;
}

// Looks for a pin or operand under the press. The return value says whether a pin was hit, merged
// whether a link was completed, and ended whether an operand was hit, in which case the caller
// stops. The first pin pressed only starts a link; the opposite kind of pin completes it.
bool CFBDViewController::PressPins(ViewPoint point, FBDViewResponse& response, bool& merged, bool& ended) {
    CFBDProgram& program = *m_program;
    bool pinHit = false;
    for (size_t n = 0; n < program.m_networks.size(); ++n) {
        CFBDNetwork& network = program.m_networks[n];
        if (!InElementArea(network, point.y)) continue;
        response.repaint = true;
        network.m_selected = 1;
        program.m_currentNetwork = int32_t(n);
        program.m_currentLineComment = -1;
        for (size_t i = 0; i < network.m_elements.size(); ++i) {
            CElement* e = network.m_elements[i].get();
            int32_t pin = 0;
            const bool mainInput = e->HitTestInputPin(point) != 0;
            if (mainInput || e->FindInputPinAt(point, pin)) {
                if (mainInput) pin = 0;
                pinHit = true;
                // A link already on this pin is remembered by network and link index, so that a
                // drag can move its end. A plain click leaves it alone and goes on drawing a new
                // link from the pin.
                for (size_t k = 0; k < network.m_links.size(); ++k)
                    if (network.m_links[k].GetInputElement() == e && network.m_links[k].m_pin == pin) {
                        m_movingLinkNetwork = int32_t(n);
                        m_movingLinkIndex = int32_t(k);
                        m_movingLink = 1;
                    }
                CloseEdit(response);
                m_linkCursorFlag = 1;
                if (!m_startedAtOutput) {
                    m_cursor = FBDCursor::LinkRefused;
                    response.cursor = m_cursor;
                }
                m_linkPin = pin;
                m_linkTarget = e;
                m_linkStart = m_linkEnd = pin ? e->GetInputPinPoint(pin) : e->GetInputPoint();
                if (m_startedAtOutput) {
                    // Return at once: a completed link may have erased a network, and the loop's
                    // network reference must not be used again.
                    merged = CompleteLink(pin, response);
                    return pinHit;
                }
                m_startedAtInput = 1;
                m_linkNetwork = int32_t(n);
                m_toolCode = 1;
                response.Merge(ChooseCursor());
                // The scan goes on, but m_toolCode is now 1, so operands of later elements no
                // longer open an edit.
                continue;
            }
            if (e->HitTestOutputPin(point)) {
                pinHit = true;
                CloseEdit(response);
                m_linkCursorFlag = 1;
                if (!m_startedAtInput) {
                    m_cursor = FBDCursor::LinkRefused;
                    response.cursor = m_cursor;
                }
                m_linkSource = e;
                m_linkStart = m_linkEnd = e->GetOutputPoint();
                if (m_startedAtInput) {
                    merged = CompleteLink(m_linkPin, response);
                    return pinHit;
                }
                m_startedAtOutput = 1;
                m_toolCode = 1;
                response.Merge(ChooseCursor());
                m_linkNetwork = int32_t(n);
                // As with an input pin, the scan continues with the operand test switched off.
                continue;
            }
            ViewPoint position;
            int32_t width = 0, role = 0;
            if (m_toolCode != 1 && e->HitTestOperand(point, position, width, role)) {
                if (!m_edit) {
                    response.repaint = true;
                    response.openEdit = MakeEditRequest(e, role, int32_t(n), position, width);
                    // CommitOperandEdit relies on this record to find the element again. The text
                    // is read back from the request, so both hold the same starting value.
                    m_edit = EditState{e, role, int32_t(n), response.openEdit->text};
                }
                ended = true;
                return pinHit;
            }
        }
    }
    return pinHit;
}

// Applies a press to the selection. Ctrl toggles single items and keeps the others; without it, or
// while simulating, the old selection goes first. After a completed link it is also kept, so the
// joined network stays selected.
void CFBDViewController::PressSelect(ViewPoint point, FBDMouseFlags flags, bool pinHit, bool merged) {
    CFBDProgram& program = *m_program;
    if (!merged && (!flags.control || Simulating())) {
        for (CFBDNetwork& network : program.m_networks)
            network.m_touched = 0;
        program.ClearSelection();
    }
    if (flags.control)
        for (CFBDNetwork& network : program.m_networks) {
            const bool any = std::any_of(network.m_elements.begin(), network.m_elements.end(),
                                         [](const auto& e) { return e->m_selected != 0; }) ||
                             std::any_of(network.m_links.begin(), network.m_links.end(),
                                         [](const CFBDLink& l) { return l.m_selected != 0; });
            // When Ctrl adds to a selection, a network counts as selected as soon as one of its
            // elements or links is.
            if (any) network.m_selected = 1;
        }
    // A press that has just started a link has set the tool to 1, so elements and links are not
    // selected by it.
    if (m_toolCode == 0)
        for (size_t n = 0; n < program.m_networks.size(); ++n) {
            CFBDNetwork& network = program.m_networks[n];
            if (!InElementArea(network, point.y)) continue;
            // MergeNetworks has already chosen the current network, so it is not replaced after a
            // completed link.
            if (!merged) {
                network.m_selected = 1;
                program.m_currentNetwork = int32_t(n);
                program.m_currentLineComment = -1;
            }
            for (size_t i = 0; i < network.m_elements.size(); ++i) {
                CElement& e = *network.m_elements[i];
                if (!e.HitTestBox(point)) continue;
                if (e.m_selected && flags.control) {
                    e.m_selected = 0;
                } else {
                    e.m_selected = 1;
                    program.m_currentElement = int32_t(i);
                }
                break;
            }
            const bool drawing = m_startedAtInput || m_startedAtOutput;
            for (CFBDLink& link : network.m_links) {
                if (!link.HitTest(point.x, point.y)) {
                    // A link that was not hit itself still gets selected when the elements at both
                    // of its ends are.
                    if (link.GetInputElement()->m_selected && link.GetOutputElement()->m_selected)
                        link.m_selected = 1;
                    continue;
                }
                // Pins take precedence over links: a press that hit a pin, or one made while a
                // link is being drawn, does not select the link running under it.
                if (pinHit || m_pinMarker || drawing || (link.m_selected && flags.control))
                    link.m_selected = 0;
                else
                    link.m_selected = 1;
                break;
            }
            break;
        }
    if (program.m_commentsShown)
        for (size_t n = 0; n < program.m_networks.size(); ++n) {
            CFBDNetwork& network = program.m_networks[n];
            if (!InCommentBand(network, point.y)) continue;
            // Comment spans are half-open, so a press on the border of two adjacent comments goes
            // to the lower one. The first match ends the search.
            for (size_t c = 0; c < network.m_lineComments.size(); ++c) {
                CLineComment& comment = network.m_lineComments[c];
                if (point.y < comment.m_y || point.y >= comment.m_y + comment.GetHeight()) continue;
                if (comment.m_selected && flags.control) {
                    comment.m_selected = 0;
                } else {
                    comment.m_selected = 1;
                    program.m_currentNetwork = int32_t(n);
                    program.m_currentLineComment = int32_t(c);
                    // Choosing a comment gives up the current element, so just one of the two is
                    // current.
                    program.m_currentElement = -1;
                }
                break;
            }
            break;
        }
}

// Creates the element of the current tool. Pressed on a fitting pin, it joins that pin's network
// with a link; otherwise it gets a network of its own. It returns true only when joined, and
// targetNetwork tells where the element went.
bool CFBDViewController::PlaceElement(ViewPoint point, int32_t& targetNetwork) {
    CFBDProgram& program = *m_program;
    auto& networks = program.m_networks;
    // Taken before anything changes, so that one undo removes the element together with its link
    // or new network.
    SaveUndo();
    m_cursor = FBDCursor::Place;
    size_t insertAt = networks.size();
    // The gap below a network counts as part of it: top 100 and height 200 catch y 100 to 314. For
    // a hit on network 1, insert mode puts the new network at 1, otherwise at 2. Without a hit it
    // goes to the end.
    for (size_t n = 0; n < networks.size(); ++n)
        if (point.y >= networks[n].GetTop() &&
            point.y < networks[n].GetTop() + networks[n].GetHeight() + kInsertionGap) {
            insertAt = m_insertMode ? n : n + 1;
            break;
        }
    targetNetwork = int32_t(insertAt);
    std::unique_ptr<CElement> owned = CreatePaletteElement(m_toolCode);
    if (!owned) return false;
    // The raw pointer stays usable after owned is moved into a network, because a move hands over
    // the same object.
    CElement* created = owned.get();
    if (IsDeviceOrLabel(created->m_typeCode))
        created->m_mnemonic =
            TakeNextDeviceText(program, created->m_typeCode, m_host.ModelFamily(), m_host.ModelRanges());
    created->m_selected = 1;

    const FBDPlacementKind kind = PlacementKindOf(m_toolCode);
    // A new element can be dropped on an input pin if it has an output to feed it, and on an
    // output pin if it has an input to take it. An InputOutput element can do both; an OwnNetwork
    // element skips the pin search.
    const bool feeds = kind == FBDPlacementKind::OutputOnly || kind == FBDPlacementKind::InputOutput;
    const bool takes = kind == FBDPlacementKind::InputOnly || kind == FBDPlacementKind::InputOutput;
    bool joined = false;
    for (size_t n = 0; n < networks.size() && !joined && kind != FBDPlacementKind::OwnNetwork; ++n) {
        CFBDNetwork& network = networks[n];
        if (!InElementArea(network, point.y)) continue;
        for (size_t i = 0; i < network.m_elements.size() && !joined; ++i) {
            CElement* e = network.m_elements[i].get();
            int32_t pin = 0;
            if (e->HitTestInputPin(point)) {
                // A refused pin does not cancel the placement. The search goes on, and if no other
                // pin fits, the element ends up in its own network.
                if (!feeds || !CanLink(program, e, created, 0)) continue;
                Relate(e, created, 0);
                network.m_links.push_back(MakeLink(e, created, 0));
            } else if (e->HitTestOutputPin(point)) {
                if (!takes || !CanLink(program, created, e, 0)) continue;
                Relate(created, e, 0);
                network.m_links.push_back(MakeLink(created, e, 0));
            } else if (e->FindInputPinAt(point, pin)) {
                if (!feeds || !CanLink(program, e, created, pin)) continue;
                Relate(e, created, pin);
                network.m_links.push_back(MakeLink(e, created, pin));
            } else {
                continue;
            }
            // Added at the end of the list, which OnLButtonDown relies on when it makes the last
            // element of the target network the current one. The element enters the pin's own
            // network, so no merge is needed.
            network.m_elements.push_back(std::move(owned));
            network.m_selected = 1;
            network.MarkChanged();
            targetNetwork = int32_t(n);
            m_pinMarker = 0;
            joined = true;
        }
    }
    if (!joined) {
        CFBDNetwork network;
        network.m_elements.push_back(std::move(owned));
        network.m_selected = 1;
        network.MarkChanged();
        networks.insert(networks.begin() + std::ptrdiff_t(insertAt), std::move(network));
    }
    Relayout();
    return joined;
}

FBDViewResponse CFBDViewController::OnLButtonDown(ViewPoint point, FBDMouseFlags flags) {
    FBDViewResponse response;
    if (!Editable()) return response;
    CFBDProgram& program = *m_program;
    const bool simulating = Simulating();
    // Resetting the tool rules out placement while simulating, and the pin step below is skipped
    // as well. Only selecting remains.
    if (simulating) {
        m_toolCode = 0;
        response.Merge(ChooseCursor());
    }
    m_buttonDown = 1;
    m_linkCursorFlag = 1;
    m_bandArmed = 1;
    // Both corners start at the press point, giving a band of zero size that grows once the
    // pointer moves with the button held.
    m_bandX1 = m_bandX2 = point.x;
    m_bandY1 = m_bandY2 = point.y;
    m_selX1 = m_selX2 = point.x;
    m_selY1 = m_selY2 = point.y;
    // The view commits an open edit before it hands the press over; one
    // still open is dropped.
    CloseEdit(response);
    // Cleared here and set again by whichever later step finds something under the point; a press
    // on nothing leaves no current item.
    program.m_currentNetwork = program.m_currentElement = program.m_currentLineComment = -1;
    m_host.SetStatusPaneText(kPressStatusPane, ResourceString(m_insertMode ? 62769 : 62768));

    bool merged = false, ended = false, pinHit = false;
    if (!simulating && (m_toolCode == 0 || m_toolCode == 1)) {
        pinHit = PressPins(point, response, merged, ended);
        // An operand press ends here, so it neither changes the selection nor reaches placement.
        if (ended) return response;
    }
    PressSelect(point, flags, pinHit, merged);

    int32_t targetNetwork = -1;
    bool placed = false;
    // Group codes only stand for a palette group and place nothing. Nothing here resets the tool
    // after a placement, so the next press can place another element.
    if (m_toolCode > 6100 && !IsPaletteGroupCode(m_toolCode) &&
        PlacementKindOf(m_toolCode) != FBDPlacementKind::None) {
        response.cursor = FBDCursor::Place;
        const bool joined = PlaceElement(point, targetNetwork);
        placed = true;
        if (joined) response.Merge(OnMouseMove(point, flags));
    }

    response.layoutChanged = true;
    if (placed && targetNetwork >= 0 && size_t(targetNetwork) < program.m_networks.size()) {
        CFBDNetwork& network = program.m_networks[size_t(targetNetwork)];
        program.m_currentNetwork = targetNetwork;
        // Works for both results of PlaceElement: a joined element is last in its network, and a
        // new network holds just that one.
        program.m_currentElement = int32_t(network.m_elements.size()) - 1;
        program.m_currentLineComment = -1;
        network.MarkChanged();
        m_host.MarkProjectModified();
    }
    response.Merge(ScrollToCurrent());
    response.repaint = true;
    // Catches a press in the gap below a network, which InElementArea does not cover. The comment
    // band is left out, so a comment chosen by PressSelect stays current.
    if (m_toolCode == 0 && !pinHit)
        for (size_t n = 0; n < program.m_networks.size(); ++n) {
            CFBDNetwork& network = program.m_networks[n];
            if (point.y >= network.GetTop() + network.m_bandHeight &&
                point.y < network.GetTop() + network.GetHeight() + kInsertionGap) {
                network.m_selected = 1;
                program.m_currentNetwork = int32_t(n);
                break;
            }
        }
    return response;
}

FBDViewResponse CFBDViewController::OnMouseMove(ViewPoint point, FBDMouseFlags flags) {
    FBDViewResponse response;
    if (!Editable()) return response;
    CFBDProgram& program = *m_program;
    if (Simulating()) {
        m_toolCode = 0;
        response.Merge(ChooseCursor());
    }
    // A half-drawn link is given up as soon as any other tool is active.
    if (m_toolCode != 1) m_startedAtInput = m_startedAtOutput = 0;
    if (m_toolCode != 0 && m_toolCode < 6100) {
        m_rubberBand = 0;
        m_pinMarker = 0;
    }
    if (m_toolCode == 1 || m_rubberBand) {
        const Size total = ScrollTotal();
        // The point is in scrolled coordinates, so the viewport origin is subtracted to measure
        // the distance to the edge. With y 200, height 400 and point y 585, the pointer is at 385,
        // past 380, and the view is asked to scroll to 215.
        const int32_t cx = point.x - m_viewport.x, cy = point.y - m_viewport.y;
        int32_t x = m_viewport.x, y = m_viewport.y;
        if (cy >= m_viewport.height - kAutoscrollMargin && m_viewport.height < total.cy)
            y += kAutoscrollStep;
        else if (cy <= kAutoscrollMargin)
            y -= kAutoscrollStep;
        if (cx >= m_viewport.width - kAutoscrollMargin && m_viewport.width < total.cx)
            x += kAutoscrollStep;
        else if (cx <= kAutoscrollMargin)
            x -= kAutoscrollStep;
        RequestScroll(response, x, y);
    }
    // Cleared on every move and set again only if a pin is under the pointer.
    m_pinMarker = 0;
    // The indexes were stored at the press, so they are checked against the present lists before
    // each use.
    const bool movingLinkValid =
        m_movingLink && m_movingLinkNetwork >= 0 && size_t(m_movingLinkNetwork) < program.m_networks.size() &&
        m_movingLinkIndex >= 0 &&
        size_t(m_movingLinkIndex) < program.m_networks[size_t(m_movingLinkNetwork)].m_links.size();
    if (flags.leftOnly) {
        response.confinePointer = true;
        if (m_movingLink) {
            m_linkEnd = point;
            m_linkEndMoved = 1;
            if (movingLinkValid)
                program.m_networks[size_t(m_movingLinkNetwork)]
                    .m_links[size_t(m_movingLinkIndex)]
                    .m_selected = 1;
        }
    } else {
        m_linkEndMoved = 0;
        // A move without the left button alone held ends the drag. After a plain click on a linked
        // input pin, this is what turns the gesture into drawing a new link.
        m_movingLink = 0;
        response.releasePointer = true;
    }
    if (m_movingLink && movingLinkValid) {
        CElement* source = program.m_networks[size_t(m_movingLinkNetwork)]
                               .m_links[size_t(m_movingLinkIndex)]
                               .GetOutputElement();
        for (CFBDNetwork& network : program.m_networks) {
            if (!InElementArea(network, point.y)) continue;
            for (auto& owned : network.m_elements) {
                CElement* e = owned.get();
                int32_t pin = 0;
                const bool mainInput = e->HitTestInputPin(point) != 0;
                if (!mainInput && !e->FindInputPinAt(point, pin)) continue;
                if (mainInput) pin = 0;
                // Besides showing the pin, the marker keeps the loop further down from setting the
                // cursor back to refused. A dragged end is judged by CanRelink, not CanLink,
                // because its old link is going to be removed.
                m_pinMarker = 1;
                m_pinMarkerPoint = pin ? e->GetInputPinPoint(pin) : e->GetInputPoint();
                m_cursor =
                    CanRelink(program, e, source, pin) ? FBDCursor::LinkAllowed : FBDCursor::LinkRefused;
            }
        }
    }

    const bool selecting = m_toolCode == 0 || m_toolCode == 1;
    if (selecting || m_toolCode > 6100) {
        // The previous band is kept so that networks it has just left are updated too. If a band
        // from y 100 to 500 shrinks to 300, a network at 350 is only met by the old band, and its
        // elements are deselected through that.
        const int32_t prevX1 = m_selX1, prevY1 = m_selY1, prevX2 = m_selX2, prevY2 = m_selY2;
        if (selecting) {
            // The band needs an armed press and no started link; otherwise a drag from a pin would
            // also draw a rectangle.
            if (m_bandArmed && flags.leftOnly && !m_startedAtInput && !m_startedAtOutput) {
                m_rubberBand = 1;
                m_bandX2 = point.x;
                m_bandY2 = point.y;
                m_selX1 = m_bandX1;
                m_selY1 = m_bandY1;
                m_selX2 = point.x;
                m_selY2 = point.y;
            } else {
                m_rubberBand = 0;
            }
        }
        // One side is enough: a band 6 wide and 0 high selects, one 4 by 3 does not. Line comments
        // do not wait for this.
        const bool bandWide =
            std::abs(m_selX2 - m_selX1) > kBandThreshold || std::abs(m_selY2 - m_selY1) > kBandThreshold;
        bool tipFound = false;
        for (CFBDNetwork& network : program.m_networks) {
            if (selecting && m_rubberBand) {
                bool touched = false;
                if (program.m_commentsShown)
                    for (CLineComment& comment : network.m_lineComments) {
                        comment.m_selected =
                            comment.OverlapsYRange(m_selX1, m_selY1, m_selX2, m_selY2) ? 1 : 0;
                        touched = touched || comment.m_selected;
                    }
                if (bandWide) {
                    if (network.OverlapsYRange(m_selX1, m_selY1, m_selX2, m_selY2) ||
                        network.OverlapsYRange(prevX1, prevY1, prevX2, prevY2)) {
                        for (auto& e : network.m_elements) {
                            // The result of NormalizeRect serves as the hit test: non-zero selects
                            // the element, zero deselects it.
                            e->m_selected = e->NormalizeRect(m_selX1, m_selY1, m_selX2, m_selY2) ? 1 : 0;
                            touched = touched || e->m_selected;
                        }
                        for (CFBDLink& link : network.m_links) {
                            const bool crossed = link.IntersectsRect(m_selX1, m_selY1, m_selX2, m_selY2);
                            // A link is also selected through its two ends, but only one crossed
                            // by the band itself marks the network as touched. Elements are done
                            // first, as this reads their new state.
                            link.m_selected = crossed || (link.GetInputElement()->m_selected &&
                                                          link.GetOutputElement()->m_selected);
                            touched = touched || crossed;
                        }
                    }
                    network.m_selected = network.OverlapsYRange(m_selX1, m_selY1, m_selX2, m_selY2) ? 1 : 0;
                    touched = touched || network.m_selected;
                }
                network.m_touched = touched ? 1 : 0;
            }
            if (!InElementArea(network, point.y)) continue;
            for (auto& owned : network.m_elements) {
                CElement* e = owned.get();
                int32_t pin = 0;
                bool asked = false, allowed = false;
                // Order matters: main input, then output, then the extra input pins. A started
                // link accepts only the opposite kind of pin, and only then is CanLink asked; a
                // palette tool just shows the marker.
                if (e->HitTestInputPin(point)) {
                    m_pinMarkerPoint = e->GetInputPoint();
                    if (selecting && !m_rubberBand) {
                        m_pinMarker = 1;
                        if (m_startedAtOutput) {
                            m_linkTarget = e;
                            asked = true;
                            allowed = CanLink(program, e, m_linkSource, 0);
                        }
                    } else if (!selecting) {
                        m_pinMarker = 1;
                    }
                } else if (e->HitTestOutputPin(point)) {
                    m_pinMarkerPoint = e->GetOutputPoint();
                    if (!m_rubberBand || !selecting) m_pinMarker = 1;
                    if (selecting && !m_rubberBand && m_startedAtInput) {
                        // Stored during the move already, but the press that completes the link
                        // sets it again from the pin it hits.
                        m_linkSource = e;
                        asked = true;
                        allowed = CanLink(program, m_linkTarget, e, m_linkPin);
                    }
                } else if (e->FindInputPinAt(point, pin)) {
                    m_pinMarkerPoint = e->GetInputPinPoint(pin);
                    if (selecting && !m_rubberBand) {
                        m_pinMarker = 1;
                        if (m_startedAtOutput) {
                            m_linkTarget = e;
                            asked = true;
                            allowed = CanLink(program, e, m_linkSource, pin);
                        }
                    } else if (!selecting) {
                        m_pinMarker = 1;
                    }
                }
                if (asked) {
                    // The flag holds 1 for refused. OnLButtonUp reads it to pick the cursor once
                    // the button is released.
                    m_linkCursorFlag = allowed ? 0 : 1;
                    m_cursor = allowed ? FBDCursor::LinkAllowed : FBDCursor::LinkRefused;
                }
                // Away from any pin, a link being drawn shows the refused cursor.
                if (m_toolCode == 1 && !m_pinMarker) {
                    m_linkCursorFlag = 1;
                    m_cursor = FBDCursor::LinkRefused;
                }
                ViewPoint position;
                int32_t width = 0, role = 0;
                if (selecting && !tipFound && e->HitTestOperand(point, position, width, role)) {
                    int32_t code = 0, operandPosition = 0;
                    e->GetCatalogueIndex(code, operandPosition, role);
                    const std::string tip = GetOperandTipText(code, operandPosition);
                    if (!tip.empty()) {
                        tipFound = true;
                        // The tip is sent once, when the pointer comes onto an operand that has
                        // one, not again with each move.
                        if (!m_pointerTipShown) {
                            m_pointerTipShown = true;
                            response.pointerTip = FBDPointerTip{tip};
                        }
                    }
                }
            }
        }
        if (!tipFound && m_pointerTipShown) {
            m_pointerTipShown = false;
            // An empty tip takes the shown one down, once, after the pointer has left.
            response.pointerTip = FBDPointerTip{};
        }
    }
    // Full hundreds from 6100 to 7700 fall back to selecting: 6300 becomes 0 with the arrow
    // cursor, while 6305 stays and shows the placing cursor.
    if (m_toolCode >= 6100 && m_toolCode <= 7700 && m_toolCode % 100 == 0) {
        m_startedAtInput = m_startedAtOutput = 0;
        m_toolCode = 0;
        m_cursor = FBDCursor::Arrow;
    } else if (m_toolCode > 6100) {
        m_cursor = FBDCursor::Place;
    }
    if (m_toolCode == 1) {
        m_rubberBand = 0;
        m_linkEnd = point;
    }
    // With an edit open, a plain move asks for no repaint.
    if (!m_edit) response.repaint = true;
    response.cursor = m_cursor;
    return response;
}

// Moves the input end of the dragged link to the pin under the point, keeping its source. The old
// link is removed, its network split where needed, and the new link added, joining two networks if
// its ends lie apart. Released away from any pin, it changes nothing and leaves m_movingLink set,
// which OnLButtonUp uses to reset the tool.
FBDViewResponse CFBDViewController::Relink(ViewPoint point) {
    FBDViewResponse response;
    CFBDProgram& program = *m_program;
    auto& networks = program.m_networks;
    if (m_movingLinkNetwork < 0 || size_t(m_movingLinkNetwork) >= networks.size() || m_movingLinkIndex < 0 ||
        size_t(m_movingLinkIndex) >= networks[size_t(m_movingLinkNetwork)].m_links.size()) {
        m_movingLink = 0;
        return response;
    }
    // Read before the link is removed, as the stored index no longer names it afterwards.
    CElement* source =
        networks[size_t(m_movingLinkNetwork)].m_links[size_t(m_movingLinkIndex)].GetOutputElement();
    for (size_t n = 0; n < networks.size(); ++n) {
        if (!InElementArea(networks[n], point.y)) continue;
        for (auto& owned : networks[n].m_elements) {
            CElement* target = owned.get();
            int32_t pin = 0;
            const bool mainInput = target->HitTestInputPin(point) != 0;
            if (!mainInput && !target->FindInputPinAt(point, pin)) continue;
            if (mainInput) pin = 0;
            // A refused pin ends the move before SaveUndo, so the old link stays and no undo step
            // is added.
            if (!CanRelink(program, target, source, pin)) {
                m_toolCode = 0;
                response.Merge(ChooseCursor());
                response.repaint = true;
                m_movingLink = 0;
                return response;
            }
            SaveUndo();
            int32_t moved = m_movingLinkNetwork;
            networks[size_t(moved)].RemoveLink(size_t(m_movingLinkIndex));
            program.SplitNetwork(moved);
            // The networks of the two ends are looked up by their elements:
            // the split may have moved either one into a new network.
            const int32_t sourceNetwork = FindNetworkHoldingElement(program, source);
            const int32_t targetNetwork = FindNetworkHoldingElement(program, target);
            Relate(target, source, pin);
            CFBDLink link = MakeLink(target, source, pin);
            link.m_selected = 1;
            // With the source in network 2 and the target in 4, the link goes into 2, and 4 is
            // merged into it. MergeNetworks marks the result as changed; when both ends share a
            // network, that has to be done here.
            if (sourceNetwork != targetNetwork) {
                const int32_t lower = std::min(sourceNetwork, targetNetwork);
                networks[size_t(lower)].m_links.push_back(link);
                MergeNetworks(lower, std::max(sourceNetwork, targetNetwork));
            } else {
                networks[size_t(sourceNetwork)].m_links.push_back(link);
                networks[size_t(sourceNetwork)].MarkChanged();
            }
            Relayout();
            m_host.MarkProjectModified();
            response.layoutChanged = true;
            response.Merge(ScrollToCurrent());
            // With the tool at 0, the next OnMouseMove also clears the started flag that the press
            // on the input pin had set.
            m_toolCode = 0;
            response.Merge(ChooseCursor());
            m_movingLink = 0;
            // Leaving here is required: the split and merge have changed the network and element
            // lists being looped over.
            return response;
        }
    }
    return response;
}

FBDViewResponse CFBDViewController::OnLButtonUp(ViewPoint point) {
    FBDViewResponse response;
    if (!Editable()) return response;
    response.releasePointer = true;
    m_buttonDown = 0;
    m_rubberBand = 0;
    m_bandArmed = 0;
    response.repaint = true;
    if (m_toolCode > 6100 && !IsPaletteGroupCode(m_toolCode)) {
        m_cursor = FBDCursor::Place;
        response.cursor = m_cursor;
    }
    // Releasing the button does not finish a new link. It stays attached to the pointer until a
    // second press, and only the cursor is refreshed.
    if ((m_startedAtInput || m_startedAtOutput) && !m_movingLink) {
        m_cursor = m_linkCursorFlag ? FBDCursor::LinkRefused : FBDCursor::LinkAllowed;
        response.cursor = m_cursor;
    }
    if (Simulating() || !m_movingLink) return response;
    // Without movement since the press there is nothing to drop, and the link keeps its place.
    if (m_linkEndMoved) response.Merge(Relink(point));
    // Relink clears m_movingLink when it moves or refuses a link, so it is still set here only if
    // the end was dropped away from any pin or elements. The tool then returns to selecting.
    if (m_movingLink && m_linkEndMoved) {
        m_toolCode = 0;
        m_cursor = FBDCursor::Arrow;
        response.cursor = m_cursor;
    }
    return response;
}

} // namespace qv
