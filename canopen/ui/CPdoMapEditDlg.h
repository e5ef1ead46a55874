#pragma once
// Which of a node's mappable objects one configured PDO carries, and in
// which order, within 8 bytes. Works on a copy of the PDO's entries; the
// objects come from the node's description, those the PDO's direction
// cannot carry left out: a receive PDO writes its objects, a transmit PDO
// reads them.
#include "canopen/ui/EditKeepingDialog.h"
#include "document/EdsRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class NodeDialogList;

class CPdoMapEditDlg : public EditKeepingDialog {
public:
    static constexpr int32_t kIdd = 30746;
    enum ControlId : int {
        kIndexTextId = 1226,
        kNameId = 1241,
        kObjectListId = 1252,
        kEntryListId = 1254,
        kAddId = 1199,
        kDeleteId = 1200
    };
    // The 8 bytes of a PDO: the bytes mapped and those the object would make.
    static constexpr int32_t kTooLongMessage = 69440;
    static constexpr int32_t kNoFixedLengthMessage = 69492;
    static constexpr int32_t kUnmatchedMessage = 63044;

    // The node's mappable objects and the PDO's direction ("Rx" or "Tx"): the
    // dialog offers, and accepts on OK, the objects of that direction only.
    CPdoMapEditDlg(const std::vector<EdsMappableObject>& mappable, const std::string& direction,
                   QWidget* parent = nullptr);

    // Set before exec(); the length and the entries are read back after OK.
    int32_t mappedLength = 0;
    std::string indexText;
    std::string name;
    std::vector<PdoMapEntry> entries;
    // When set, the refusal for an object of no known length: its bits are
    // unknown because the node's EDS file cannot be read.
    std::string unknownBitsRefusal;
    // Set for a node without its device's description (uploaded from a
    // device the library lacks): nothing tells which objects it maps, so
    // OK takes its entries as they are.
    bool entriesUnjudged = false;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnAddEntry();
    void OnDeleteEntry();

    // The objects offered, those the PDO's direction can carry.
    const std::vector<EdsMappableObject> m_mappable;
    NodeDialogList* m_objects = nullptr;
    NodeDialogList* m_entries = nullptr;
};

} // namespace qv
