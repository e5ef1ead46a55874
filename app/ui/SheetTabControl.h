#pragma once
// The tab control of a property sheet: a row of tabs over a framed panel
// that holds the pages, one shown at a time. The pages keep the sizes their
// sheet gives them; the control places them inside its frame and never
// resizes them, so a sheet can size its pages and its panel separately.
#include <QWidget>

#include <functional>
#include <vector>

class QTabBar;

namespace qv {

class SheetTabControl : public QWidget {
    Q_OBJECT
public:
    explicit SheetTabControl(QWidget* parent = nullptr);

    // Adds a page (it becomes a child of the control) with its tab title.
    void AddPage(QWidget* page, const QString& title);
    int Count() const { return int(m_pages.size()); }
    QWidget* Page(int index) const;
    int CurrentIndex() const;
    void SetCurrentIndex(int index);
    QTabBar* TabBar() const { return m_tabBar; }

    // The top-left corner of every page inside the control.
    QPoint PageOrigin() const;
    // The control's size around a page of this size.
    QSize SizeAround(const QSize& page) const;

    // Told before a page first shows on a change of tab, so that its owner
    // can set it up.
    std::function<void(int index)> onPageActivating;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPage(int index);

    QTabBar* m_tabBar;
    std::vector<QWidget*> m_pages;
};

} // namespace qv
