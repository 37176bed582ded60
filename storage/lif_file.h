#pragma once
// LIF colony files: exactly the 1800 bytes of a colony image, nothing else.
// Both calls go through ioImage.

#include <cstddef>

constexpr std::size_t LIF_REASON_SIZE = 128;

struct LifFileResult {
    std::size_t count;             // bytes read into ioImage (0..1815); 0 for a write
    bool ok;                       // false when the file could not be read or written at all
    char reason[LIF_REASON_SIZE];  // the system's reason when ok is false, empty otherwise
};

// Clears the first 1800 bytes of ioImage, then reads up to 1815 bytes of the
// regular file at `path` into it. Never waits: a FIFO, a device or a directory
// is refused, not read. Whether the count makes a real LIF file is the caller's call.
LifFileResult readLifFile(const char* path);

// Writes the first 1800 bytes of ioImage to `path` through a temporary file in
// the same folder that replaces the old file only once it is safely on disk.
// On failure the old file is left as it was.
LifFileResult writeLifFile(const char* path);
