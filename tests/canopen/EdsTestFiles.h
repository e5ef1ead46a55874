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

} // namespace qv::test
