/*
 * Turns the results of installing, removing, loading and exporting EDS files into the texts shown
 * to the user. Each function picks a string resource by the kind of result and fills in paths,
 * device names and reasons; paths are quoted first. Messages about several devices are built line
 * by line and, but for the plain list of failures, then set into a surrounding text. Nothing is
 * kept between calls.
 */
#include "canopen/EdsLibraryMessages.h"

#include "canopen/DeviceUsers.h"
#include "canopen/EdsLibraryPaths.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/ByteString.h"
#include "platform/FileErrorText.h"
#include "platform/ShownPath.h"

#include <cerrno>

namespace qv {

namespace {

namespace FailureText {
// These are string resource numbers. Each text is filled with arguments in the fixed order its
// function passes them, so a changed text and its call have to stay in step.
enum : int32_t {
    ReadEds = 68700,
    CopyEds = 68701,
    ReadPicture = 68702,
    CopyPicture = 68703,
    WriteCatalogue = 68704,
    RecycleEds = 68705,
    EmptyFolder = 68706,
    BadIdentity = 68709,
    NoIdentity = 68710,
    PictureName = 68725,
    ExportRead = 68728,
    ExportWrite = 68729,
    ReplacesInstalled = 68752,
    ReplacesEarlierSource = 68753,
    UnreadableDevice = 68754,
    UnreadableLibrary = 68756,
    UnreadableLibraryLine = 68757,
    NoIdentityReason = 68758,
    BadIdentityReason = 68759,
    ExportWithoutFile = 68764,
    UninstallQuestion = 68765,
    UninstallLine = 68766,
    UninstallLineUsed = 68767,
    UninstallUsersKeep = 68768,
};
}

// The separator of the node ids in a line of the uninstall question.
constexpr int32_t kIdSeparatorText = 69466;

// The switch has no default, which lets a compiler warn when a new kind is left out. The return
// after it only serves a value outside the enumerators.
int32_t FailureTextOf(EdsLibraryFailure::Kind kind) {
    using Kind = EdsLibraryFailure::Kind;
    switch (kind) {
    case Kind::ReadEds:
        return FailureText::ReadEds;
    case Kind::CopyEds:
        return FailureText::CopyEds;
    case Kind::ReadPicture:
        return FailureText::ReadPicture;
    case Kind::CopyPicture:
        return FailureText::CopyPicture;
    case Kind::WriteCatalogue:
        return FailureText::WriteCatalogue;
    case Kind::RecycleEds:
        return FailureText::RecycleEds;
    case Kind::BadIdentity:
        return FailureText::BadIdentity;
    case Kind::NoIdentity:
        return FailureText::NoIdentity;
    case Kind::PictureName:
        return FailureText::PictureName;
    }
    return FailureText::ReadEds;
}

} // namespace

std::string EdsFailureMessage(const EdsLibraryFailure& failure) {
    // Paths are the file system's bytes, shown as it holds them; reasons
    // are code-page text and name no file.
    return Format(ResourceString(FailureTextOf(failure.kind)).c_str(), QuotedPath(failure.path).c_str(),
                  failure.reason.c_str());
}

std::string EdsRefusalReason(const EdsLibraryFailure& failure) {
    using Kind = EdsLibraryFailure::Kind;
    // The two identity kinds get a fixed text whatever reason the failure carries, since the
    // file's content is refused there and not its reading.
    if (failure.kind == Kind::NoIdentity) return ResourceString(FailureText::NoIdentityReason);
    if (failure.kind == Kind::BadIdentity) return ResourceString(FailureText::BadIdentityReason);
    // Without a recorded reason the text for a missing file stands in, so the sentence after the
    // file's name never lacks its end.
    return failure.reason.empty() ? FileErrorReason(ENOENT) : failure.reason;
}

std::string EdsFailuresMessage(const std::vector<EdsLibraryFailure>& failures) {
    std::string text;
    for (const EdsLibraryFailure& failure : failures) {
        // The break goes before every line but the first, so the text has none at its end; an
        // empty list gives an empty text.
        if (!text.empty()) text += "\r\n";
        text += EdsFailureMessage(failure);
    }
    return text;
}

std::string EdsEmptyFolderMessage(const std::string& folder) {
    return Format(ResourceString(FailureText::EmptyFolder).c_str(), QuotedPath(folder).c_str());
}

std::string EdsInstallConflictQuestion(const EdsInstallConflict& conflict) {
    const std::string source = QuotedPath(conflict.sourcePath);
    // InstallEdsFiles fills replacedPath only when an earlier source of the same run holds the
    // place, so an empty path means the installed device.
    if (conflict.replacedPath.empty())
        return FormatMessageArgs(FailureText::ReplacesInstalled,
                                 {source, conflict.deviceName, conflict.replacedName});
    // Takes six arguments where the other text takes three: both full paths with their devices,
    // then both file names without folders.
    return FormatMessageArgs(FailureText::ReplacesEarlierSource,
                             {source, conflict.deviceName, QuotedPath(conflict.replacedPath),
                              conflict.replacedName, QuotedPath(PathFileName(conflict.sourcePath)),
                              QuotedPath(PathFileName(conflict.replacedPath))});
}

std::string EdsUnreadableDeviceMessage(const std::string& edsPath, const std::string& deviceName,
                                       const std::string& reason) {
    return FormatMessageArgs(FailureText::UnreadableDevice, {QuotedPath(edsPath), deviceName, reason});
}

std::string EdsUnreadableLibraryMessage(const std::vector<UnreadableLibraryDevice>& devices) {
    std::string lines;
    for (const UnreadableLibraryDevice& device : devices) {
        if (!lines.empty()) lines += '\n';
        lines += FormatMessageArgs(FailureText::UnreadableLibraryLine,
                                   {device.productName, QuotedPath(device.path), device.reason});
    }
    // The surrounding text comes back even for an empty list, so a caller with nothing to report
    // has to check that first.
    return FormatMessageArgs(FailureText::UnreadableLibrary, {lines});
}

std::string EdsExportFailureMessage(const std::string& source, const std::string& target,
                                    const EdsExportResult& result) {
    // Everything but a failed write counts as a failed read, a success included, so this is only
    // for a result that failed. The one flag picks both text and path, which keeps them matched:
    // the source for a read, the target for a write.
    const bool read = result.failure != EdsExportResult::Failure::WriteTarget;
    return Format(ResourceString(read ? FailureText::ExportRead : FailureText::ExportWrite).c_str(),
                  QuotedPath(read ? source : target).c_str(), result.reason.c_str());
}

std::string EdsExportWithoutFileMessage(int32_t nodeId, const std::string& nodeName) {
    return FormatMessageArgs(FailureText::ExportWithoutFile, {nodeId, nodeName});
}

std::string EdsUninstallQuestion(const std::vector<EdsCatalogueEntry>& devices,
                                 const std::vector<CNetworkNode>& nodes) {
    std::string lines;
    bool used = false;
    for (const EdsCatalogueEntry& device : devices) {
        if (!lines.empty()) lines += '\n';
        // The users are looked up per device, so one question can mix used and unused devices.
        const std::vector<int32_t> users = NodesUsingDevice(nodes, device);
        const std::string file = PathFileName(device.edsPath);
        if (users.empty()) {
            lines += FormatMessageArgs(FailureText::UninstallLine, {device.productName, file});
            continue;
        }
        used = true;
        std::string ids;
        // The separator comes before each id but the first: nodes 3 and 7 give "3", the separator,
        // "7".
        for (int32_t id : users)
            ids += (ids.empty() ? std::string() : ResourceString(kIdSeparatorText)) + std::to_string(id);
        lines += FormatMessageArgs(FailureText::UninstallLineUsed, {device.productName, file, ids});
    }
    // Added once after all device lines, however many are used. The line feed can stand first
    // because a used device has already put its line into the text.
    if (used) lines += '\n' + ResourceString(FailureText::UninstallUsersKeep);
    return FormatMessageArgs(FailureText::UninstallQuestion, {lines});
}

} // namespace qv
