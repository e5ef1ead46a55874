/*
 * Fetches texts through functions looked up by name in the resource library and assembles operand
 * tips from them. The constructor resolves the function pointers once, and the Find methods pass
 * theirs to Call, which turns a missing function or a null result into an empty string.
 * BuildOperandTipText joins a heading, the instruction description and the matching rows of
 * InstrOperandTable, using FillFormat on loaded format strings and WidthText for the data width.
 * Callers share the one object that Instance creates under a mutex.
 */
#include "core/services/CResTextService.h"

#include "core/catalogue/InstrCatalogue.h"
#include "platform/ResourceModule.h"

#include <mutex>
#include <new>

namespace qv {

namespace {

// String numbers of the tip lines: heading, operand, width, devices.
struct TipStrings {
    int32_t heading, operand, width, devices;
};
constexpr TipStrings kPlainTip{61659, 61660, 61661, 61662};
constexpr TipStrings kMarkupTip{62918, 62915, 62916, 62917};

// Fills a loaded format text: each "%d" takes the number, each "%s" the text,
// "%%" is a percent sign, anything else is copied. The formats come from the
// resource library, so they are never handed to printf.
std::string FillFormat(const std::string& format, int32_t number, const std::string& text) {
    std::string out;
    out.reserve(format.size() + text.size() + 8);
    for (size_t i = 0; i < format.size(); ++i) {
        // One pass over the format: inserted text is not scanned again, so a percent sign inside
        // it stays as it is. A lone percent sign at the end, or one before another letter, is
        // copied.
        if (format[i] == '%' && i + 1 < format.size()) {
            char c = format[i + 1];
            if (c == 'd') {
                out += std::to_string(number);
                ++i;
                continue;
            }
            if (c == 's') {
                out += text;
                ++i;
                continue;
            }
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

// The data-width text of an operand row.
std::string WidthText(int32_t code, int32_t operandKind) {
    switch (operandKind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        return "1";
    case 16:
    case 17:
        return code == 21 ? "1/16" : "16"; // RST also resets bit devices
    case 18:
        return "1/16";
    case 32:
    case 33:
        return "32";
    default: // 19, the character string of ASC
        return "";
    }
}

std::mutex g_instanceMutex;
CResTextService* g_instance = nullptr;

} // namespace

CResTextService* CResTextService::Instance() {
    // The lock covers both the test and the creation, so two threads making the first call cannot
    // each create an object.
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (g_instance == nullptr) g_instance = new (std::nothrow) CResTextService();
    return g_instance;
}

CResTextService::CResTextService() : m_module(CurrentResourceModule()) {
    auto find = [this](const char* name) {
        // The cast is unchecked: each function looked up here has to take one int32_t and return a
        // const char pointer. A name that yields null is dealt with later, in Call.
        return reinterpret_cast<TextFunction>(LibrarySymbol(m_module, name));
    };
    m_findKindStr = find("FindKindStr");
    m_findInstructionTip = find("FindInstructionTip");
    m_findstrDescription = find("FindstrDescription");
    m_findLadErrorStr = find("FindLadErrorStr");
    m_findBooleanErrStr = find("FindBooleanErrStr");
    m_findSFCErrStr = find("FindSFCErrStr");
    m_findModelTypeStr = find("FindModelTypeStr");
}

CResTextService::~CResTextService() {
    // Only the pointers and the handle are cleared; the module itself is not released here.
    m_findKindStr = m_findInstructionTip = m_findstrDescription = nullptr;
    m_findLadErrorStr = m_findBooleanErrStr = m_findSFCErrStr = m_findModelTypeStr = nullptr;
    m_module = nullptr;
}

std::string CResTextService::Call(TextFunction function, int32_t value) {
    if (function == nullptr) return {};
    // The text is copied at once, so callers do not depend on how long the library keeps its
    // buffer.
    const char* text = function(value);
    return text != nullptr ? std::string(text) : std::string();
}

std::string CResTextService::FindKindStr(int32_t group) const {
    return Call(m_findKindStr, group);
}
std::string CResTextService::FindInstructionTip(int32_t code) const {
    return Call(m_findInstructionTip, code);
}
std::string CResTextService::FindstrDescription(int32_t code) const {
    return Call(m_findstrDescription, code);
}
std::string CResTextService::FindLadErrorStr(int32_t error) const {
    return Call(m_findLadErrorStr, error);
}
std::string CResTextService::FindBooleanErrStr(int32_t error) const {
    return Call(m_findBooleanErrStr, error);
}
std::string CResTextService::FindSFCErrStr(int32_t error) const {
    return Call(m_findSFCErrStr, error);
}
std::string CResTextService::FindModelTypeStr(int32_t modelCode) const {
    return Call(m_findModelTypeStr, modelCode);
}

std::string CResTextService::BuildOperandTipText(int32_t code, int32_t operandCount,
                                                 int32_t highlight) const {
    const bool markup = highlight != -1;
    const TipStrings& ids = markup ? kMarkupTip : kPlainTip;
    const std::string operandFormat = LoadString(ids.operand);
    const std::string widthFormat = LoadString(ids.width);
    const std::string devicesFormat = LoadString(ids.devices);

    // This is the only line break added in code; breaks between the operand lines have to come
    // from the loaded formats.
    std::string tip = LoadString(ids.heading) + FindstrDescription(code) + (markup ? "<br>" : "\r\n");
    int32_t m = 0;
    // Here row is the index in the whole table, which OperandDescription also takes, while m
    // counts the matching rows from 1. The scan stops once operandCount rows are found, so 0 or
    // less leaves just the heading and description.
    for (int32_t row = 0; row < kInstrOperandCount && m < operandCount; ++row) {
        const InstrOperandRow& op = InstrOperandTable[row];
        if (op.code != code) continue;
        ++m;
        const std::string lines[3] = {
            FillFormat(operandFormat, op.position, OperandDescription(row)),
            FillFormat(widthFormat, 0, WidthText(code, op.operandKind)),
            FillFormat(devicesFormat, 0, op.devices),
        };
        for (const std::string& line : lines)
            tip += m == highlight ? "<b>" + line + "</b>" : line;
    }
    return tip;
}

} // namespace qv
