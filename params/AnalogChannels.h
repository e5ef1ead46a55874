#pragma once
// The rules of the A/D and D/A channel dialogs: which module holds a
// channel, the caption that names it, which mode buttons a module's kind
// offers, and how a mode is stored. Channels count from 1 across the chain.
#include "core/controller/ExpansionModule.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qv {

inline constexpr int32_t kMsgAdChannelCaption = 62762; // "A%d--第%d个扩展的AD通道%d"
inline constexpr int32_t kMsgDaChannelCaption = 62763; // "DA%d--第%d个扩展的DA通道%d"

// The mode buttons of the A/D dialog, by mode code 0-11.
inline constexpr std::array<int, 12> kAdModeButtons{1030, 1044, 1046, 1048, 1076, 1052,
                                                    1054, 1061, 1079, 1064, 1080, 1070};
// The mode buttons of the D/A dialog, codes 0-4.
inline constexpr std::array<int, 5> kDaModeButtons{1030, 1044, 1046, 1048, 1076};

enum class ChannelDirection { Input, Output };

struct ChannelOwner {
    int32_t kind = 0;     // kind of the module holding the channel; 0 when none does
    int32_t position = 0; // its position in the chain from 0
    int32_t index = 0;    // the channel's number within the module from 1; 0 when none
};

// The last module of the chain that owns analogue channels of the direction
// and whose range encloses the channel.
ChannelOwner FindChannelOwner(std::span<const ExpansionModule> chain, ChannelDirection direction,
                              int32_t channel);
// The caption of the dialog's group box for a channel.
std::string ChannelCaption(std::span<const ExpansionModule> chain, ChannelDirection direction,
                           int32_t channel);
// The last channel of the direction in the chain (the last module's end).
int32_t LastChannel(std::span<const ExpansionModule> chain, ChannelDirection direction);

// What the A/D dialog shows for a module kind: each mode button visible or
// not and enabled or not, and the mode code shown for the stored mode (-1
// when the stored mode's button is hidden: none of the group is chosen).
// The RD and TM modules (kinds 32-34, 201-203) show their stored mode
// unchanged: its button shows beside their own when they do not offer it.
struct AdModeView {
    std::array<bool, 12> visible{};
    std::array<bool, 12> enabled{};
    int32_t shownMode = 0;
};
AdModeView AdModeViewOf(int32_t kind, int32_t storedMode);

// The D/A dialog shows a stored mode above 4 as 0.
int32_t DaShownMode(int32_t storedMode);

// What a dialog stores for the chosen mode code: 1-11 unchanged, anything
// else (-1 when none is chosen) as 0.
int32_t StoredModeOf(int32_t chosen);

} // namespace qv
