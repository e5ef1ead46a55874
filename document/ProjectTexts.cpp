#include "document/ProjectTexts.h"

#include "core/statement/DisplayTextConversion.h"
#include "document/CNetworkNode.h"
#include "document/DeviceValueTable.h"
#include "document/PrintSettings.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

void ConvertInPlace(std::string& text) {
    text = ConvertDisplayText(text);
}

void ConvertMappingTexts(std::vector<PdoMapEntry>& mapping) {
    for (PdoMapEntry& entry : mapping)
        ConvertInPlace(entry.name);
}

void ConvertObjectTexts(std::vector<EdsObject>& objects) {
    for (EdsObject& object : objects)
        ConvertInPlace(object.parameterName);
}

// A node's name (the master's is the resource library's, in the language of
// the interface that made it) and what its file stores of its device's
// names.
void ConvertNodeTexts(CNetworkNode& node) {
    ConvertInPlace(node.name);
    EdsDevice& eds = node.eds;
    ConvertInPlace(eds.productName);
    for (EdsPdoObject& pdo : eds.pdoObjects) {
        ConvertInPlace(pdo.name);
        ConvertMappingTexts(pdo.mapping);
    }
    for (EdsMappableObject& object : eds.mappableObjects)
        ConvertInPlace(object.parameterName);
    ConvertObjectTexts(eds.objects);
    for (NodePdo& pdo : eds.nodePdos) {
        ConvertInPlace(pdo.name);
        ConvertMappingTexts(pdo.mapping);
    }
    ConvertObjectTexts(eds.edsObjects);
}

} // namespace

ProjectRecordTexts RecordTextsOf(ProjectRecords& records) {
    return {records.printSettings, records.valueTables, records.canNodes};
}

void PassProjectTexts(ProjectDocument& doc, ProjectRecordTexts records) {
    doc.ConvertTextScript();
    ConvertPrintSlots(records.print);
    for (DeviceValueTable& table : records.tables)
        ConvertInPlace(table.name);
    for (CNetworkNode& node : records.nodes)
        ConvertNodeTexts(node);
}

std::vector<std::string> CollectProjectTexts(ProjectDocument& doc, ProjectRecordTexts records) {
    std::vector<std::string> texts;
    const DisplayTextConversionScope collecting(texts);
    PassProjectTexts(doc, records);
    return texts;
}

bool PlaceProjectTexts(ProjectDocument& doc, ProjectRecordTexts records,
                       const std::vector<std::string>& texts, const std::vector<std::string>* expected) {
    const DisplayTextConversionScope placing(DisplayTextConversionScope::ByPlace{texts, expected});
    PassProjectTexts(doc, records);
    return placing.ChangedAny();
}

void ConvertPrintSlots(PrintSettings& settings) {
    const auto convert = [](std::string& slot) {
        const std::string text = ConvertDisplayText(slot);
        slot = text.substr(0, FitToByteLength(text, kMaxPrintSlotTextBytes));
    };
    for (size_t k = 0; k < settings.szHeader.size(); ++k) {
        convert(settings.szHeader[k]);
        convert(settings.szFooter[k]);
    }
}

} // namespace qv
