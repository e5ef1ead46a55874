// The FBD view's state: program binding, extent, tool and pointer, the
// in-place edit, the commands and the current position.
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/CFBDProgram.h"
#include "editors/fbd/FBDViewHost.h"

#include <algorithm>

namespace qv {

CFBDViewController::CFBDViewController(FBDViewHost& host) : m_host(host) {}

CFBDViewController::~CFBDViewController() = default;

FBDViewResponse CFBDViewController::AttachProgram(CFBDProgram* program) {
    m_program = program;
    m_edit.reset();
    Relayout();
    FBDViewResponse response;
    response.repaint = true;
    response.layoutChanged = true;
    return response;
}

void CFBDViewController::Relayout() {
    m_maxWidth = 0;
    m_bottom = 0;
    if (!m_program) return;
    m_program->LayoutNetworks();
    for (const CFBDNetwork& network : m_program->m_networks) {
        m_maxWidth = std::max(m_maxWidth, network.GetWidth());
        m_bottom = std::max(m_bottom, network.GetTop() + network.GetHeight() + 15);
    }
}

Size CFBDViewController::ScrollTotal() const {
    return {m_maxWidth + 10, m_bottom + 150};
}

Size CFBDViewController::PaintExtent(int32_t clientRight, int32_t clientBottom) const {
    return {std::max(m_maxWidth + 20, clientRight), std::max(m_bottom + 160, clientBottom)};
}

bool CFBDViewController::Simulating() const {
    return m_host.IsSimulating();
}

} // namespace qv
