#pragma once
// A bar of the main window that docks on any side or floats, and remembers
// a size for each kind of place: across the top or bottom, down the left or
// right, floating. Moved to another kind of place it takes the size it had
// there; resized (by the user dragging an edge or by the window's layout) it
// remembers the new size, never less than its minimum (33 x 32 docked,
// 37 x 32 floating). The sizes persist in the program's settings.
#include "controls/SizingBarState.h"

#include <QDockWidget>

#include <string>

class QMainWindow;

namespace qv {

class CSizingControlBar : public QDockWidget {
    Q_OBJECT
public:
    // title: code page; size: the starting size of all three places; id: the
    // control identifier, which becomes the object name.
    CSizingControlBar(const std::string& title, QMainWindow* parent, Size size, int id);

    // The sides of the window the bar may dock on.
    void EnableDocking(Qt::DockWidgetAreas areas);

    int Id() const { return m_id; }
    const SizingBarState& State() const { return m_state; }
    bool IsFloating() const { return m_state.IsFloating(); }
    bool IsDockedHorizontally() const { return m_state.IsDockedHorizontally(); }
    bool IsDockedVertically() const { return m_state.IsDockedVertically(); }

    // The settings section is "<profileName>-SCBar-<id>". Loading raises
    // values below the minimum and resizes the bar to the loaded size;
    // saving answers false when a value did not reach the file.
    void LoadState(const Settings& settings, const std::string& profileName);
    bool SaveState(Settings& settings, const std::string& profileName) const;
    // Saves the sizes when they differ from those last loaded, saved or
    // tried: a failed write is tried again at the next change. While a mouse
    // button is held (an edge or the bar being dragged) the sizes are still
    // changing and wait. False only when a write was due and failed.
    bool SaveStateIfChanged(Settings& settings, const std::string& profileName);

    QSize sizeHint() const override;

protected:
    // The bar moved to another kind of place; the size is applied afterwards.
    virtual void PlaceChanged() {}

    void resizeEvent(QResizeEvent* event) override;
    // Closing the window does not close the bar; it hides only when asked to.
    void closeEvent(QCloseEvent* event) override;

private:
    // Where the bar is now, as the main window has it.
    DockSide ActualSide() const;
    void FollowPlace();
    void ApplyRememberedSize();

    int m_id;
    SizingBarState m_state;
    SizingBarState m_saved; // the sizes last loaded, saved or tried
};

} // namespace qv
