#include "storage/lif_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/colony_image.h"

namespace {

constexpr char NOT_REGULAR_FILE[] = "Not a regular file";

unsigned temporaryCounter = 0;  // makes each temporary name of this process new

LifFileResult success(std::size_t count) {
    LifFileResult result{};
    result.count = count;
    result.ok = true;
    return result;
}

LifFileResult failure(const char* reason) {
    LifFileResult result{};
    std::snprintf(result.reason, sizeof result.reason, "%s", reason);
    return result;
}

LifFileResult systemFailure(int error) { return failure(std::strerror(error)); }

// Sets an open file's mode to `mode`'s permission bits.
bool keepPermissions(int fd, mode_t mode) { return fchmod(fd, mode & 07777) == 0; }

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes a fresh hidden file beside `target`; its name goes to `temporary`.
int createTemporaryBeside(const char* target, char* temporary, std::size_t size) {
    const char* slash = std::strrchr(target, '/');
    const int folderLength = slash ? static_cast<int>(slash - target + 1) : 0;
    const char* name = target + folderLength;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The name is cut short so that the temporary name still fits the file system's limit.
        const int length = std::snprintf(temporary, size, "%.*s.%.200s.%ld.%u.tmp", folderLength, target, name,
                                         static_cast<long>(getpid()), temporaryCounter++);
        if (length < 0 || static_cast<std::size_t>(length) >= size) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Syncs the folder so that the rename itself survives a crash. The file is
// already in place when this runs, so a failure here changes nothing for the user.
void syncFolderOf(const char* path) {
    char folder[PATH_MAX];
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        std::snprintf(folder, sizeof folder, ".");
    } else {
        std::snprintf(folder, sizeof folder, "%.*s", static_cast<int>(slash - path + 1), path);
    }
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

LifFileResult readLifFile(const char* path) {
    std::memset(ioImage, 0, COLONY_IMAGE_SIZE);
    // O_NONBLOCK so that a FIFO or a device cannot hold the program at open;
    // fstat then decides whether this is a file at all.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return systemFailure(errno);
    }
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        const int error = errno;
        close(fd);
        return systemFailure(error);
    }
    if (!S_ISREG(status.st_mode)) {
        close(fd);
        return S_ISDIR(status.st_mode) ? systemFailure(EISDIR) : failure(NOT_REGULAR_FILE);
    }
    std::size_t count = 0;
    while (count < LIF_READ_LIMIT) {
        const ssize_t got = read(fd, ioImage + count, LIF_READ_LIMIT - count);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            close(fd);
            std::memset(ioImage, 0, COLONY_IMAGE_SIZE);
            return systemFailure(error);
        }
        if (got == 0) {
            break;
        }
        count += static_cast<std::size_t>(got);
    }
    close(fd);
    return success(count);
}

LifFileResult writeLifFile(const char* path) {
    // A link is written through, as creating the file under its name would, not replaced.
    char resolved[PATH_MAX];
    const char* target = path;
    struct stat status {};
    if (lstat(path, &status) == 0 && S_ISLNK(status.st_mode)) {
        if (realpath(path, resolved) == nullptr) {
            return systemFailure(errno);
        }
        target = resolved;
    }
    bool existed = false;
    if (stat(target, &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return systemFailure(EISDIR);
        }
        // Renaming over a device or a FIFO would replace it, not write to it.
        if (!S_ISREG(status.st_mode)) {
            return failure(NOT_REGULAR_FILE);
        }
        // The new file replaces the old one by name, which the folder allows
        // even when the file itself may not be written: honour the file's mode.
        if (faccessat(AT_FDCWD, target, W_OK, AT_EACCESS) != 0) {
            return systemFailure(errno);
        }
        existed = true;
    }

    char temporary[PATH_MAX];
    const int fd = createTemporaryBeside(target, temporary, sizeof temporary);
    if (fd < 0) {
        return systemFailure(errno);
    }
    bool written = (!existed || keepPermissions(fd, status.st_mode)) && writeAll(fd, ioImage, COLONY_IMAGE_SIZE) &&
                   fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temporary, target) != 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        unlink(temporary);
        return systemFailure(error);
    }
    syncFolderOf(target);
    return success(0);
}
