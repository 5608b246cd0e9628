/*
 * Serves an SDL read stream from a file descriptor with pread, keeping the position in an OpenFile
 * that the stream's hidden data points to. seekIn only moves that number. readFrom turns object
 * counts into bytes for readBytes, which answers small reads from a 4096-byte block read ahead and
 * large ones straight from the file through readAt. closeFile closes the descriptor and frees both
 * the OpenFile and the stream, so the stream must not be used after it.
 */
#include "engine/platform/PositionalFile.h"

#include <SDL.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

// FreeType reads a few bytes at a time, mostly close together: one block
// read ahead serves most of them without a system call.
constexpr size_t READ_AHEAD_BYTES = 4096;

// blockStart and blockLength tell which bytes of the file block holds; they start empty, so the
// first small read fills the block.
struct OpenFile {
    int descriptor = -1;
    Sint64 size = 0;
    Sint64 position = 0;
    std::vector<char> block = std::vector<char>(READ_AHEAD_BYTES);
    Sint64 blockStart = 0;
    size_t blockLength = 0;
};

// Up to `wanted` bytes at `offset`, straight from the file; short at its end.
size_t readAt(const OpenFile& file, char* buffer, size_t wanted, Sint64 offset) {
    size_t done = 0;
    while (done < wanted) {
        const ssize_t got =
            pread(file.descriptor, buffer + done, wanted - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        // A read cut off by a signal is retried; an error or end of file (0) ends the loop with
        // what was read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

// Small reads go through the block; large ones straight into the buffer.
size_t readBytes(OpenFile& file, char* buffer, size_t wanted) {
    if (wanted >= READ_AHEAD_BYTES) return readAt(file, buffer, wanted, file.position);
    const Sint64 blockEnd = file.blockStart + static_cast<Sint64>(file.blockLength);
    // Refilled only when the requested span is not wholly inside the block: at position 100 for 8
    // bytes with the block at 0–4096 it copies from offset 100; at 4094 the 8 bytes would pass
    // 4096, so the block is read again from 4094.
    if (file.position < file.blockStart || file.position + static_cast<Sint64>(wanted) > blockEnd) {
        file.blockStart = file.position;
        file.blockLength = readAt(file, file.block.data(), READ_AHEAD_BYTES, file.position);
    }
    const auto skip = static_cast<size_t>(file.position - file.blockStart);
    const size_t available = std::min(wanted, file.blockLength - skip);
    std::memcpy(buffer, file.block.data() + skip, available);
    return available;
}

OpenFile& fileOf(SDL_RWops* stream) { return *static_cast<OpenFile*>(stream->hidden.unknown.data1); }

Sint64 SDLCALL sizeOf(SDL_RWops* stream) { return fileOf(stream).size; }

Sint64 SDLCALL seekIn(SDL_RWops* stream, Sint64 offset, int whence) {
    OpenFile& file = fileOf(stream);
    Sint64 origin = 0;
    switch (whence) {
        case RW_SEEK_SET: origin = 0; break;
        case RW_SEEK_CUR: origin = file.position; break;
        case RW_SEEK_END: origin = file.size; break;
        default: return SDL_SetError("unknown seek origin %d", whence);
    }
    // The position may go past the end of the file, where reads return nothing, but never below 0.
    if (offset < -origin) return SDL_SetError("seek before the start of the file");
    file.position = origin + offset;
    return file.position;
}

// Whole objects only, as SDL's streams count them.
size_t SDLCALL readFrom(SDL_RWops* stream, void* buffer, size_t objectSize, size_t count) {
    if (objectSize == 0 || count == 0) return 0;
    OpenFile& file = fileOf(stream);
    const size_t wanted = objectSize * count;
    // A product that overflowed size_t fails the read.
    if (wanted / objectSize != count) return 0;
    const size_t done = readBytes(file, static_cast<char*>(buffer), wanted);
    file.position += static_cast<Sint64>(done);
    return done / objectSize;
}

size_t SDLCALL refuseWrite(SDL_RWops* /*stream*/, const void* /*buffer*/, size_t /*size*/, size_t /*count*/) {
    SDL_SetError("the file is open for reading only");
    return 0;
}

int SDLCALL closeFile(SDL_RWops* stream) {
    OpenFile* file = &fileOf(stream);
    const int closed = close(file->descriptor);
    delete file;
    SDL_FreeRW(stream);
    return closed;
}

}  // namespace

SDL_RWops* openPositionalFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of any program this process starts.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || fstat(descriptor, &status) != 0) {
        SDL_SetError("%s: %s", path.c_str(), std::strerror(errno));
        if (descriptor >= 0) close(descriptor);
        return nullptr;
    }
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        close(descriptor);
        return nullptr;
    }
    stream->size = sizeOf;
    stream->seek = seekIn;
    stream->read = readFrom;
    stream->write = refuseWrite;
    stream->close = closeFile;
    stream->type = SDL_RWOPS_UNKNOWN;
    // Owned by the stream from here on; closeFile deletes it.
    stream->hidden.unknown.data1 = new OpenFile{descriptor, static_cast<Sint64>(status.st_size), 0};
    return stream;
}

}  // namespace engine
