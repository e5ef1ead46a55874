// The comment import: any bytes give a store whose texts hold no zero byte
// and which exports without fault.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/controller/ControllerModel.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvExport.h"
#include "document/CommentCsvImport.h"

#include <cstdlib>
#include <string_view>

namespace qv::fuzz {

int FuzzCommentCsv(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    CDeviceCommentStore store;
    ImportCommentCsvBytes(std::string_view(reinterpret_cast<const char*>(data), size), store, CurrentModel());
    const std::string exported = FormatCommentCsv(store);
    if (exported.find('\0') != std::string::npos) std::abort();
    return 0;
}

} // namespace qv::fuzz
