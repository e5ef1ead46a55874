#pragma once
// The element environment of a test: the comment display and the live-value
// state it is given, the headless text metrics (8 by 16 pixels a character),
// installed for the life of the object.
#include "core/element/ElementEnvironment.h"

namespace qv::test {

class ScopedElementEnvironment : public ElementEnvironment {
public:
    explicit ScopedElementEnvironment(int32_t commentsShown, bool liveValues = false)
        : m_commentsShown(commentsShown), m_liveValues(liveValues) {
        SetElementEnvironment(this);
    }
    ~ScopedElementEnvironment() override { SetElementEnvironment(nullptr); }
    ScopedElementEnvironment(const ScopedElementEnvironment&) = delete;
    ScopedElementEnvironment& operator=(const ScopedElementEnvironment&) = delete;

    int32_t ElementCommentsShown() const override { return m_commentsShown; }
    bool ShowsLiveValues() const override { return m_liveValues; }

private:
    int32_t m_commentsShown;
    bool m_liveValues;
};

} // namespace qv::test
