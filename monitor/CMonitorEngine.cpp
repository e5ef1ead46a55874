/*
 * Sorts operand texts into the lists a monitor cycle needs and hands out copies of them under a
 * mutex. The prefix or first letter of a text picks the list, and the digits of an address text
 * give the number filed. SetWatchList and SetWatchTexts each replace their own part of the set and
 * leave the other's alone, so they can be called in either order.
 */
#include "monitor/CMonitorEngine.h"

#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// The decimal number after the first character; false for an empty or
// non-digit rest, or one too long for any device.
bool WatchNumberAfterLetter(std::string_view text, int32_t& number) {
    // The text must not be empty, as substr(1) would throw; FileWatchText makes sure of this
    // before both of its calls.
    std::string_view digits = text.substr(1);
    // Five digits reach 99999 at most, so the sum below cannot overflow.
    if (digits.empty() || digits.size() > 5) return false;
    number = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) return false;
        number = number * 10 + (c - '0');
    }
    return true;
}

void InsertWatchAddress(std::vector<int32_t>& list, int32_t number) {
    // The list stays sorted and free of repeats: 7 goes between 5 and 9, and a second 7 is
    // dropped.
    auto at = std::lower_bound(list.begin(), list.end(), number);
    if (at == list.end() || *at != number) list.insert(at, number);
}

bool AreaOfLetter(char letter, WatchArea& area) {
    switch (letter) {
    case 'X':
        area = WatchArea::X;
        return true;
    case 'Y':
        area = WatchArea::Y;
        return true;
    case 'M':
        area = WatchArea::M;
        return true;
    case 'S':
        area = WatchArea::S;
        return true;
    case 'T':
        area = WatchArea::T;
        return true;
    case 'C':
        area = WatchArea::C;
        return true;
    case 'D':
        area = WatchArea::D;
        return true;
    case 'W':
        area = WatchArea::W;
        return true;
    case 'Z':
        area = WatchArea::Z;
        return true;
    case 'V':
        area = WatchArea::V;
        return true;
    default:
        return false;
    }
}

} // namespace

void CMonitorEngine::FileWatchText(MonitorWatchSet& set, const std::string& text) {
    if (text.empty()) return;
    if (text[0] == '#') {
        // Kept as text in the order filed, repeats included: #D100 adds D100.
        if (text.size() > 1) set.doubleWords.push_back(text.substr(1));
        return;
    }
    int32_t number = 0;
    if (text[0] == ';') {
        std::string_view rest = std::string_view(text).substr(1);
        if (rest.empty() || !WatchNumberAfterLetter(rest, number)) return;
        InsertWatchAddress(rest[0] == 'C' ? set.counterValues : set.timerValues, number);
        return;
    }
    WatchArea area;
    if (!AreaOfLetter(text[0], area) || !WatchNumberAfterLetter(text, number)) return;
    InsertWatchAddress(set.Area(area), number);
}

void CMonitorEngine::SetWatchList(std::vector<std::string> texts) {
    // Filed into a local set before locking, so a cycle waiting for its snapshot is not held up by
    // the parsing.
    MonitorWatchSet filed;
    for (const std::string& text : texts)
        FileWatchText(filed, text);
    std::lock_guard lock(m_mutex);
    // The composite texts are moved out of the old set first, since the next line overwrites all
    // of it.
    filed.watchTexts = std::move(m_set.watchTexts);
    m_set = std::move(filed);
}

void CMonitorEngine::SetWatchTexts(std::vector<std::string> texts) {
    std::lock_guard lock(m_mutex);
    m_set.watchTexts = std::move(texts);
}

MonitorWatchSet CMonitorEngine::Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_set;
}

} // namespace qv
