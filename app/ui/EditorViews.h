#pragma once
// The views of the editors' child frames by kind: the view an editor
// registered a maker for (editors/ui/EditorViewRegistry.h), else the
// stand-in view, which shows the current program's name and notation.
#include "editors/EditorView.h"
#include "editors/ui/EditorViewRegistry.h"

#include <QWidget>

namespace qv {

// The view of the kind, from its maker or the stand-in.
QWidget* MakeEditorView(int32_t kind, EditorHost& host, QWidget* parent);

// Until an editor exists: the program's name and notation in the middle of
// an empty page.
class StandInView : public QWidget, public EditorView {
    Q_OBJECT
public:
    StandInView(int32_t kind, EditorHost& host, QWidget* parent);
    int32_t Kind() const override { return m_kind; }
    void OnProgramActivated() override { update(); }
    void Refresh() override { update(); }
    // The texts shown (UTF-8): program name and notation.
    QString ProgramText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t m_kind;
    EditorHost& m_host;
};

} // namespace qv
