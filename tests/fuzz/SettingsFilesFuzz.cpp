// The settings files: PZ.DAT, comfile.ini and qorven.ini.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/services/PzSettings.h"
#include "link/ComFile.h"
#include "link/ConnectSettings.h"
#include "platform/IniFile.h"

#include <cstdlib>

namespace qv::fuzz {

// Bytes the reader refuses end the run as a pass. Only accepted settings reach the checks, and a
// broken one calls abort, which the fuzzer sees as a crash.
int FuzzPzFile(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    PzSettings settings;
    if (!ReadPzFile(WriteFuzzFile("PZ.DAT", data, size), settings)) return 0;
    // What the connect dialog and the zoom boxes do with the values.
    SelectedPortEntry({"TCPIP", "COM1 : port", "COM3 : port"}, settings.comPort);
    BaudOfIndex(settings.baudIndex);
    // Whatever zoom the file held, the item must land between 0 and 15, both ends included.
    if (ZoomComboItem(settings.ladderZoom) < 0 || ZoomComboItem(settings.ladderZoom) > 15) std::abort();
    if (ZoomComboItem(settings.sfcZoom) < 0 || ZoomComboItem(settings.sfcZoom) > 15) std::abort();
    // Written and read again, the values stay.
    const std::string again = WriteFuzzFile("PZ2.DAT", nullptr, 0);
    PzSettings back;
    // The order matters: the write fills the file, the read fills back, and only then can the two
    // be compared.
    if (!WritePzFile(again, settings) || !ReadPzFile(again, back) || !(back == settings)) std::abort();
    return 0;
}

int FuzzComFile(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    // Two modules have an address and one has none, so the reader meets both kinds.
    NetModuleList modules(3);
    modules[0].mac = "00-20-4a-01-02-03";
    modules[1].mac = "00-20-4a-aa-bb-cc";
    modules[2].mac = "";
    std::string mac;
    const std::string path = WriteFuzzFile("comfile.ini", data, size);
    if (!ReadComFile(path, modules, mac)) return 0;
    // Names written and read back stay what they were.
    const NetModuleList read = modules;
    if (mac.find('\n') != std::string::npos) std::abort();
    // A record with a line break in its address or name, or whose name is one space, is not put
    // through the round trip, and the run passes there.
    bool writable = true;
    for (const NetModuleRecord& module : read)
        writable = writable && module.mac.find('\n') == std::string::npos &&
                   module.name.find('\n') == std::string::npos && module.name != " ";
    if (!writable || !WriteComFile(path, "TCPIP", mac, read)) return 0;
    NetModuleList back = read;
    // The old names are wiped first, so a name the second read fails to set shows up as "?"
    // instead of passing with its earlier value.
    for (NetModuleRecord& module : back)
        module.name = "?";
    std::string backMac;
    if (!ReadComFile(path, back, backMac)) std::abort();
    for (size_t i = 0; i < read.size(); ++i)
        if (back[i].name != read[i].name) std::abort();
    return 0;
}

int FuzzQorvenIni(const uint8_t* data, size_t size) {
    IniFile ini;
    ini.Parse(std::string(reinterpret_cast<const char*>(data), size));
    // Every value reads back as it was after a save.
    const std::string saved = ini.Serialise();
    IniFile again;
    again.Parse(saved);
    // This walks only the entries of the first parse. An entry that exists only in the second one
    // is caught by comparing the two saves below.
    for (const std::string& section : ini.Sections())
        for (const std::string& entry : ini.Entries(section))
            if (again.Get(section, entry) != ini.Get(section, entry)) std::abort();
    if (again.Serialise() != saved) std::abort();
    return 0;
}

} // namespace qv::fuzz
