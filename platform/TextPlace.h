#pragma once
// Where a text stands in a project, and how the texts of one moment are
// found again among those of a later one. A text keeps what is known about
// it (where it came from, what a switch gave it) while it stays unchanged in
// its place; its bytes alone never tell it from another text, which may
// hold the same bytes elsewhere.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The place of one text: the kind of place, and its owner's identity within
// that kind where the owner has one (a device comment's class and number, a
// print slot's index, a node's id). Texts of owners without one (program
// rows, networks, chart blocks) share owner 0 and are told apart by their
// order among the texts.
struct TextPlace {
    uint32_t kind = 0;
    int64_t owner = 0;
    // The bytes the place holds at most; 0 where the text must keep its
    // length (a fixed field, or a place that does not say).
    uint32_t maxBytes = 0;

    bool operator==(const TextPlace&) const = default;
};

// Texts in the order a pass over a project gave them, each with its place.
struct PlacedTexts {
    std::vector<TextPlace> places;
    std::vector<std::string> texts;
};

// For each text of 'now', the index in 'before' of the same text in the same
// place, or -1 for a text put there since (or changed there). A text is the
// same when its place's kind and owner and its bytes are; of texts whose
// owners have no identity, those that keep their order are matched, so that
// texts added or removed elsewhere move no match onto another text (a text
// that occurs once on each side anchors the match, then what stands
// between two anchors is matched the same way).
std::vector<int64_t> MatchTextPlaces(const PlacedTexts& before, const PlacedTexts& now);

} // namespace qv
