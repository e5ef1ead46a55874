#pragma once
// The window a tab container tells of tab clicks, before the clicked page
// becomes active.
namespace qv {

class CoolTabOwner {
public:
    virtual ~CoolTabOwner() = default;
    // Returns whether the clicked page is to become active.
    virtual bool OnTabClick(int index) = 0;
};

} // namespace qv
