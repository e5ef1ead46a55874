#pragma once
// The display-text conversion of the traditional/simplified display switch:
// every text of the project passes through ConvertDisplayText when the
// display switches. The switch runs its pass over the project twice: once
// to collect the texts (so that it can plan their conversion as a whole,
// platform/ScriptSwitchPlan.h) and once to put each text's new form in, by
// its place in the pass (two texts of one form may get different ones).
// Outside a scope the conversion changes no text. Each text passes with its
// place (platform/TextPlace.h), which the collecting scope notes beside it.
#include "platform/TextPlace.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

// The kinds of place that hold a project's texts (TextPlace::kind). Rows,
// networks and chart blocks pass as Other, told apart by their order.
namespace TextPlaceKind {
enum : uint32_t {
    Other = 0,
    ProgramName,
    DeviceComment, // owner: the comment class and the device number
    Alias,         // owner: the P label
    Title,
    Description,
    DocumentText, // owner: the text's index
    PrintSlot,    // owner: the slot's index, footers after headers
    ValueTableName,
    NodeName, // owner of the node kinds: the node id
    NodeDeviceText,
};
}

// The one display-text conversion. Within a collecting scope of this thread
// the text is noted and comes back unchanged; within a replacing scope a
// text found among its replacements comes back as its replacement; within a
// placing scope the n-th text passed comes back as the scope's n-th text;
// without a scope the text comes back unchanged.
std::string ConvertDisplayText(std::string_view text, TextPlace place = {});

// Puts a conversion in force on this thread while it lives (scopes nest; the
// one made last wins).
class DisplayTextConversionScope {
public:
    // Every text passed through the conversion is appended to 'texts', and
    // its place to 'places' where given.
    explicit DisplayTextConversionScope(std::vector<std::string>& texts,
                                        std::vector<TextPlace>* places = nullptr);
    // A text among the keys of 'replacements' becomes its value.
    explicit DisplayTextConversionScope(const std::unordered_map<std::string, std::string>& replacements);
    // The n-th text passed through the conversion becomes texts[n] (for a
    // pass that visits the texts in the order of the collecting one); a text
    // beyond them stays, and with 'expected', so does the n-th text when it
    // is not expected[n] (the pass visits other texts than the plan was
    // made for).
    struct ByPlace {
        const std::vector<std::string>& texts;
        const std::vector<std::string>* expected = nullptr;
    };
    explicit DisplayTextConversionScope(ByPlace byPlace);
    // Every text becomes what 'convert' makes of it (the readers' decoding,
    // the memory files' tokens, the script conversion of the switch).
    using Conversion = std::function<std::string(std::string_view text, const TextPlace& place)>;
    explicit DisplayTextConversionScope(Conversion convert);
    ~DisplayTextConversionScope();
    DisplayTextConversionScope(const DisplayTextConversionScope&) = delete;
    DisplayTextConversionScope& operator=(const DisplayTextConversionScope&) = delete;

    // True once a text passed through the conversion came out different.
    bool ChangedAny() const { return m_changed; }

private:
    friend std::string ConvertDisplayText(std::string_view text, TextPlace place);
    std::vector<std::string>* m_collected = nullptr;
    std::vector<TextPlace>* m_places = nullptr;
    const std::unordered_map<std::string, std::string>* m_replacements = nullptr;
    const std::vector<std::string>* m_byPlace = nullptr;
    const std::vector<std::string>* m_expected = nullptr;
    Conversion m_convert;
    size_t m_place = 0;
    bool m_changed = false;
    DisplayTextConversionScope* m_outer;
};

} // namespace qv
