#include "platform/TextPlace.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace qv {
namespace {

struct PlaceGroup {
    uint32_t kind;
    int64_t owner;
    bool operator==(const PlaceGroup&) const = default;
};

struct PlaceGroupHash {
    size_t operator()(const PlaceGroup& g) const { return std::hash<int64_t>()(g.owner) * 31 + g.kind; }
};

// The texts of one group of places on both sides, by their index in the
// whole list.
struct GroupTexts {
    std::vector<size_t> before, now;
};

// The longest run of anchors (pairs of positions, ordered by the second)
// whose first positions rise too.
std::vector<std::pair<size_t, size_t>> RisingAnchors(const std::vector<std::pair<size_t, size_t>>& anchors) {
    std::vector<size_t> tails; // index into anchors of the last of each run length
    std::vector<size_t> previous(anchors.size(), SIZE_MAX);
    for (size_t k = 0; k < anchors.size(); ++k) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), anchors[k].first,
                                         [&](size_t t, size_t first) { return anchors[t].first < first; });
        if (at != tails.begin()) previous[k] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<std::pair<size_t, size_t>> run;
    for (size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = previous[k])
        run.push_back(anchors[k]);
    std::reverse(run.begin(), run.end());
    return run;
}

// Matches the texts b (now) to the texts a (before) in order: equal ends
// first, then the texts that occur once on each side and keep their order,
// then what lies between them the same way. matched[j] becomes the index in
// a of b[j]'s match.
void MatchInOrder(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b,
                  std::vector<int64_t>& matched) {
    struct Range {
        size_t a0, a1, b0, b1;
    };
    std::vector<Range> pending = {{0, a.size(), 0, b.size()}};
    struct Occurrences {
        size_t inA = 0, atA = 0, inB = 0;
    };
    std::unordered_map<std::string_view, Occurrences> occurrences;
    while (!pending.empty()) {
        Range r = pending.back();
        pending.pop_back();
        for (; r.a0 < r.a1 && r.b0 < r.b1 && a[r.a0] == b[r.b0]; ++r.a0, ++r.b0)
            matched[r.b0] = int64_t(r.a0);
        for (; r.a0 < r.a1 && r.b0 < r.b1 && a[r.a1 - 1] == b[r.b1 - 1]; --r.a1, --r.b1)
            matched[r.b1 - 1] = int64_t(r.a1 - 1);
        if (r.a0 == r.a1 || r.b0 == r.b1) continue;
        occurrences.clear();
        for (size_t i = r.a0; i < r.a1; ++i) {
            Occurrences& o = occurrences[a[i]];
            ++o.inA;
            o.atA = i;
        }
        for (size_t j = r.b0; j < r.b1; ++j)
            if (const auto found = occurrences.find(b[j]); found != occurrences.end()) ++found->second.inB;
        std::vector<std::pair<size_t, size_t>> anchors;
        for (size_t j = r.b0; j < r.b1; ++j)
            if (const auto found = occurrences.find(b[j]);
                found != occurrences.end() && found->second.inA == 1 && found->second.inB == 1)
                anchors.emplace_back(found->second.atA, j);
        if (anchors.empty()) continue;
        size_t a0 = r.a0, b0 = r.b0;
        for (const auto& [i, j] : RisingAnchors(anchors)) {
            matched[j] = int64_t(i);
            pending.push_back({a0, i, b0, j});
            a0 = i + 1;
            b0 = j + 1;
        }
        pending.push_back({a0, r.a1, b0, r.b1});
    }
}

} // namespace

std::vector<int64_t> MatchTextPlaces(const PlacedTexts& before, const PlacedTexts& now) {
    std::vector<int64_t> match(now.texts.size(), -1);
    std::unordered_map<PlaceGroup, GroupTexts, PlaceGroupHash> groups;
    for (size_t i = 0; i < before.texts.size(); ++i)
        groups[{before.places[i].kind, before.places[i].owner}].before.push_back(i);
    for (size_t j = 0; j < now.texts.size(); ++j) {
        const auto found = groups.find({now.places[j].kind, now.places[j].owner});
        if (found != groups.end()) found->second.now.push_back(j);
    }
    std::vector<std::string_view> a, b;
    std::vector<int64_t> matched;
    for (const auto& [group, texts] : groups) {
        if (texts.now.empty()) continue;
        a.clear();
        b.clear();
        for (const size_t i : texts.before)
            a.push_back(before.texts[i]);
        for (const size_t j : texts.now)
            b.push_back(now.texts[j]);
        matched.assign(b.size(), -1);
        MatchInOrder(a, b, matched);
        for (size_t k = 0; k < b.size(); ++k)
            if (matched[k] >= 0) match[texts.now[k]] = int64_t(texts.before[size_t(matched[k])]);
    }
    return match;
}

} // namespace qv
