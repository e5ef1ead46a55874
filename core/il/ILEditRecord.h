#pragma once
// The base of the IL editor's undo and redo records. The IL program keeps the
// editor's records and frees them with itself; what a record holds is the
// editor's business, so the program only needs a virtual destructor.
namespace qv {

class ILEditRecord {
public:
    virtual ~ILEditRecord() = default;
};

} // namespace qv
