#pragma once
// The input, output and analogue channel numbers of a project's expansion
// modules, counted on from the base unit module after module.
#include "core/controller/ExpansionModule.h"

#include <span>

namespace qv {

// Recomputes xStart/xEnd, yStart/yEnd, adStart/adEnd and daStart/daEnd of
// every module of chain. The first module starts at the base unit's input and
// output counts rounded up to a multiple of 8 and at analogue channel 0; each
// later module starts where the one before it ends. A module whose kind is
// not in the catalogue adds nothing. Kinds, model names and the base unit are
// left alone.
void AssignModuleAddresses(const ExpansionModule& baseUnit, std::span<ExpansionModule> chain);

} // namespace qv
