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

// A drive written as some vendors write their files: keys of a section in
// other orders (PDOMapping before AccessType, DataType and ParameterName
// after it), dummy entries and entries of single bits in the default
// mappings, and a BOOLEAN mapped as a whole byte.
//   RxPDO 1: Controlword (16 bits), a dummy UNSIGNED16 (16), Target torque
//            (16): 6 bytes.
//   RxPDO 2: Controlword (16), Modes of operation (8), which is not mappable.
//   TxPDO 1: Statusword (16), a dummy UNSIGNED8 (8), Modes display (8): 4.
//   TxPDO 2: Statusword (16), Position actual (32): 6 bytes.
//   TxPDO 3: Input 1 to Input 8 of 1 bit each: 1 byte.
//   TxPDO 4: Ready, a BOOLEAN mapped with 8 bits, then 8 and 16 bits of
//            integers: 4 bytes.
inline std::string VendorOrderDriveEds() {
    std::string text = EdsText({"[DeviceInfo]", "VendorName=Order Works", "ProductName=Drive V", "[1000]",
                                "DefaultValue=0x00020192", "[1018sub1]", "DefaultValue=0x3A1", "[1018sub2]",
                                "DefaultValue=0x55", "[1018sub3]", "DefaultValue=0x1"});
    const struct {
        const char* comm;
        const char* cobId;
        std::initializer_list<const char*> entries;
    } pdos[] = {{"1400", "$NODEID+0x200", {"0x60400010", "0x00060010", "0x60710010"}},
                {"1401", "$NODEID+0x300", {"0x60400010", "0x60600008"}},
                {"1800", "$NODEID+0x180", {"0x60410010", "0x00050008", "0x60610008"}},
                {"1801", "$NODEID+0x280", {"0x60410010", "0x60640020"}},
                {"1802",
                 "$NODEID+0x380",
                 {"0x20000101", "0x20000201", "0x20000301", "0x20000401", "0x20000501", "0x20000601",
                  "0x20000701", "0x20000801"}},
                {"1803", "$NODEID+0x480", {"0x20100008", "0x20110008", "0x20120010"}}};
    for (const auto& pdo : pdos) {
        std::string m = pdo.comm;
        m[1] = m[1] == '4' ? '6' : 'A';
        text += EdsText({("[" + std::string(pdo.comm) + "]").c_str(), "ObjectType=0x9",
                         ("[" + std::string(pdo.comm) + "sub1]").c_str(),
                         ("DefaultValue=" + std::string(pdo.cobId)).c_str(),
                         ("[" + std::string(pdo.comm) + "sub2]").c_str(), "DefaultValue=0xFE",
                         ("[" + m + "sub0]").c_str(),
                         ("DefaultValue=" + std::to_string(pdo.entries.size())).c_str()});
        int sub = 1;
        for (const char* entry : pdo.entries)
            text += EdsText({("[" + m + "sub" + std::to_string(sub++) + "]").c_str(), "PDOMapping=0",
                             (std::string("DefaultValue=") + entry).c_str()});
    }
    // The Controlword in the usual order; the read-only Statusword after it
    // with PDOMapping first; a read-only position and then the writable
    // Target torque with PDOMapping first and its name and type last.
    text += EdsText({"[6040]",
                     "ParameterName=Controlword",
                     "ObjectType=0x7",
                     "DataType=0x0006",
                     "AccessType=rww",
                     "PDOMapping=1",
                     "[6041]",
                     "PDOMapping=1",
                     "ParameterName=Statusword",
                     "AccessType=ro",
                     "DataType=0x0006",
                     "[6060]",
                     "ParameterName=Modes of operation",
                     "DataType=0x0002",
                     "AccessType=rw",
                     "PDOMapping=0",
                     "[6061]",
                     "PDOMapping=1",
                     "AccessType=ro",
                     "DataType=0x0002",
                     "ParameterName=Modes of operation display",
                     "[6064]",
                     "ParameterName=Position actual value",
                     "DataType=0x0004",
                     "AccessType=ro",
                     "PDOMapping=1",
                     "[6071]",
                     "PDOMapping=1",
                     "AccessType=rww",
                     "DataType=0x0003",
                     "ParameterName=Target torque"});
    for (int n = 1; n <= 8; ++n)
        text += EdsText({("[2000sub" + std::to_string(n) + "]").c_str(), "PDOMapping=1", "DataType=0x0001",
                         ("ParameterName=Input " + std::to_string(n)).c_str(), "AccessType=ro"});
    text += EdsText({"[2010]", "DataType=0x0001", "PDOMapping=1", "ParameterName=Ready", "AccessType=ro",
                     "[2011]", "PDOMapping=1", "DataType=0x0002", "AccessType=ro", "ParameterName=Level",
                     "[2012]", "AccessType=ro", "PDOMapping=1", "ParameterName=Speed", "DataType=0x0003"});
    return text;
}

// An I/O module written by a tool that stores its mapping objects as arrays
// of compact sub-objects: the default entries stand in [1600Value] and
// [1A00Value], each under its decimal sub-index, after NrOfEntries.
//   RxPDO 1: Outputs 1-8 and Outputs 9-16 (8 bits each): 2 bytes.
//   TxPDO 1: Inputs 1-8 (8), a dummy UNSIGNED8 (8), Counter (16): 4 bytes.
inline std::string CompactMappingIoEds() {
    return EdsText({"[DeviceInfo]",
                    "VendorName=Compact Tools",
                    "VendorNumber=0x2B1",
                    "ProductName=IO C16",
                    "ProductNumber=0x16",
                    "RevisionNumber=0x1",
                    "[1400]",
                    "SubNumber=3",
                    "ObjectType=0x09",
                    "[1400sub1]",
                    "DefaultValue=$NODEID+0x200",
                    "[1400sub2]",
                    "DefaultValue=0xFF",
                    "[1600]",
                    "ObjectType=0x08",
                    "DataType=0x0007",
                    "AccessType=rw",
                    "CompactSubObj=2",
                    "[1600Value]",
                    "NrOfEntries=2",
                    "1=0x62000108",
                    "2=0x62000208",
                    "[1800]",
                    "SubNumber=3",
                    "ObjectType=0x09",
                    "[1800sub1]",
                    "DefaultValue=$NODEID+0x180",
                    "[1800sub2]",
                    "DefaultValue=0xFF",
                    "[1A00]",
                    "ObjectType=0x08",
                    "DataType=0x0007",
                    "AccessType=rw",
                    "CompactSubObj=3",
                    "[1A00Value]",
                    "NrOfEntries=3",
                    "1=0x60000108",
                    "2=0x00050008",
                    "3=0x64010110",
                    "[6000sub1]",
                    "ParameterName=Inputs 1-8",
                    "DataType=0x0005",
                    "AccessType=ro",
                    "PDOMapping=1",
                    "[6200sub1]",
                    "ParameterName=Outputs 1-8",
                    "DataType=0x0005",
                    "AccessType=rww",
                    "PDOMapping=1",
                    "[6200sub2]",
                    "ParameterName=Outputs 9-16",
                    "DataType=0x0005",
                    "AccessType=rww",
                    "PDOMapping=1",
                    "[6401sub1]",
                    "ParameterName=Counter",
                    "DataType=0x0006",
                    "AccessType=ro",
                    "PDOMapping=1"});
}

// A sensor whose receive PDO maps only an object its own file does not let
// be mapped (PDOMapping=0), as some vendors ship theirs; its transmit PDO
// maps the measured value.
//   RxPDO 1: Correction (16), not mappable: left out, 0 bytes.
//   TxPDO 1: Value (16): 2 bytes.
inline std::string UnmappableOutputSensorEds() {
    return EdsText({"[DeviceInfo]",
                    "VendorName=Probe Labs",
                    "VendorNumber=7",
                    "ProductName=Sensor S1",
                    "ProductNumber=0x1001",
                    "[1400]",
                    "[1400sub1]",
                    "DefaultValue=$NODEID+0x200",
                    "[1600sub0]",
                    "DefaultValue=1",
                    "[1600sub1]",
                    "DefaultValue=0x60400010",
                    "[1800]",
                    "[1800sub1]",
                    "DefaultValue=$NODEID+0x180",
                    "[1A00sub0]",
                    "DefaultValue=1",
                    "[1A00sub1]",
                    "DefaultValue=0x60410010",
                    "[6040]",
                    "ParameterName=Correction",
                    "DataType=0x0006",
                    "AccessType=rw",
                    "PDOMapping=0",
                    "[6041]",
                    "ParameterName=Value",
                    "DataType=0x0006",
                    "AccessType=ro",
                    "PDOMapping=1"});
}

} // namespace qv::test
