/*
 * Works out which module of the expansion chain a channel belongs to and translates between stored
 * modes and mode buttons. FindChannelOwner filters by kind first and by channel range second, and
 * ChannelCaption builds on its result. AdModeViewOf maps a stored mode to the buttons, and
 * StoredModeOf maps a choice back. The functions keep no state.
 */
#include "params/AnalogChannels.h"

#include "document/MessageText.h"

#include <algorithm>
#include <initializer_list>

namespace qv {

namespace {

// The kinds overlap with OwnsOutputs: 45 passes both tests, 30 only this one, so a module can own
// channels of both directions.
bool OwnsInputs(int32_t k) {
    return k == 6 || (k >= 30 && k <= 49) || (k >= 200 && k <= 219) || (k >= 240 && k <= 499);
}
bool OwnsOutputs(int32_t k) {
    return k == 8 || (k >= 40 && k <= 50) || (k >= 220 && k <= 499);
}

} // namespace

ChannelOwner FindChannelOwner(std::span<const ExpansionModule> chain, ChannelDirection direction,
                              int32_t channel) {
    ChannelOwner owner;
    for (size_t i = 0; i < chain.size(); ++i) {
        const ExpansionModule& m = chain[i];
        const bool input = direction == ChannelDirection::Input;
        if (!(input ? OwnsInputs(m.kind) : OwnsOutputs(m.kind))) continue;
        const int32_t start = input ? m.adStart : m.daStart;
        const int32_t end = input ? m.adEnd : m.daEnd;
        // A later match replaces an earlier one. For a range of 5 to 8, channel 6 gets index 6 - 5
        // + 1 = 2.
        if (start <= channel && channel <= end) owner = {m.kind, int32_t(i), channel - start + 1};
    }
    return owner;
}

std::string ChannelCaption(std::span<const ExpansionModule> chain, ChannelDirection direction,
                           int32_t channel) {
    const ChannelOwner owner = FindChannelOwner(chain, direction, channel);
    return FormatMessageArgs(direction == ChannelDirection::Input ? kMsgAdChannelCaption
                                                                  : kMsgDaChannelCaption,
                             {channel, owner.position + 1, owner.index});
}

int32_t LastChannel(std::span<const ExpansionModule> chain, ChannelDirection direction) {
    if (chain.empty()) return 0;
    // The last module's kind is not checked, so one without channels of this direction must carry
    // forward the end reached before it.
    return direction == ChannelDirection::Input ? chain.back().adEnd : chain.back().daEnd;
}

AdModeView AdModeViewOf(int32_t kind, int32_t storedMode) {
    AdModeView view;
    view.enabled.fill(true);
    view.visible[0] = true;
    view.shownMode = storedMode;
    auto show = [&view](int first, int last) {
        for (int code = first; code <= last; ++code)
            view.visible[size_t(code)] = true;
    };
    auto disable = [&view](std::initializer_list<int> codes) {
        for (int code : codes)
            view.enabled[size_t(code)] = false;
    };
    if (kind == 31 || (kind >= 32 && kind <= 34) || (kind >= 201 && kind <= 203)) {
        show(4, 7);
        // Kind 31 accepts 0 and 4 to 7; a stored 9 shows as 0.
        if (kind == 31 && storedMode != 0 && (storedMode < 4 || storedMode > 7)) view.shownMode = 0;
        if (kind == 32 || kind == 201) disable({5, 6, 7});
        if (kind == 33 || kind == 202) disable({4, 6, 7});
        if (kind == 34 || kind == 203) disable({4, 5});
        // The RD and TM modules show a stored mode as it is, even one their
        // own buttons do not offer, so that OK keeps it.
        if (kind != 31 && storedMode >= 1 && storedMode <= 11) view.visible[size_t(storedMode)] = true;
    } else if (kind == 204) {
        show(8, 11);
        if (storedMode > 11) view.shownMode = 0;
    } else {
        show(1, 3);
        if (storedMode > 3) view.shownMode = 0;
    }
    // The clamp keeps the index inside the 12 entries. Kind 204 with stored mode 5 shows only
    // buttons 0 and 8 to 11, so the result is -1, which StoredModeOf turns into 0.
    if (!view.visible[size_t(std::clamp(view.shownMode, 0, 11))]) view.shownMode = -1;
    return view;
}

int32_t DaShownMode(int32_t storedMode) {
    // Only the upper end is limited: 4 stays 4, 5 becomes 0, and a negative mode passes unchanged.
    return storedMode > 4 ? 0 : storedMode;
}

int32_t StoredModeOf(int32_t chosen) {
    return chosen >= 1 && chosen <= 11 ? chosen : 0;
}

} // namespace qv
