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

// A drive's EDS file as vendors write them: object sections with sub-index
// sections, COB-IDs relative to $NODEID, and a default mapping of RxPDO 1
// whose first entry is the read-only Statusword (6041) before the
// Controlword (6040); TxPDO 1 maps the Statusword. RxPDO 2 and TxPDO 2 sit
// on the predefined COB-IDs too, RxPDO 2 mapping the Controlword alone.
inline std::string DriveDeviceEds(const char* product = "Servo Drive 400",
                                  const char* revision = "0x00010002") {
    std::string text =
        "[FileInfo]\r\nFileName=drive.eds\r\nFileVersion=1\r\nFileRevision=2\r\nEDSVersion=4.0\r\n"
        "Description=Servo drive\r\nCreatedBy=Vendor\r\n\r\n"
        "[DeviceInfo]\r\nVendorName=Drive Works\r\nVendorNumber=0x000002F5\r\nProductName=";
    text += product;
    text += "\r\nProductNumber=0x00000120\r\nRevisionNumber=";
    text += revision;
    text +=
        "\r\nBaudRate_125=1\r\nBaudRate_250=1\r\nBaudRate_500=1\r\nBaudRate_1000=1\r\n"
        "NrOfRXPDO=2\r\nNrOfTXPDO=2\r\nLSS_Supported=0\r\n\r\n"
        "[MandatoryObjects]\r\nSupportedObjects=3\r\n1=0x1000\r\n2=0x1001\r\n3=0x1018\r\n\r\n"
        "[1000]\r\nParameterName=Device Type\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n"
        "DefaultValue=0x00020192\r\nPDOMapping=0\r\n\r\n"
        "[1018]\r\nParameterName=Identity Object\r\nObjectType=0x9\r\nSubNumber=4\r\n\r\n"
        "[1018sub0]\r\nParameterName=Number of entries\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
        "AccessType=ro\r\nDefaultValue=3\r\nPDOMapping=0\r\n\r\n"
        "[1018sub1]\r\nParameterName=Vendor Id\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n"
        "DefaultValue=0x000002F5\r\nPDOMapping=0\r\n\r\n"
        "[1018sub2]\r\nParameterName=Product Code\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=ro\r\n"
        "DefaultValue=0x00000120\r\nPDOMapping=0\r\n\r\n"
        "[1018sub3]\r\nParameterName=Revision number\r\nObjectType=0x7\r\nDataType=0x0007\r\n"
        "AccessType=ro\r\nDefaultValue=";
    text += revision;
    text += "\r\nPDOMapping=0\r\n\r\n";
    // Two receive and two transmit PDOs on the predefined COB-IDs.
    const struct {
        const char* comm;
        const char* cobId;
        const char* map;
        std::initializer_list<const char*> entries;
    } pdos[] = {{"1400", "$NODEID+0x200", "1600", {"0x60410010", "0x60400010"}},
                {"1401", "$NODEID+0x300", "1601", {"0x60400010"}},
                {"1800", "$NODEID+0x180", "1A00", {"0x60410010"}},
                {"1801", "$NODEID+0x280", "1A01", {"0x60410010"}}};
    for (const auto& pdo : pdos) {
        const std::string c = pdo.comm, m = pdo.map;
        const bool receive = c[1] == '4';
        text += "[" + c + "]\r\nParameterName=" + (receive ? "Receive" : "Transmit") +
                " PDO Communication Parameter\r\nObjectType=0x9\r\nSubNumber=3\r\n\r\n"
                "[" +
                c +
                "sub0]\r\nParameterName=Highest sub-index supported\r\nObjectType=0x7\r\n"
                "DataType=0x0005\r\nAccessType=ro\r\nDefaultValue=2\r\nPDOMapping=0\r\n\r\n"
                "[" +
                c +
                "sub1]\r\nParameterName=COB-ID used by PDO\r\nObjectType=0x7\r\nDataType=0x0007\r\n"
                "AccessType=rw\r\nDefaultValue=" +
                pdo.cobId +
                "\r\nPDOMapping=0\r\n\r\n"
                "[" +
                c +
                "sub2]\r\nParameterName=Transmission type\r\nObjectType=0x7\r\nDataType=0x0005\r\n"
                "AccessType=rw\r\nDefaultValue=0xFF\r\nPDOMapping=0\r\n\r\n"
                "[" +
                m + "]\r\nParameterName=" + (receive ? "Receive" : "Transmit") +
                " PDO Mapping Parameter\r\nObjectType=0x9\r\nSubNumber=" +
                std::to_string(pdo.entries.size() + 1) + "\r\n\r\n[" + m +
                "sub0]\r\nParameterName=Number of mapped objects\r\nObjectType=0x7\r\n"
                "DataType=0x0005\r\nAccessType=rw\r\nDefaultValue=" +
                std::to_string(pdo.entries.size()) + "\r\nPDOMapping=0\r\n\r\n";
        int sub = 1;
        for (const char* entry : pdo.entries) {
            const std::string n = std::to_string(sub++);
            text += "[" + m + "sub" + n + "]\r\nParameterName=Mapping Entry " + n +
                    "\r\nObjectType=0x7\r\nDataType=0x0007\r\nAccessType=rw\r\nDefaultValue=" + entry +
                    "\r\nPDOMapping=0\r\n\r\n";
        }
    }
    text += "[6040]\r\nParameterName=Controlword\r\nObjectType=0x7\r\nDataType=0x0006\r\nAccessType=rww\r\n"
            "DefaultValue=0\r\nPDOMapping=1\r\n\r\n"
            "[6041]\r\nParameterName=Statusword\r\nObjectType=0x7\r\nDataType=0x0006\r\nAccessType=ro\r\n"
            "DefaultValue=0\r\nPDOMapping=1\r\n";
    return text;
}

} // namespace qv::test
