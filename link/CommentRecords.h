#pragma once
// The comment area of the controller: the project's device comments and
// P-label aliases as 20-byte records [class key][number high][number low]
// [16 text bytes, zero-filled][0], back to back, ten words each. Aliases
// travel as class key 11. Packing leaves out the comments of devices the
// controller's model has no room for, and cuts texts to 16 bytes without
// splitting a double-byte character.
#include "core/controller/ControllerModel.h"
#include "document/PLabelAlias.h"
#include "platform/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CDeviceCommentStore;

inline constexpr size_t kCommentRecordBytes = 20;
inline constexpr int32_t kCommentRecordWords = 10;
inline constexpr size_t kCommentRecordTextBytes = 16;

// What decides whether a comment fits the controller: the device ranges of
// the project's model, its family, and the controller's version (W comments
// need version 23 on families 0 and 1).
struct CommentRangeFilter {
    DeviceRanges ranges{};
    int32_t family = 0;
    int32_t version = 0;

    bool Keeps(int32_t classKey, int32_t number) const;
};

// The filter of a model family: its device ranges, as the model selection
// sets them.
CommentRangeFilter CommentFilterOfFamily(int32_t family, int32_t version);

struct CommentRecords {
    std::vector<uint8_t> bytes; // count records of 20 bytes
    int32_t count = 0;
    bool textCut = false; // some text was longer than 16 bytes
};

// The records of every comment of the store, tables in store order and
// entries by number, with the aliases that have a text merged into the
// store's first key-11 table (or, without one, added as the last table).
// The store's and the aliases' texts are bytes of code page 'cp', cut by its
// lead bytes. The store itself is not changed.
CommentRecords BuildCommentRecords(const CDeviceCommentStore& store, const std::vector<PLabelAlias>& aliases,
                                   const CommentRangeFilter& filter, CodePage cp);

// One record read back; its text as the controller keeps it (bytes).
struct CommentRecordFields {
    int32_t classKey = 0;
    int32_t number = 0;
    std::string text;
};

// False when the record's last byte is not 0 (not a record of ours).
bool ParseCommentRecord(const uint8_t* record, CommentRecordFields& fields);

// Records per frame: writes carry 12 (families 0 and 1) or 5, reads 12 or 6.
int32_t CommentRecordsPerWrite(int32_t family);
int32_t CommentRecordsPerRead(int32_t family);

// Moves the store's first key-11 table into aliases (replacing them), in
// table order, and removes it from the store.
void TakeAliasesFromStore(CDeviceCommentStore& store, std::vector<PLabelAlias>& aliases);

} // namespace qv
