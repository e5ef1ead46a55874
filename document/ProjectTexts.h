#pragma once
// Every text a project stores, in the document and in the records the main
// frame keeps beside it, passed through the display-text conversion
// (core/statement/DisplayTextConversion.h) in one order: the document's
// texts (ProjectDocument::ConvertTextScript), the print headers and
// footers, the device value tables' names, and the CANopen nodes' names
// with the names their devices give their objects and PDOs. The display
// switch, the reader (which decodes every text it read once, in the file's
// code page) and the writers (which write a copy of every text encoded in
// the project's code page, or as tokens) use the same pass, so that none of
// them can miss a text. Each text passes with its place
// (platform/TextPlace.h): a device comment with its class and number, a
// print slot, document text or node text with its index or node, a
// program's name, rows, networks and chart blocks by their order.
#include "platform/TextPlace.h"

#include <string>
#include <vector>

namespace qv {

class ProjectDocument;
struct CNetworkNode;
struct ProjectContent;
struct DeviceValueTable;
struct PrintSettings;
struct ProjectRecords;

// The records' parts that hold texts.
struct ProjectRecordTexts {
    PrintSettings& print;
    std::vector<DeviceValueTable>& tables;
    std::vector<CNetworkNode>& nodes;
};
ProjectRecordTexts RecordTextsOf(ProjectRecords& records);

void PassProjectTexts(ProjectDocument& doc, ProjectRecordTexts records);
// The two parts of that pass: the document's texts (programs, comments,
// aliases, title, description, document texts), and the records' texts.
void PassContentTexts(ProjectContent& content);
void PassRecordTexts(ProjectRecordTexts records);
// The part of the pass over one CANopen node: its name (the master's is the
// resource library's, in the language of the interface that made it) and
// what its file stores of its device's names, in their order.
void PassNodeTexts(CNetworkNode& node);
// The texts, in the order of the pass (a text in several places once for
// each), and with their places.
std::vector<std::string> CollectProjectTexts(ProjectDocument& doc, ProjectRecordTexts records);
PlacedTexts CollectPlacedProjectTexts(ProjectDocument& doc, ProjectRecordTexts records);
// Puts texts[n] in place of the n-th text of the pass; with 'expected',
// only where that text is expected[n]. True when some text changed.
bool PlaceProjectTexts(ProjectDocument& doc, ProjectRecordTexts records,
                       const std::vector<std::string>& texts,
                       const std::vector<std::string>* expected = nullptr);

// Passes the three header and three footer texts, slot by slot, through the
// display-text conversion; a result is cut to fit its 100-byte slot with
// the terminator.
void ConvertPrintSlots(PrintSettings& settings);

} // namespace qv
