#pragma once
// One record of the clipboard network list: line comments and links copied
// from a network, and pointers to elements the record never owns. After a
// copy they are the program's own elements, still held by its networks.
#include "core/fbd/CFBDLink.h"
#include "core/fbd/CLineComment.h"

#include <vector>

namespace qv {

class CElement;

struct CFBDClipNetwork {
    std::vector<CLineComment> m_lineComments;
    std::vector<CElement*> m_elements;
    std::vector<CFBDLink> m_links;
};

} // namespace qv
