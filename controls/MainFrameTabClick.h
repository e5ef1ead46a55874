#pragma once
// What a click on a tab of the main frame's tab container does besides
// switching pages: the second page (the device catalogue) brings up the
// network editor, the first brings back the editor of the program shown
// before. The frame answers through a small interface.
namespace qv {

class MainFrameTabs {
public:
    virtual ~MainFrameTabs() = default;
    virtual bool HasProject() const = 0;
    // The kind of editor shown (4 is the network editor).
    virtual int ViewKind() const = 0;
    // The type of the project's current program, -1 without one.
    virtual int CurrentProgramType() const = 0;
    // The program type to come back to from the network editor (-1 none).
    virtual int ShownProgramType() const = 0;
    virtual void SetShownProgramType(int type) = 0;
    virtual void ShowEditor(int kind) = 0;
};

constexpr int kNetworkViewKind = 4;

// Runs the frame's part of a click on tab `index`; returns whether the page
// is to become active.
bool MainFrameTabClick(int index, MainFrameTabs& frame);

} // namespace qv
