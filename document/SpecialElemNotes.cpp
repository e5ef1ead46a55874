#include "document/SpecialElemNotes.h"

#include "document/CDeviceCommentStore.h"
#include "platform/File.h"

#include <string_view>

namespace qv {

namespace {

constexpr size_t kMaxLineLength = 65534;
constexpr std::string_view kSectionMark = "TYPE:";
constexpr std::string_view kNoteMark = "$$$$";

} // namespace

void LoadSpecialElemNotes(const std::string& path, CDeviceCommentStore& notes) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return;

    CDeviceCommentTable* table = nullptr;
    int32_t sectionKey = -1; // no section yet
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r' && !lastLine) line.pop_back(); // text-mode line end
        if (line.size() > kMaxLineLength) break;

        if (line.find(kSectionMark) != std::string::npos) {
            const char c = line.size() > 5 ? line[5] : '\0';
            if (c == 'M') sectionKey = CommentClass::M;
            if (c == 'D') sectionKey = CommentClass::D;
            // Any other class keeps the previous section's; before the
            // first known class there is no table to fill.
            table = sectionKey >= 0 ? notes.AddTable(sectionKey) : nullptr;
            continue;
        }
        if (!table) continue;
        const size_t mark = line.find(kNoteMark);
        if (mark == std::string::npos) {
            table->SetText(0, line.size() > 3 ? line.substr(3) : std::string());
            continue;
        }
        // The first character is not looked at: the section gives the class.
        const std::string number = "?" + (mark > 0 ? line.substr(1, mark - 1) : std::string());
        table->SetText(DeviceNumberOf(number), line.substr(mark + kNoteMark.size()));
    }
}

} // namespace qv
