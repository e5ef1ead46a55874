/*
 * Maps between device texts, device numbers and list positions for the device dialogs.
 * DeviceListSpans is the one source of the numbers on offer: the list items, the item lookup and
 * the acceptance of an answer all go through it, so they agree. X and Y numbers are read and
 * printed in octal, yet spans and lookups work on the plain value. Typing is filtered loosely by
 * DeviceTypingVerdict, and ComposeDeviceText makes the strict check.
 */
#include "editors/fbd/FBDDeviceDialogRules.h"

#include "core/controller/ModelFamilies.h"
#include "editors/fbd/FBDDialogNumbers.h"

#include <cstdio>

namespace qv {

namespace {

bool IsSmallFamily(int32_t family) {
    return family == ModelMode::QH || family == ModelMode::VB8;
}

bool IsOctalKind(FBDDeviceKind kind) {
    return kind == FBDDeviceKind::X || kind == FBDDeviceKind::Y;
}

// The last timer of a model whose timers form one range.
int32_t LastModelTimer(const DeviceRanges& r) {
    return r.tFirstMax;
}

// An empty text passes, so a bare letter such as "X" reads as number 0.
bool AllOctalDigits(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '7') return false;
    return true;
}

int64_t OctalNumberOf(const std::string& text) {
    int64_t n = 0;
    for (char c : text) {
        // Stopping once n exceeds 0777777 keeps it from overflowing on long input. The result is
        // then still far above 0377, so no list holds it.
        if (c < '0' || c > '7' || n > 0777777) break;
        n = n * 8 + (c - '0');
    }
    return n;
}

// The number a device text names: octal for X and Y, decimal otherwise;
// -1 when the text after the letter holds a wrong digit.
int64_t DeviceNumberOf(FBDDeviceKind kind, const std::string& number) {
    if (IsOctalKind(kind)) return AllOctalDigits(number) ? OctalNumberOf(number) : -1;
    return AllDecimalDigits(number) ? DecimalNumberOf(number) : -1;
}

std::string DeviceItemText(FBDDeviceKind kind, int32_t n) {
    char text[16];
    if (IsOctalKind(kind))
        std::snprintf(text, sizeof text, "%c%03o", DeviceKindLetter(kind), unsigned(n));
    else
        std::snprintf(text, sizeof text, "%c%d", DeviceKindLetter(kind), n);
    return text;
}

} // namespace

char DeviceKindLetter(FBDDeviceKind kind) {
    // Indexed by the enum's value, so the order must match FBDDeviceKind; DeviceKindOfCode relies
    // on that order too.
    static constexpr char kLetters[] = {'X', 'Y', 'M', 'S', 'T', 'C'};
    return kLetters[int(kind)];
}

FBDDeviceKind DeviceKindOfCode(int32_t elementCode) {
    const int32_t k = elementCode - 70000;
    // A code outside 70000 to 70005 falls back to X.
    return k >= 0 && k <= 5 ? FBDDeviceKind(k) : FBDDeviceKind::X;
}

// The small families are tested before the model ranges. Spans must ascend without overlap, since
// DeviceListItemOf counts positions across them.
std::vector<FBDDeviceSpan> DeviceListSpans(FBDDeviceKind kind, int32_t family, const DeviceRanges& r) {
    const bool small = IsSmallFamily(family);
    const bool model = family >= ModelMode::MV200;
    switch (kind) {
    case FBDDeviceKind::X:
    case FBDDeviceKind::Y:
        return {{0, 0377}};
    case FBDDeviceKind::M:
        if (small) return {{0, 1535}, {8000, 8511}};
        if (model) return {{0, r.mFirstMax}, {r.mSecondMin, r.mMax}};
        return {{0, 8511}};
    case FBDDeviceKind::S:
        return {{0, small ? 1023 : model ? r.sMax : 4095}};
    case FBDDeviceKind::T:
        if (small) return {{0, 39}, {196, 255}};
        return {{0, model ? LastModelTimer(r) : 511}};
    case FBDDeviceKind::C:
        if (small) return {{0, 99}, {220, 255}};
        return {{0, model ? r.cMax : 255}};
    }
    return {};
}

std::vector<std::string> DeviceListItems(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges) {
    std::vector<std::string> items;
    for (const FBDDeviceSpan& span : DeviceListSpans(kind, family, ranges))
        for (int32_t n = span.first; n <= span.last; ++n)
            items.push_back(DeviceItemText(kind, n));
    return items;
}

int32_t DeviceListItemOf(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges,
                         const std::string& deviceText) {
    if (deviceText.empty()) return -1;
    // The first character is skipped unchecked, so the caller must pass a text of the right kind.
    const int64_t n = DeviceNumberOf(kind, deviceText.substr(1));
    if (n < 0) return -1;
    int64_t before = 0;
    for (const FBDDeviceSpan& span : DeviceListSpans(kind, family, ranges)) {
        // For a small family M8000 lies in the second span: 1536 items come before it, so its item
        // is 1536. M2000 falls in the gap and gives -1.
        if (n >= span.first && n <= span.last) return int32_t(before + n - span.first);
        before += span.last - span.first + 1;
    }
    return -1;
}

int32_t DeviceTextLimit(FBDDeviceKind kind) {
    return kind == FBDDeviceKind::M || kind == FBDDeviceKind::S ? 5 : 4;
}

FBDEditVerdict DeviceTypingVerdict(FBDDeviceKind kind, const std::string& text) {
    if (text.empty()) return FBDEditVerdict::Keep;
    const char letter = DeviceKindLetter(kind);
    // Either case of the letter is let through; ComposeDeviceText later writes the capital.
    if (text[0] != letter && text[0] != char(letter - 'A' + 'a')) return FBDEditVerdict::RestoreSelectAll;
    // Any decimal digit stays, also 8 and 9 of an octal device and a number
    // beyond the list: OK refuses such a number with a message, where a
    // digit dropped while typing would silently name another device.
    return AllDecimalDigits(text.substr(1)) ? FBDEditVerdict::Keep : FBDEditVerdict::RestoreSelection;
}

FBDDeviceAnswer ComposeDeviceText(FBDDeviceKind kind, int32_t family, const DeviceRanges& ranges,
                                  const std::string& comboText) {
    // Whatever stands first is dropped and the kind's own letter put in its place, so "x17"
    // becomes "X017".
    std::string number = comboText.size() > 1 ? comboText.substr(1) : std::string();
    if (IsOctalKind(kind)) {
        // Padding does not check digits: "X8" becomes "X008", which the lookup then refuses
        // because 8 is not octal.
        if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    } else {
        // The last digit is kept even if it is zero, so "T000" gives "T0" and "M0010" gives "M10".
        while (number.size() > 1 && number[0] == '0')
            number.erase(0, 1);
        if (number.empty()) number = "0";
    }
    FBDDeviceAnswer answer;
    answer.deviceText = std::string(1, DeviceKindLetter(kind)) + number;
    answer.accepted = DeviceListItemOf(kind, family, ranges, answer.deviceText) >= 0;
    return answer;
}

} // namespace qv
