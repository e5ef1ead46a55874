#pragma once
// Page 30735 of the MBUS wizard: whether to build the request frame, the
// slave, function, start address and quantity, the values to write (a grid
// list of one row per coil or register) and where to store received data.
#include "controls/ListOwner.h"
#include "platform/qt/QtDialog.h"
#include "wizards/MbusRequestFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CGridListCtrl;

class CMbusFramePage : public QtDialog, public ListOwner {
    Q_OBJECT
public:
    static constexpr int kIdd = 30735;
    static constexpr int kIdFrameMode = 1223;
    static constexpr int kIdSlave = 1190;
    static constexpr int kIdFunction = 1229;
    static constexpr int kIdStartAddress = 1235;
    static constexpr int kIdQuantity = 1232;
    static constexpr int kIdValues = 1233;
    static constexpr int kIdStore = 1234;
    static constexpr int kIdStoreRegister = 1226;
    static constexpr int kIdStoreIndex = 1227;
    static constexpr int kIdStoreLabel = 1224, kIdSlaveLabel = 1225, kIdFunctionLabel = 1228;
    static constexpr int kIdReadQuantityLabel = 1230, kIdWriteQuantityLabel = 1231;
    static constexpr int32_t kSlaveRefused = 62911;
    static constexpr int32_t kValueRefused = 62912;
    static constexpr int32_t kQuantityRefused = 69607;

    CMbusFramePage(int32_t family, QWidget* parent = nullptr);
    ~CMbusFramePage() override;

    // The page check of Finish: slave, quantity, values and store register,
    // in this order; the first failure says why and returns false.
    bool CheckPage();
    // The request of the page's values.
    wizards::MbusRequest Request() const;
    // The values of the list's rows, in order.
    std::vector<std::string> Values() const;
    CGridListCtrl& ValueList() const { return *m_list; }

    int32_t frameMode = 0;
    int32_t slave = 1;
    int32_t function = 0;
    std::string startAddress = "0";
    int32_t quantity = 1;
    int32_t store = 0;
    int32_t storeRegister = 0;
    int32_t storeIndex = 0;

    // ListOwner: a press on a value cell opens its editor.
    void OnListLButtonDown(unsigned keyFlags, Point point) override;

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    // Enables and shows the controls by frame mode and function and fills
    // the value list for the function.
    void Refresh();
    void EnableStoreFields();
    // Adds or removes rows at the end until the list has 'rows' rows.
    void ResizeValueList(int32_t rows);
    // The rows the values list has for a write of several coils or
    // registers (function f): the quantity as typed, up to f's limit; none
    // for a text that is not a positive number.
    int32_t TypedQuantityRows(int32_t f) const;
    // Whether a store register is in the family's range, and the message
    // that refuses one outside it, naming the range.
    bool StoreRegisterInRange(int64_t value) const;
    std::string StoreRegisterRefusal() const;

    int32_t m_family;
    CGridListCtrl* m_list = nullptr;
    int32_t m_listFunction = -1; // the function the values list's rows are for
};

} // namespace qv
