#pragma once
// An inline function of the same name as one of Frames.h, never included
// with it by one file.
namespace fx {

inline int Rows(const char* text) {
    return text == nullptr ? 0 : 1;
}

} // namespace fx
