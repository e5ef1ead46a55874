/*
 * Works on an ordered list of block networks as a whole: it checks their instructions against
 * model families, stacks them for display, counts the device numbers they take, and selects,
 * splits and searches them. The searches answer with a network index and an element index, and a
 * hit also becomes the current position. Selection flags sit on the networks, elements, links and
 * line comments themselves, so the finds that select a block clear the old flags first. Splitting
 * inserts or erases a network, which shifts the index of every network behind it.
 */
#include "core/fbd/CFBDProgram.h"

#include "core/controller/ModelFamilies.h"
#include "core/element/CElement.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {
namespace {

// The digits of text from 'from' on in the given base, up to the first
// character that is no digit of it; -1 without digits.
int64_t ReadDeviceNumber(const std::string& text, size_t from, int base) {
    int64_t value = -1;
    for (size_t i = from; i < text.size(); ++i) {
        char c = text[i];
        // In base 8 "X17" read from 1 gives 1 * 8 + 7 = 15, while "X18" stops at the 8 and gives
        // 1.
        if (c < '0' || c >= '0' + base) break;
        // The -1 turns into 0 at the first digit, so "M0" gives 0 and "M" stays at -1.
        value = (value < 0 ? 0 : value) * base + (c - '0');
        // Stopping here keeps a long run of digits from overflowing. Such a value is larger than
        // every device table, so the caller's range test drops it.
        if (value > 1000000) break;
    }
    return value;
}

} // namespace

CFBDProgram::CFBDProgram() {
    ResetDeviceUsage();
}

// A lookup result of 0 or more counts as listed. The scan ends at the first hit, and a program
// without elements gives 0.
template <typename Lookup> int32_t CFBDProgram::AnyElementListed(Lookup lookup) {
    for (CFBDNetwork& network : m_networks)
        for (const auto& e : network.m_elements)
            if (lookup(e->m_mnemonic) >= 0) return 1;
    return 0;
}

// The list names what the family excludes, so a hit is turned round into 0. A program without
// elements passes with 1.
int32_t CFBDProgram::CheckMV300Instructions() {
    return AnyElementListed(LookupExcludedMV300) ? 0 : 1;
}
int32_t CFBDProgram::CheckMV200Instructions() {
    return AnyElementListed(LookupExcludedMV200) ? 0 : 1;
}
int32_t CFBDProgram::CheckVB8Instructions() {
    return AnyElementListed(LookupExcludedVB8) ? 0 : 1;
}
int32_t CFBDProgram::CheckQHInstructions() {
    return AnyElementListed(LookupExcludedQH) ? 0 : 1;
}
// Unlike the checks around it this result is not turned round: a hit gives 1, and a program
// without elements gives 0.
int32_t CFBDProgram::UsesVB8OnlyInstructions() {
    return AnyElementListed(LookupVB8Only);
}
int32_t CFBDProgram::CheckBaseInstructions() {
    return AnyElementListed(LookupExcludedBase) ? 0 : 1;
}

void CFBDProgram::CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) {
    for (CFBDNetwork& network : m_networks)
        network.CollectDevices(first, second);
}

void CFBDProgram::LayoutNetworks() {
    m_commentsShown = m_commentsShown ? 1 : 0;
    // The element comment flag follows the general one, so a value set in it alone is lost at the
    // next layout. The line comment flag is used as it stands.
    m_elementCommentsShown = m_commentsShown;
    int32_t y = 0;
    for (CFBDNetwork& network : m_networks) {
        network.Layout(y, m_lineCommentsShown, m_elementCommentsShown);
        // Leaves a gap of 15 between networks: after a first network of height 100 the next one
        // starts at y = 115.
        y += network.GetHeight() + 15;
    }
}

void CFBDProgram::ClearNetworks() {
    m_networks.clear();
}

void CFBDProgram::ConvertNetworkTexts() {
    // One map serves all networks and then the clipboard, so the networks have to go first and
    // fill it.
    std::unordered_map<std::string, std::string> converted;
    for (CFBDNetwork& network : m_networks)
        network.ConvertDisplayTexts(converted);
    // Copied line comments are pasted later: they take the new form of the
    // comment they were copied from.
    for (CFBDClipNetwork& clip : m_clipNetworks)
        for (CLineComment& comment : clip.m_lineComments)
            comment.SetText(ConvertRepeatedText(comment.GetText(), converted));
}

void CFBDProgram::ResetDeviceUsage() {
    m_xUsage.fill(0);
    m_yUsage.fill(0);
    m_mUsage.fill(0);
    m_sUsage.fill(0);
    m_tUsage.fill(0);
    m_cUsage.fill(0);
    m_pUsage.fill(0);
    m_iUsage.fill(0);
    m_pUsage[63] = 1; // P63 is reserved
    // Interrupt labels: only I0-I10 and the tens up to I60 below I100 exist.
    for (size_t i = 10; i <= 99; ++i)
        m_iUsage[i] = 1;
    // Must run after the loop above, which marks the tens as well: 20 goes to 1 and back to 0,
    // while 15 and 70 stay taken. Entries from 100 up stay free.
    for (size_t i = 10; i <= 60; i += 10)
        m_iUsage[i] = 0;
}

void CFBDProgram::RecountDeviceUsage() {
    ResetDeviceUsage();
    // The table of each device block and label, and the base of its number.
    auto tableOf = [this](int32_t type, int& base) -> std::pair<int32_t*, size_t> {
        // X and Y numbers are octal: X17 counts in entry 15, M17 in entry 17.
        base = type == ElementType::X || type == ElementType::Y ? 8 : 10;
        switch (type) {
        case ElementType::X:
            return {m_xUsage.data(), m_xUsage.size()};
        case ElementType::Y:
            return {m_yUsage.data(), m_yUsage.size()};
        case ElementType::M:
            return {m_mUsage.data(), m_mUsage.size()};
        case ElementType::S:
            return {m_sUsage.data(), m_sUsage.size()};
        case ElementType::T:
            return {m_tUsage.data(), m_tUsage.size()};
        case ElementType::C:
            return {m_cUsage.data(), m_cUsage.size()};
        case ElementType::PLabel:
            return {m_pUsage.data(), m_pUsage.size()};
        case ElementType::ILabel:
            return {m_iUsage.data(), m_iUsage.size()};
        default:
            return {nullptr, 0};
        }
    };
    for (CFBDNetwork& network : m_networks) {
        for (const auto& e : network.m_elements) {
            int base = 10;
            auto [table, size] = tableOf(e->m_typeCode, base);
            if (!table) continue;
            // A number outside its table is not counted.
            int64_t number = ReadDeviceNumber(e->GetPlainMnemonic(), 1, base);
            // The first test drops the -1 of a text without digits. With 8512 entries M8511 is
            // still counted and M8512 is not.
            if (number >= 0 && number < int64_t(size)) ++table[number];
        }
    }
}

// The current network and line comment are reset only when a selected network or comment turns up,
// and the current element index is left alone. Code that sets a new position has to do so after
// this call.
void CFBDProgram::ClearSelection() {
    for (CFBDNetwork& network : m_networks) {
        if (network.m_selected) {
            network.m_selected = 0;
            m_currentNetwork = -1;
        }
        for (CLineComment& comment : network.m_lineComments) {
            if (!comment.m_selected) continue;
            comment.m_selected = 0;
            m_currentNetwork = -1;
            m_currentLineComment = -1;
        }
        for (const auto& e : network.m_elements)
            e->m_selected = 0;
        for (CFBDLink& link : network.m_links)
            link.m_selected = 0;
    }
}

void CFBDProgram::SetAllSelected(int32_t selected) {
    for (CFBDNetwork& network : m_networks) {
        network.m_selected = selected;
        for (const auto& e : network.m_elements)
            e->m_selected = selected;
        for (CFBDLink& link : network.m_links)
            link.m_selected = selected;
        for (CLineComment& comment : network.m_lineComments)
            comment.m_selected = selected;
    }
}

// The elements reached from the topmost, then leftmost one stay; all others go into a single
// network right behind, even if they are not connected among themselves. After a split
// networkIndex still names the part that stayed.
void CFBDProgram::SplitNetwork(int32_t& networkIndex) {
    if (networkIndex < 0 || size_t(networkIndex) >= m_networks.size()) return;
    CFBDNetwork& network = m_networks[size_t(networkIndex)];
    if (network.m_elements.empty()) {
        m_networks.erase(m_networks.begin() + networkIndex);
        // Erasing network 0 leaves -1 here, so the caller has to check the index before using it
        // again.
        --networkIndex;
        return;
    }
    CElement* picked = network.m_elements.front().get();
    for (const auto& e : network.m_elements)
        if (e->m_y < picked->m_y || (e->m_y == picked->m_y && e->m_x < picked->m_x)) picked = e.get();
    // m_visited is read below as "reached by this walk", so a 1 left from an earlier walk would
    // keep an unconnected element here.
    for (const auto& e : network.m_elements)
        e->m_visited = e->m_placed = 0;
    int32_t x = 50, bottom = 0, right = 50;
    picked->LayoutTree(x, 0, bottom, right, 0, 1);

    // What the picked element's tree did not reach forms the new network.
    CFBDNetwork part;
    // Going backwards keeps the indices still to come valid after an erase. The moved elements end
    // up in reverse order: if B and C of A, B, C were not reached, the new network holds C, B.
    for (size_t i = network.m_elements.size(); i-- > 0;) {
        if (network.m_elements[i]->m_visited) continue;
        part.m_elements.push_back(std::move(network.m_elements[i]));
        network.m_elements.erase(network.m_elements.begin() + std::ptrdiff_t(i));
        network.MarkChanged();
    }
    if (part.m_elements.empty()) return;
    auto inPart = [&](const CElement* e) {
        return std::any_of(part.m_elements.begin(), part.m_elements.end(),
                           [e](const auto& p) { return p.get() == e; });
    };
    for (size_t k = network.m_links.size(); k-- > 0;) {
        const CFBDLink& link = network.m_links[k];
        // One end in the new network is enough for the link to move along.
        if (!inPart(link.GetInputElement()) && !inPart(link.GetOutputElement())) continue;
        // Has to come before the erase, because link refers into the vector that the erase shifts.
        part.m_links.push_back(link);
        network.m_links.erase(network.m_links.begin() + std::ptrdiff_t(k));
        network.MarkChanged();
    }
    part.m_compiled = 0;
    // The insert can move the networks in memory, so the reference network must not be used after
    // it.
    m_networks.insert(m_networks.begin() + networkIndex + 1, std::move(part));
}

int32_t CFBDProgram::FindElementNetwork(int32_t start, const CElement* element) const {
    // Looks at start and the network behind it, where SplitNetwork puts a split-off part. A start
    // of -1, left after network 0 was erased, still gets network 0 searched.
    for (int32_t n = start; n <= start + 1; ++n) {
        if (n < 0 || size_t(n) >= m_networks.size()) continue;
        const auto& elements = m_networks[size_t(n)].m_elements;
        if (std::any_of(elements.begin(), elements.end(),
                        [element](const auto& e) { return e.get() == element; }))
            return n;
    }
    return -1;
}

namespace {

// Scans every element forwards or backwards; match(e) decides.
template <typename Match>
bool ScanElements(std::vector<CFBDNetwork>& networks, bool forward, Match match, int32_t& network,
                  int32_t& element) {
    const int32_t count = int32_t(networks.size());
    for (int32_t k = 0; k < count; ++k) {
        // Backwards turns both orders round: with networks of 2 and 3 elements the scan runs from
        // network 1, element 2 down to network 0, element 0.
        const int32_t n = forward ? k : count - 1 - k;
        const auto& elements = networks[size_t(n)].m_elements;
        const int32_t size = int32_t(elements.size());
        for (int32_t j = 0; j < size; ++j) {
            const int32_t e = forward ? j : size - 1 - j;
            if (match(elements[size_t(e)].get())) {
                network = n;
                element = e;
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool CFBDProgram::FindElement(const std::string& text, int32_t forward, int32_t& network, int32_t& element) {
    // The hit is kept in locals, so the caller's indices stay unchanged on a miss and
    // ClearSelection cannot disturb them if they are the current position itself.
    int32_t n = -1, e = -1;
    if (!ScanElements(
            m_networks, forward != 0, [&](CElement* x) { return x->MatchDevice(text, 0) != 0; }, n, e))
        return false;
    ClearSelection();
    m_currentNetwork = network = n;
    m_currentElement = element = e;
    m_networks[size_t(n)].m_elements[size_t(e)]->m_selected = 1;
    m_networks[size_t(n)].m_selected = 1;
    return true;
}

bool CFBDProgram::FindInstruction(const std::string& text, int32_t direction, int32_t& network,
                                  int32_t& element) {
    // Only the part before the first space is searched for: "MOV K1 D0" looks for "MOV". Without a
    // space the whole text is used.
    const std::string word = text.substr(0, text.find(' '));
    int32_t n = -1, e = -1;
    // Direction 10 scans backwards, every other value forwards.
    if (!ScanElements(
            m_networks, direction != 10, [&](CElement* x) { return x->MatchDevice(word, 1) != 0; }, n, e))
        return false;
    ClearSelection();
    m_currentNetwork = network = n;
    m_currentElement = element = e;
    m_networks[size_t(n)].m_elements[size_t(e)]->m_selected = 1;
    m_networks[size_t(n)].m_selected = 1;
    return true;
}

bool CFBDProgram::FindNextHit(const std::string& text, int32_t enabled, int32_t& network, int32_t& element) {
    if (!enabled || network < 0 || size_t(network) >= m_networks.size()) return false;
    for (size_t n = size_t(network); n < m_networks.size(); ++n) {
        const auto& elements = m_networks[n].m_elements;
        // The given element is tested too, so a caller moving on from a hit has to pass the index
        // behind it. Later networks start at 0, and the search does not wrap round to the top.
        size_t start = n == size_t(network) ? size_t(std::max(element, 0)) : 0;
        for (size_t e = start; e < elements.size(); ++e) {
            if (elements[e]->m_mnemonic != text && !elements[e]->MatchDevice(text, 0)) continue;
            m_currentNetwork = network = int32_t(n);
            m_currentElement = element = int32_t(e);
            return true;
        }
    }
    return false;
}

std::string CFBDProgram::GetHitMnemonic(int32_t network, int32_t element) const {
    // Callers pass positions that FindNextHit returned; any other gives "".
    if (network < 0 || size_t(network) >= m_networks.size()) return {};
    const auto& elements = m_networks[size_t(network)].m_elements;
    if (element < 0 || size_t(element) >= elements.size()) return {};
    return GetElementMnemonic(elements[size_t(element)].get());
}

// The element must not be null.
std::string CFBDProgram::GetElementMnemonic(const CElement* element) {
    return element->m_mnemonic;
}

bool CFBDProgram::IsDeviceText(const std::string& text) {
    if (text.size() < 2) return false;
    // X and Y take octal digits only: "X18" is refused here, while "M18" goes on to the operand
    // parser.
    const bool octal = text[0] == 'X' || text[0] == 'Y';
    for (size_t i = 1; i < text.size(); ++i)
        if (!IsAsciiDigit(text[i]) || (octal && text[i] > '7')) return false;
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    // Digits alone do not decide: the parser must also give an operand that occurs in the text,
    // and one starting with K does not count.
    for (const std::string& token : tokens)
        if ((token.empty() || token[0] != 'K') && text.find(token) != std::string::npos) return true;
    return false;
}

// Returns the first operand that starts with a listed letter, so of K4 and D10 it gives D10;
// without one the result is empty.
std::string CFBDProgram::GetOperandDevice(const std::string& text) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    for (const std::string& token : tokens)
        if (!token.empty() && std::string_view("CDMPSTVXYZ").find(token[0]) != std::string_view::npos)
            return token;
    return {};
}

} // namespace qv
