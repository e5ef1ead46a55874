#include "editors/fbd/FBDJumpTargetRules.h"

#include "editors/fbd/FBDDialogNumbers.h"

#include <cstdio>

namespace qv {

bool PinCountTypingAllowed(uint32_t count) {
    return count <= uint32_t(kFBDMaxPinCount);
}

bool PinCountAccepted(uint32_t count) {
    return count >= uint32_t(kFBDMinPinCount);
}

char JumpTargetLetter(FBDJumpTargetKind kind) {
    return kind == FBDJumpTargetKind::Label ? 'P' : 'I';
}

namespace {

// Labels stop at P255 and skip P63, which the controller keeps for the end
// of the program; pointers are the input interrupts, the timer interrupts
// by tens and the counter interrupts.
bool JumpTargetNumberOffered(FBDJumpTargetKind kind, int64_t n) {
    if (kind == FBDJumpTargetKind::Label) return n >= 0 && n <= 255 && n != 63;
    return (n >= 0 && n <= 10) || n == 20 || n == 30 || n == 40 || n == 50 || n == 60 ||
           (n >= 100 && n <= 899);
}

int64_t JumpTargetLimit(FBDJumpTargetKind kind) {
    return kind == FBDJumpTargetKind::Label ? 256 : 900;
}

} // namespace

std::vector<std::string> JumpTargetItems(FBDJumpTargetKind kind) {
    std::vector<std::string> items;
    char text[16];
    for (int32_t n = 0; n < JumpTargetLimit(kind); ++n) {
        if (!JumpTargetNumberOffered(kind, n)) continue;
        if (kind == FBDJumpTargetKind::Label)
            std::snprintf(text, sizeof text, "P%d", n);
        else
            std::snprintf(text, sizeof text, "I%03d", n);
        items.emplace_back(text);
    }
    return items;
}

int32_t JumpTargetItemOf(FBDJumpTargetKind kind, const std::string& deviceText) {
    const int64_t n =
        kind == FBDJumpTargetKind::Label
            ? DecimalNumberAfterLetter(deviceText)
            : DecimalNumberOf(deviceText.size() > 3 ? deviceText.substr(deviceText.size() - 3)
                                                    : deviceText.substr(1 < deviceText.size() ? 1 : 0));
    if (n < 0 || !JumpTargetNumberOffered(kind, n)) return -1;
    if (kind == FBDJumpTargetKind::Label) return int32_t(n <= 62 ? n : n - 1);
    if (n <= 10) return int32_t(n);
    if (n < 100) return int32_t(n / 10 + 9);
    return int32_t(n - 84);
}

FBDEditVerdict JumpTargetTypingVerdict(FBDJumpTargetKind kind, const std::string& text) {
    if (text.empty()) return FBDEditVerdict::Keep;
    const char letter = JumpTargetLetter(kind);
    if (text[0] != letter && text[0] != char(letter - 'A' + 'a')) return FBDEditVerdict::RestoreSelectAll;
    // A number beyond the list stays for OK to refuse with its message: a
    // digit dropped while typing would name another label (P256 -> P25).
    return AllDecimalDigits(text.substr(1)) ? FBDEditVerdict::Keep : FBDEditVerdict::RestoreSelection;
}

FBDJumpTargetAnswer ComposeJumpTarget(FBDJumpTargetKind kind, const std::string& comboText) {
    std::string number = comboText.size() > 1 ? comboText.substr(1) : std::string("0");
    if (kind == FBDJumpTargetKind::Pointer && number.size() < 3) number.insert(0, 3 - number.size(), '0');
    FBDJumpTargetAnswer answer;
    answer.deviceText = std::string(1, JumpTargetLetter(kind)) + number;
    const int64_t n = AllDecimalDigits(number) ? DecimalNumberOf(number) : -1;
    answer.accepted = n >= 0 && JumpTargetNumberOffered(kind, n);
    return answer;
}

} // namespace qv
