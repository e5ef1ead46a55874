#pragma once
// WDT (or WDTP): refreshes the watchdog timer when the contact network on its
// left is on. An input marker with a pulse form, which writes its statement
// and comment and ends the rung.
#include "instructions/basic/CInputMarker.h"

namespace qv {

class CInstrWDT : public CInputMarker {
public:
    CInstrWDT() : CInputMarker(7, "WDT") {}

    void SetFromStatement(const std::string& statement) override;
    int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                  int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
};

} // namespace qv
