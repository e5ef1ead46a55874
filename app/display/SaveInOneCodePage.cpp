/*
 * Settles, before a save, what becomes of project texts that the project's code page cannot hold.
 * SettleCodePageForSave collects the placed texts, TextsLacking picks out those that do not
 * encode, and the remedies that would work for all of them decide which message is shown. The
 * answer switches the code page of the document and the system, writes folded texts back into the
 * project, or changes nothing and returns false.
 */
#include "app/display/SaveInOneCodePage.h"

#include "app/display/DisplaySwitch.h"
#include "app/display/ProjectTextMessages.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectTexts.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace qv {
namespace {

// A text with only bytes below 0x80, or an empty one, counts as held by either code page and skips
// CanEncode.
bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The texts (each once, in the order they come, with how many places hold
// it) whose characters code page cp lacks.
std::vector<PlacedText> TextsLacking(const std::vector<std::string>& texts, CodePage cp) {
    std::vector<PlacedText> lacking;
    // Maps a text already met to its position in lacking, or to SIZE_MAX when the code page holds
    // it, so each distinct text is tested once. The keys are views into texts, which must outlive
    // the map unchanged. For A, B, A with only A lacking, the map holds A at 0 and B at SIZE_MAX,
    // and lacking ends as A with 2 places.
    std::unordered_map<std::string_view, size_t> index;
    for (const std::string& text : texts) {
        if (IsAscii(text)) continue;
        if (const auto found = index.find(text); found != index.end()) {
            if (found->second != SIZE_MAX) ++lacking[found->second].places;
            continue;
        }
        if (CanEncode(text, cp)) {
            index.emplace(text, SIZE_MAX);
            continue;
        }
        // The size before push_back is the position the new entry gets.
        index.emplace(text, lacking.size());
        lacking.push_back({text, cp, 1});
    }
    return lacking;
}

bool AllEncode(const std::vector<std::string>& texts, CodePage cp) {
    return std::all_of(texts.begin(), texts.end(),
                       [cp](const std::string& text) { return IsAscii(text) || CanEncode(text, cp); });
}

} // namespace

bool SettleCodePageForSave(DisplaySwitchHost& host) {
    ProjectDocument* doc = host.GetProjectDoc();
    if (!doc) return true;
    const ProjectRecordTexts records = RecordTextsOf(host);
    const PlacedTexts placed = CollectPlacedProjectTexts(*doc, records);
    const CodePage cp = doc->textCodePage;
    const std::vector<PlacedText> lacking = TextsLacking(placed.texts, cp);
    if (lacking.empty()) return true;
    const CodePage other = OtherCodePage(cp);
    // Checks the whole set, not just lacking: a text that cp holds may be missing from the other
    // page.
    const bool otherHoldsAll = AllEncode(placed.texts, other);
    // Each text as it would be saved with the characters the code page lacks
    // in their other script's form.
    std::vector<PlacedText> folded;
    std::unordered_map<std::string, std::string> foldings;
    // One text without a folded form rules folding out for all; the empty list signals that to the
    // branches below.
    for (const PlacedText& text : lacking) {
        std::optional<std::string> form = FoldIntoCodePage(text.text, cp);
        if (!form) {
            folded.clear();
            break;
        }
        // Copied into the map before the next line moves the string away.
        foldings.emplace(text.text, *form);
        folded.push_back({std::move(*form), cp, text.places});
    }
    const char* name = CodePageName(cp);
    const int places = int(PlacesOf(lacking));
    const std::string named = NamedTexts(lacking);
    // Starting from Back means that a dialog left without choosing a remedy changes nothing.
    enum class Way { Back, OtherCodePage, Folded } way = Way::Back;
    if (otherHoldsAll && !folded.empty()) {
        const int answer = Ui().MessageBox(
            Format(ResourceString(SaveCodePageText::OtherCodePageOrFolded).c_str(), name, places, name,
                   named.c_str(), CodePageName(other), name, NamedTexts(folded).c_str()),
            {}, MsgBox::YesNoCancel | MsgBox::IconWarning);
        way = answer == MsgBox::IdYes ? Way::OtherCodePage : answer == MsgBox::IdNo ? Way::Folded : Way::Back;
    } else if (otherHoldsAll) {
        const int answer = Ui().MessageBox(Format(ResourceString(SaveCodePageText::OtherCodePageOnly).c_str(),
                                                  name, places, name, named.c_str(), CodePageName(other)),
                                           {}, MsgBox::YesNo | MsgBox::IconWarning);
        if (answer == MsgBox::IdYes) way = Way::OtherCodePage;
    } else if (!folded.empty()) {
        const int answer =
            Ui().MessageBox(Format(ResourceString(SaveCodePageText::FoldedOnly).c_str(), name, places, name,
                                   named.c_str(), name, NamedTexts(folded).c_str()),
                            {}, MsgBox::YesNo | MsgBox::IconWarning);
        if (answer == MsgBox::IdYes) way = Way::Folded;
    } else {
        Ui().MessageBox(Format(ResourceString(SaveCodePageText::NeitherWay).c_str(), name, places, name,
                               named.c_str(), name, CodePageName(other)),
                        {}, MsgBox::Ok | MsgBox::IconWarning);
    }
    switch (way) {
    case Way::OtherCodePage:
        doc->textCodePage = other;
        SetSystemCodePage(other);
        return true;
    case Way::Folded: {
        // A full copy keeps results matched to placed.texts by position; texts without a folding
        // go back as they were.
        std::vector<std::string> results = placed.texts;
        for (std::string& text : results)
            if (const auto found = foldings.find(text); found != foldings.end()) text = found->second;
        // The views are refreshed only when PlaceProjectTexts returns true, but the save goes on
        // either way.
        if (PlaceProjectTexts(*doc, records, results, &placed.texts)) ShowRewrittenTexts(host, *doc);
        return true;
    }
    case Way::Back:
        break;
    }
    return false;
}

} // namespace qv
