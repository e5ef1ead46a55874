#pragma once
// The views of the editors' child frames by kind. An editor registers a
// maker for its kind; a kind without one gets the stand-in view, which shows
// the current program's name and notation.
#include "app/EditorView.h"

#include <QWidget>

#include <functional>

namespace qv {

class MainFrame;

// Makes the view of a kind: a widget that is also an EditorView.
using EditorViewMaker = std::function<QWidget*(MainFrame& frame, QWidget* parent)>;

void RegisterEditorView(int32_t kind, EditorViewMaker maker);
// The view of the kind, from its maker or the stand-in.
QWidget* MakeEditorView(int32_t kind, MainFrame& frame, QWidget* parent);

// Until an editor exists: the program's name and notation in the middle of
// an empty page.
class StandInView : public QWidget, public EditorView {
    Q_OBJECT
public:
    StandInView(int32_t kind, MainFrame& frame, QWidget* parent);
    int32_t Kind() const override { return m_kind; }
    void OnProgramActivated() override { update(); }
    void Refresh() override { update(); }
    // The texts shown (UTF-8): program name and notation.
    QString ProgramText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_kind;
    MainFrame& m_frame;
};

} // namespace qv
