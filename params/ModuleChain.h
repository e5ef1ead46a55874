#pragma once
// The I/O page's edits of the project's expansion chain. They act on the
// document at once: the chain, the channel modes that belong to its
// analogue channels, the four analogue counters and the allocation ends.
// Every module is numbered as the document numbers it for the program check
// (AssignModuleAddresses), so the page shows the numbers the programs are
// checked against.
#include "core/controller/ExpansionModule.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class ProjectDocument;

// The counters of the chain's analogue modules (D8256-D8259).
void RecountAnalogCounters(ProjectDocument& doc);

// The model code of the base unit's model name (trimmed of blanks), as the
// model table's rows name their codes; none when no row has that name.
std::optional<int32_t> PageModelCode(const ExpansionModule& baseUnit);

// An insert command's whole course: for an analogue kind the counters are
// recounted; the series rule and the analogue limits are asked; then the
// module of kind goes right after chain position selected (-1: the base
// unit). Returns 0 when inserted, else the refusing message (nothing
// changed).
int32_t InsertModule(ProjectDocument& doc, int32_t modelCode, int32_t selected, int32_t kind);

// Puts a module of kind after position selected without asking the rules:
// the later modules move on, the channel modes from the new module's first
// analogue channels up move up by its channel counts (new channels mode 0),
// the numbers are counted again and the allocation ends follow the last
// module. Marks the project modified.
void InsertModuleAfter(ProjectDocument& doc, int32_t selected, int32_t kind);

// Removes the module at position: the modes above its channels move down,
// the counters are recounted, the numbers counted again and the allocation
// ends follow the last module (the base unit's counts for an empty chain).
// A module whose kind the catalogue lacks has no channels and just goes.
// Marks the project modified. False for a position outside the chain.
bool DeleteModule(ProjectDocument& doc, int32_t position);

// The description of the base unit, and of a module (none for a kind the
// catalogue lacks). Inputs and outputs are shown in octal.
std::string DescribeBaseUnit(const ExpansionModule& baseUnit);
std::optional<std::string> DescribeModule(const ExpansionModule& module);

// The position of the first chain record whose kind the catalogue lacks,
// or -1.
int32_t FirstUnknownModule(const ProjectDocument& doc);

} // namespace qv
