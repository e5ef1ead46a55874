#pragma once
// The docking bar of the main window: a sizing bar with a two-line gripper
// and a 13 x 13 close button in its own caption strip (along its top, or
// down its left side when it lies across the window), whose one child fills
// the rest.
#include "controls/CoolBarGeometry.h"
#include "controls/ui/CSizingControlBar.h"

namespace qv {

class CoolBarCaption;

class CCoolBar : public CSizingControlBar {
    Q_OBJECT
public:
    CCoolBar(const std::string& title, QMainWindow* parent, Size size, int id);

    // The child that fills the client area (owned by the bar from now on).
    void SetChild(QWidget* child);
    QWidget* Child() const { return m_child; }

    // Where the parts lie now, in the bar's coordinates.
    CoolBarGeometry Geometry() const;
    // The caption strip (for tests and the frame's tool tips).
    CoolBarCaption* Caption() const { return m_caption; }
    ButtonColours Colours() const;

protected:
    void PlaceChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateClientMargins();

    CoolBarCaption* m_caption;
    QWidget* m_client;
    QWidget* m_child = nullptr;
};

} // namespace qv
