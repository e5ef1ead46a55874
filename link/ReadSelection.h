#pragma once
// What the Read command fetches from the controller: the five read flags the
// main frame keeps between commands, the check-box tree in which the user
// ticks them (its items by model family, how a tick spreads, and how OK turns
// the ticks into flags), the widening to the whole controller when no project
// is open, and the fixed order of the read transfers.
//
// The family throughout is the one of the controller being read (the Read
// command sets it for the time the tree is shown).
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The tree items by their item data.
namespace ReadItem {
enum : int32_t {
    Project = 0,
    Programs = 1,
    Parameters = 2000,
    Comments = 2100,
    Documents = 2200,
    ElementMemory = 2500
};
}

inline constexpr int32_t kNothingSelectedText = 62713;
inline constexpr int32_t kSelectionWidenedText = 61542;

// The main frame's read flags (0 or 1 each); they keep their values between
// Read commands, and a flag whose item is absent may keep an old value.
struct ReadSelection {
    int32_t programs = 0;
    int32_t comments = 0;
    int32_t parameters = 0;
    int32_t documents = 0;     // the controller's document texts
    int32_t elementMemory = 0; // the element-memory tables

    bool Any() const { return programs || comments || parameters || documents || elementMemory; }
    bool operator==(const ReadSelection&) const = default;
};

struct ReadSelectionItem {
    int32_t data = 0;
    std::string label; // the name of the display language (ProjectPartText)
    bool ticked = false;
};

// The tree of the read-selection dialog, without the dialog.
class ReadSelectionTree {
public:
    // The root (the project) and below it the programs (ticked), then,
    // unticked, the parameters (families 0 and 1 only), the comments, the
    // file registers (families 0 and 1 only) and the element memory.
    explicit ReadSelectionTree(int32_t family);

    const std::vector<ReadSelectionItem>& Items() const { return m_items; }
    bool Has(int32_t data) const;
    bool IsTicked(int32_t data) const;

    // The user set an item's box (a click that leaves the box as it was
    // passes its current state). A root box that changed takes every item
    // below it along; the programs item has none below it; any other item
    // changes only itself. A click that changed no box changes nothing.
    void SetTicked(int32_t data, bool ticked);

    // OK: the ticks become the read flags. A ticked programs item also reads
    // the parameters on families 2-5, where they travel with the programs;
    // an absent item leaves its flag, except that absent file registers
    // clear read-documents. Returns 0, or 62713 when no flag is set after
    // it (the dialog stays open; the flags keep what OK wrote).
    int32_t Accept(ReadSelection& selection) const;

private:
    ReadSelectionItem* Find(int32_t data);

    int32_t m_family = 0;
    std::vector<ReadSelectionItem> m_items; // the root first
    // The box states the tree last acted on.
    bool m_rootFlag = false;
    bool m_programsFlag = false;
};

// Reading into no open project reads the whole controller: programs,
// comments and element memory on families 2-5, all five parts on the others.
// Sets what is missing and returns 61542 when it had to, else 0.
int32_t WidenToWholeController(ReadSelection& selection, int32_t controllerFamily);

enum class ReadStep { Parameters, Programs, Comments, Documents, ElementMemory };

// The read transfers to run, in their fixed order: parameters, programs,
// comments, document texts (families 0 and 1 only), element memory.
std::vector<ReadStep> ReadSteps(const ReadSelection& selection, int32_t family);

} // namespace qv
