#pragma once
// EDS files the tests write for themselves: a text from lines, with the
// line ends a file may use.
#include <fstream>
#include <initializer_list>
#include <string>

namespace qv::test {

inline std::string EdsText(std::initializer_list<const char*> lines, const char* lineEnd = "\r\n") {
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + lineEnd;
    return text;
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small device: identity, one receive and one transmit PDO with default
// mappings, two mappable objects and a manufacturer object.
inline std::string SmallDeviceEds(const char* product = "IO Block 8", const char* deviceType = "0x191") {
    return "[DeviceInfo]\r\nVendorName=Test Vendor\r\nProductName=" + std::string(product) +
           "\r\n[1000]\r\nParameterName=Device type\r\nDefaultValue=" + deviceType +
           "\r\n[1018sub1]\r\nDefaultValue=0x1A2\r\n[1018sub2]\r\nDefaultValue=0x1\r\n"
           "[1018sub3]\r\nDefaultValue=0x2\r\n"
           "[1400]\r\n[1400sub1]\r\nDefaultValue=$NODEID+0x200\r\n[1400sub2]\r\nDefaultValue=255\r\n"
           "[1600sub0]\r\nDefaultValue=1\r\n[1600sub1]\r\nDefaultValue=0x62000108\r\n"
           "[1800]\r\n[1800sub1]\r\nDefaultValue=$NODEID+0x180\r\n[1800sub2]\r\nDefaultValue=254\r\n"
           "[1A00sub0]\r\nDefaultValue=1\r\n[1A00sub1]\r\nDefaultValue=0x60000108\r\n"
           "[6000sub1]\r\nParameterName=Inputs 1-8\r\nDataType=0x0005\r\nAccessType=ro\r\nPDOMapping=1\r\n"
           "[6200sub1]\r\nParameterName=Outputs 1-8\r\nDataType=0x0005\r\nAccessType=rww\r\nPDOMapping=1\r\n"
           "[ManufacturerObjects]\r\nSupportedObjects=1\r\n1=0x2000\r\n"
           "[2000]\r\nParameterName=Filter\r\nObjectType=0x7\r\nDataType=0x0006\r\nAccessType=rw\r\n"
           "LowLimit=0\r\nHighLimit=100\r\nDefaultValue=10\r\n";
}

// A device of eight receive and eight transmit PDOs. RxPDO n (1-8) maps
// output byte 0x6200/n; TxPDO n maps input byte 0x6000/n, and TxPDO 8 a
// 16-bit word 0x6401/1 too. Objects 1610 and 1A10 hold mapping-like values
// that are no PDO mapping.
inline std::string EightPdoDeviceEds() {
    std::string text = "[DeviceInfo]\r\nVendorName=Test Vendor\r\nProductName=IO Block 8x8\r\n"
                       "[1000]\r\nDefaultValue=0x191\r\n[1018sub1]\r\nDefaultValue=0x1A2\r\n"
                       "[1018sub2]\r\nDefaultValue=0x8\r\n[1018sub3]\r\nDefaultValue=0x1\r\n";
    const char* rxCobIds[] = {"200", "300", "400", "500", "220", "320", "420", "520"};
    const char* txCobIds[] = {"180", "280", "380", "480", "1A0", "2A0", "3A0", "4A0"};
    for (int n = 1; n <= 8; ++n) {
        const std::string d = std::to_string(n - 1);
        const std::string sub = std::to_string(n);
        text += "[140" + d + "]\r\n[140" + d + "sub1]\r\nDefaultValue=$NODEID+0x" + rxCobIds[n - 1] +
                "\r\n[140" + d + "sub2]\r\nDefaultValue=0xFF\r\n";
        text += "[160" + d + "sub0]\r\nDefaultValue=1\r\n[160" + d + "sub1]\r\nDefaultValue=0x62000" + sub +
                "08\r\n";
    }
    for (int n = 1; n <= 8; ++n) {
        const std::string d = std::to_string(n - 1);
        const std::string sub = std::to_string(n);
        text += "[180" + d + "]\r\n[180" + d + "sub1]\r\nDefaultValue=$NODEID+0x" + txCobIds[n - 1] +
                "\r\n[180" + d + "sub2]\r\nDefaultValue=0xFE\r\n";
        text += "[1A0" + d + "sub0]\r\nDefaultValue=" + (n == 8 ? "2" : "1") + "\r\n[1A0" + d +
                "sub1]\r\nDefaultValue=0x60000" + sub + "08\r\n";
    }
    text += "[1A07sub2]\r\nDefaultValue=0x64010110\r\n"
            "[1610sub0]\r\nDefaultValue=2\r\n[1610sub1]\r\nDefaultValue=0x20000108\r\n"
            "[1610sub2]\r\nDefaultValue=0x20000208\r\n"
            "[1A10sub0]\r\nDefaultValue=1\r\n[1A10sub1]\r\nDefaultValue=0x20000308\r\n";
    for (int n = 1; n <= 8; ++n) {
        const std::string sub = std::to_string(n);
        text += "[6000sub" + sub + "]\r\nParameterName=In " + sub +
                "\r\nDataType=0x0005\r\nAccessType=ro\r\nPDOMapping=1\r\n";
        text += "[6200sub" + sub + "]\r\nParameterName=Out " + sub +
                "\r\nDataType=0x0005\r\nAccessType=rww\r\nPDOMapping=1\r\n";
    }
    text += "[6401sub1]\r\nParameterName=Analog 1\r\nDataType=0x0003\r\nAccessType=ro\r\nPDOMapping=1\r\n";
    return text;
}

} // namespace qv::test
