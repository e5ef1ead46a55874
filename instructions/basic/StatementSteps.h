#pragma once
// The statement handling of the elements that do not take part in a contact
// network's walk: those that stand alone in their network (labels, markers,
// MCR, FOR) and those that end a rung (set/reset, pulse, jump outputs).
#include "core/element/CElement.h"

#include <string>
#include <vector>

namespace qv {

// A stand-alone element's emission: its statement step only, also for a
// statement the checker rejects; no comment step, no link followed. Returns 1.
int32_t EmitStatementOnly(CElement& element, std::vector<TextEntry>& steps);

// A stand-alone element's check: only its statement, since it has no input
// to be connected. 1 when accepted; else 0 with the message in m_errorText.
int32_t ValidateStatementOnly(CElement& element, int32_t messageId);

// An element that ends a rung, reached by the contact walk: its statement
// step, its comment step, and no element behind it. It emits itself also
// when the walk stops at an AND or OR block. 0 when it is the stop element.
int32_t EmitRungEnd(CElement& element, std::vector<TextEntry>& steps, int32_t& pending, CElement* stop);

} // namespace qv
