// The device library at its size in the field and beyond: 300 installed
// devices, each EDS file of about 40 KB (identity, eight receive and eight
// transmit PDOs with default mappings of eight entries, 256 mappable objects
// and 128 manufacturer objects), loaded into the catalogue and its tree as
// at start-up and after the EDS wizard (goal: under 300 ms); and one EDS
// file of 2 MB read into a device description (goal: under 50 ms).
#include "canopen/EdsFileParser.h"
#include "canopen/EdsLibrary.h"
#include "platform/ByteString.h"
#include "platform/File.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace qv {
namespace {

namespace fs = std::filesystem;

// Generates EDS text in memory, writes it to a temporary folder, and times two ways of reading it
// back. DeviceEds composes the text of one device through AddPdos and AddObject, and BenchFolder
// owns the folder on disk for the length of one benchmark. The library benchmark must write the
// files and the catalogue that lists them before the timed fills of the tree. The parser benchmark
// skips the catalogue and hands one large file straight to EdsFileParser.
constexpr int kDevices = 300;
constexpr size_t kLargeEdsBytes = 2 * 1024 * 1024;

// Appends one whole section with CRLF line ends. The caller passes the complete section name,
// sub-index included, such as 6000sub1.
void AddObject(std::string& eds, const std::string& section, const char* name, const char* type,
               const char* access, bool mappable) {
    eds += "[" + section + "]\r\nParameterName=" + name + "\r\nObjectType=0x7\r\nDataType=" + type +
           "\r\nAccessType=" + access +
           "\r\nDefaultValue=0\r\nLowLimit=0\r\nHighLimit=0xFF\r\nPDOMapping=" + (mappable ? "1" : "0") +
           "\r\n";
}

// PDO n takes its communication parameters at communication + n and its mapping at mapping + n, so
// the first call fills 0x1400 to 0x1407 and 0x1600 to 0x1607.
void AddPdos(std::string& eds, int communication, int mapping, int base) {
    for (int n = 0; n < 8; ++n) {
        const std::string c = Format("%04X", unsigned(communication + n));
        eds +=
            "[" + c + "]\r\nParameterName=PDO communication parameter\r\nObjectType=0x9\r\nSubNumber=3\r\n";
        // The identifier offset repeats after four PDOs: with base 0x200, n = 1 and n = 5 both
        // give $NODEID+0x300.
        eds += "[" + c + "sub1]\r\nParameterName=COB-ID\r\nDataType=0x0007\r\nAccessType=rw\r\n" +
               Format("DefaultValue=$NODEID+0x%X\r\n", unsigned(base + 0x100 * (n % 4)));
        eds += "[" + c +
               "sub2]\r\nParameterName=Transmission type\r\nDataType=0x0005\r\nAccessType=rw\r\n"
               "DefaultValue=255\r\n";
        const std::string m = Format("%04X", unsigned(mapping + n));
        eds += "[" + m + "sub0]\r\nParameterName=Number of entries\r\nDataType=0x0005\r\nDefaultValue=8\r\n";
        // A mapping value packs index, sub-index and length in bits: n = 2, k = 3 gives
        // 0x60020308, eight bits of object 6002sub3. DeviceEds creates every object named here.
        for (int k = 1; k <= 8; ++k)
            eds += "[" + m +
                   Format("sub%X]\r\nParameterName=Entry %d\r\nDataType=0x0007\r\n", unsigned(k), k) +
                   Format("DefaultValue=0x%04X%02X08\r\n", unsigned(0x6000 + n), unsigned(k));
    }
}

// An EDS file of one device: the identity, the PDOs, then mappable and
// manufacturer objects until the text reaches about minimumBytes.
std::string DeviceEds(int device, size_t minimumBytes) {
    std::string eds = "[FileInfo]\r\nFileName=device.eds\r\nFileVersion=1\r\n[DeviceInfo]\r\n"
                      "VendorName=Bench Vendor\r\nProductName=" +
                      Format("Bench Device %d", device) +
                      "\r\nBaudRate_250=1\r\n[1000]\r\nParameterName=Device type\r\nDataType=0x0007\r\n" +
                      Format("DefaultValue=0x%X\r\n", unsigned(0x191 + device)) +
                      "[1018sub1]\r\nDefaultValue=0x1A2\r\n[1018sub2]\r\nDefaultValue=0x1\r\n"
                      "[1018sub3]\r\nDefaultValue=0x2\r\n";
    AddPdos(eds, 0x1400, 0x1600, 0x200);
    AddPdos(eds, 0x1800, 0x1A00, 0x180);
    for (int index = 0; index < 32; ++index)
        for (int sub = 1; sub <= 8; ++sub)
            AddObject(eds, Format("%04Xsub%X", unsigned(0x6000 + index), unsigned(sub)), "Channel", "0x0005",
                      index % 2 ? "rww" : "ro", true);
    eds += "[ManufacturerObjects]\r\nSupportedObjects=128\r\n";
    // Size is tested before each append, so the text may pass minimumBytes by part of a section,
    // and a text already long enough gets no object. At 142 bytes a section, the 2 MB file needs
    // fewer than 15,000 of them, which keeps their indexes below the channels at 0x6000.
    for (int object = 0; eds.size() < minimumBytes; ++object)
        AddObject(eds, Format("%04X", unsigned(0x2000 + object)), "Setting;unit", "0x0006", "rw", false);
    return eds;
}

// Owns a new directory and deletes it with all its contents. Declare it before anything that reads
// the folder, so that it is destroyed last, and do not copy it, since each copy would delete the
// same directory.
class BenchFolder {
public:
    BenchFolder() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/qorven-eds-bench-XXXXXX";
        m_dir = mkdtemp(pattern);
        fs::create_directories(m_dir + "/eds/bmp");
    }
    ~BenchFolder() { fs::remove_all(m_dir); }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

void BM_LoadLibraryAndTree(benchmark::State& state) {
    BenchFolder folder;
    std::string catalogue;
    WriteFileAtomically(folder.Dir() + "/eds/bmp/UnknownDevice.bmp", std::string(6966, 'B'));
    for (int device = 0; device < kDevices; ++device) {
        // The name repeats the vendor, device type, product code and revision values that
        // DeviceEds puts into the text; device 0 becomes 000001A2000001910000000100000002.eds.
        const std::string name = Format("%08X%08X%08X%08X.eds", 0x1A2u, unsigned(0x191 + device), 1u, 2u);
        WriteFileAtomically(folder.Dir() + "/eds/" + name, DeviceEds(device, 40 * 1024));
        // One row per file, with a separator of one, two or three asterisks after the file name,
        // the bitmap and the vendor. The file name must match the one just written.
        catalogue +=
            name + "-*-UnknownDevice.bmp-**-Bench Vendor-***-" + Format("Bench Device %d", device) + "\r\n";
    }
    WriteFileAtomically(folder.Dir() + "/eds/EDSpz.txt", catalogue);
    EdsLibrary library(folder.Dir());
    for (auto _ : state) {
        library.FillEdsTree();
        benchmark::DoNotOptimize(library.TreeItems().data());
    }
    // The count is taken after many fills of the same library, so names that piled up from one
    // fill to the next would fail here as well as missing ones.
    if (library.ProductNames().size() != size_t(kDevices))
        state.SkipWithError("devices missing from the tree");
    state.SetItemsProcessed(int64_t(state.iterations()) * kDevices);
}
BENCHMARK(BM_LoadLibraryAndTree)->Unit(benchmark::kMillisecond);

void BM_ParseLargeEds(benchmark::State& state) {
    BenchFolder folder;
    const std::string path = folder.Dir() + "/eds/large.eds";
    const std::string text = DeviceEds(0, kLargeEdsBytes);
    WriteFileAtomically(path, text);
    size_t objects = 0;
    for (auto _ : state) {
        // A new device each pass keeps the objects of the previous parse out of the count and the
        // timing alike.
        EdsDevice device;
        if (!EdsFileParser(device, path).Ok()) state.SkipWithError("the file was not read");
        objects = device.objects.size();
        benchmark::DoNotOptimize(device.pdoObjects.data());
    }
    state.counters["objects"] = double(objects);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ParseLargeEds)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
