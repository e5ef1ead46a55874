#pragma once
// A window that shows one of several page windows in a framed page area,
// with a strip of self-drawn tabs along its top or bottom edge. The caller
// makes the pages (children of the container) and keeps them; the container
// sizes, shows and hides them.
#include "controls/CoolTabLayout.h"
#include "controls/CoolTabOwner.h"
#include "controls/TabSlideIn.h"
#include "platform/DrawContext.h"

#include <QBasicTimer>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace qv {

class CCoolTabCtrl : public QWidget {
    Q_OBJECT
public:
    // The period of the timer that slides a page in.
    static constexpr int kSlidePeriodMs = 15;

    // style: the CoolTabStyle bits (tabs along the top when none); id: the
    // control identifier, which becomes the object name.
    CCoolTabCtrl(unsigned style, QWidget* parent, int id);

    // Adds a page with its title (code page) and icon. The page is hidden
    // until it is activated.
    void AddPage(QWidget* page, const std::string& title, const QIcon& icon = {});
    // Shows page index in place of the active one; nothing when it is active
    // already or names no page.
    void SetActivePage(int index);
    int ActivePage() const { return m_activePage; }
    // Lays the tabs out, activates the active page (the first when none is)
    // and repaints.
    void Refresh();
    QWidget* GetPageWindow(int index) const;
    int PageCount() const { return int(m_pages.size()); }
    unsigned Style() const { return m_style; }
    // The framed page area.
    Rect GetPageRect() const;
    // Where tab index is drawn and clicked (after the layout).
    Rect TabRect(int index) const;
    // The window told of tab clicks (not owned; may be null: every click activates).
    void SetOwner(CoolTabOwner* owner) { m_owner = owner; }

    // The tab font: the window's font, the interface font of the running
    // language.
    Font TabFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Page {
        QPointer<QWidget> window;
        std::string title;
        QIcon icon;
        Rect tab;
    };

    void Layout();
    Rect ClientRect() const;
    int32_t TabWidth(const Page& page) const;

    unsigned m_style;
    int m_activePage = -1;
    std::vector<Page> m_pages;
    Rect m_pageWindow;
    QBasicTimer m_slideTimer;
    TabSlideIn m_slide;
    CoolTabOwner* m_owner = nullptr;
};

} // namespace qv
