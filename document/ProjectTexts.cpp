/*
 * Runs every stored text through ConvertDisplayText and writes the result back where it stood.
 * What that call does depends on the DisplayTextConversionScope open around it: one scope gathers
 * the texts with their places, another puts given texts in by their position. Collecting and
 * placing share PassProjectTexts, so an index from one means the same text in the other only while
 * the order of the pass stays fixed.
 */
#include "document/ProjectTexts.h"

#include "core/statement/DisplayTextConversion.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/NodeRecordIO.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

void ConvertInPlace(std::string& text, TextPlace place = {}) {
    text = ConvertDisplayText(text, place);
}

void ConvertMappingTexts(std::vector<PdoMapEntry>& mapping, TextPlace place) {
    for (PdoMapEntry& entry : mapping)
        ConvertInPlace(entry.name, place);
}

void ConvertObjectTexts(std::vector<EdsObject>& objects, TextPlace place) {
    for (EdsObject& object : objects)
        ConvertInPlace(object.parameterName, place);
}

} // namespace

// ClipboardFileNode matches a lone node's texts with the project's by node id, count and order, so
// the order here must not depend on anything outside the node.
void PassNodeTexts(CNetworkNode& node) {
    ConvertInPlace(node.name, {TextPlaceKind::NodeName, node.nodeId, uint32_t(kMaxNodeTextBytes)});
    // The device's names, in their order within the node.
    const TextPlace place{TextPlaceKind::NodeDeviceText, node.nodeId, uint32_t(kMaxNodeTextBytes)};
    EdsDevice& eds = node.eds;
    ConvertInPlace(eds.productName, place);
    for (EdsPdoObject& pdo : eds.pdoObjects) {
        ConvertInPlace(pdo.name, place);
        ConvertMappingTexts(pdo.mapping, place);
    }
    for (EdsMappableObject& object : eds.mappableObjects)
        ConvertInPlace(object.parameterName, place);
    ConvertObjectTexts(eds.objects, place);
    for (NodePdo& pdo : eds.nodePdos) {
        ConvertInPlace(pdo.name, place);
        ConvertMappingTexts(pdo.mapping, place);
    }
    ConvertObjectTexts(eds.edsObjects, place);
}

// The result holds references only: the records must outlive it, and passing it by value still
// changes the originals.
ProjectRecordTexts RecordTextsOf(ProjectRecords& records) {
    return {records.printSettings, records.valueTables, records.canNodes};
}

void PassProjectTexts(ProjectDocument& doc, ProjectRecordTexts records) {
    doc.ConvertTextScript();
    PassRecordTexts(records);
}

void PassRecordTexts(ProjectRecordTexts records) {
    ConvertPrintSlots(records.print);
    // The place gives only the kind, so tables are told apart by their order in the pass alone.
    for (DeviceValueTable& table : records.tables)
        ConvertInPlace(table.name, {TextPlaceKind::ValueTableName});
    for (CNetworkNode& node : records.nodes)
        PassNodeTexts(node);
}

std::vector<std::string> CollectProjectTexts(ProjectDocument& doc, ProjectRecordTexts records) {
    return CollectPlacedProjectTexts(doc, records).texts;
}

PlacedTexts CollectPlacedProjectTexts(ProjectDocument& doc, ProjectRecordTexts records) {
    PlacedTexts texts;
    const DisplayTextConversionScope collecting(texts.texts, &texts.places);
    PassProjectTexts(doc, records);
    return texts;
}

bool PlaceProjectTexts(ProjectDocument& doc, ProjectRecordTexts records,
                       const std::vector<std::string>& texts, const std::vector<std::string>* expected) {
    // The scope must be open before the pass starts and is asked for changes before it closes. The
    // first text the document passes takes texts[0], and the records' texts follow the document's
    // last one.
    const DisplayTextConversionScope placing(DisplayTextConversionScope::ByPlace{texts, expected});
    PassProjectTexts(doc, records);
    return placing.ChangedAny();
}

void ConvertPrintSlots(PrintSettings& settings) {
    const auto convert = [](std::string& slot, size_t index) {
        const std::string text = ConvertDisplayText(
            slot, {TextPlaceKind::PrintSlot, int64_t(index), uint32_t(kMaxPrintSlotTextBytes)});
        // Cuts the result even if the conversion returned more than the limit given with the
        // place.
        slot = text.substr(0, FitToByteLength(text, kMaxPrintSlotTextBytes));
    };
    const size_t slots = settings.szHeader.size();
    for (size_t k = 0; k < slots; ++k) {
        convert(settings.szHeader[k], k);
        // Footers are numbered after all headers but passed in between: with three slots each, the
        // indices run 0, 3, 1, 4, 2, 5. The footer array must be at least as long as the header
        // array.
        convert(settings.szFooter[k], slots + k);
    }
}

} // namespace qv
