// SPDX-FileCopyrightText: 2027 The Life developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kept colonies: where they go, their text, and the files.

#include "storage/recovery_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "storage/pattern_read.h"
#include "storage/pattern_rule.h"
#include "storage/pattern_write.h"

namespace {

constexpr const char* FILE_PREFIX = "unsaved-";
constexpr const char* KEPT_RULE_FORMAT = "Kept with neighbourhood %d and border %d";
constexpr const char* FILE_SUFFIX = ".rle";

std::string systemReason() { return std::strerror(errno); }

// Every missing folder of `path` made, mode 0700: the state folder is the user's alone.
bool makeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            const std::string part = path.substr(0, at);
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                return false;
            }
        }
    }
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string recoveryFolderFor(const char* stateHome, const char* home) {
    // XDG base directories must be absolute; a relative one is ignored.
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::string(stateHome) + "/life";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.local/state/life";
    }
    return "";
}

std::string recoveryFolder() { return recoveryFolderFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")); }

std::string recoveryText(const CellGrid& grid, const Settings& current) {
    // The RLE writer records the colony's place (`#CXRLE Pos=`), which brings
    // it back where it stood. Its rule line has no words for the Diagonal
    // neighbourhood or the Reflect borders, so this program's own line says
    // which are in force.
    Pattern pattern = patternFromGrid(grid);
    char kept[64];
    std::snprintf(kept, sizeof kept, KEPT_RULE_FORMAT, current.neighborhood, current.borderMode);
    pattern.comments.emplace_back(kept);
    return writeRle(pattern, current);
}

RecoveredColony readRecoveryText(std::string_view text) {
    RecoveredColony kept{false, {}, 1, 1};
    PatternReadResult read = readRle(text);
    if (!read.ok) {
        return kept;
    }
    // The rule line names the side of the universe it was kept from; the
    // place is taken from the middle of that one.
    const std::int32_t namedSide = parsePatternRule(read.pattern.rule).gridSide;
    const int side = namedSide != 0 ? namedSide : universeSize();
    kept.side = namedSide;
    // A text with no place goes to the top-left corner.
    std::int64_t left = 1;
    std::int64_t top = 1;
    if (read.pattern.placed && !read.pattern.runs.empty()) {
        left = std::int64_t{side / 2 + 1} + read.pattern.minX;
        top = std::int64_t{side / 2 + 1} + read.pattern.minY;
    }
    for (const std::string& comment : read.pattern.comments) {
        int neighborhood = 0;
        int border = 0;
        if (std::sscanf(comment.c_str(), KEPT_RULE_FORMAT, &neighborhood, &border) == 2) {
            kept.neighborhood = neighborhood >= NEIGHBORHOOD_CONWAY && neighborhood <= NEIGHBORHOOD_DIAGONAL
                                    ? neighborhood : 0;
            kept.borderMode = border >= BORDER_WARP && border <= BORDER_REFLECT_ODD ? border : 0;
        }
    }
    const std::int64_t width = patternWidth(read.pattern);
    const std::int64_t height = patternHeight(read.pattern);
    if (left < 1 || top < 1 || left - 1 + width > side || top - 1 + height > side) {
        return kept;
    }
    kept.left = static_cast<std::int32_t>(left);
    kept.top = static_cast<std::int32_t>(top);
    kept.pattern = std::move(read.pattern);
    kept.ok = true;
    return kept;
}

RecoveryWrite writeRecoveryFile(const std::string& folder, const std::string& text) {
    if (folder.empty()) {
        return {false, "", "there is no home folder to keep it in"};
    }
    if (!makeFolders(folder)) {
        return {false, folder, systemReason()};
    }
    const std::string pid = std::to_string(static_cast<long>(::getpid()));
    const std::string temporary = folder + "/." + FILE_PREFIX + pid + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return {false, temporary, systemReason()};
    }
    const bool whole = writeAll(fd, text) && ::fsync(fd) == 0;
    const std::string reason = whole ? "" : systemReason();
    ::close(fd);
    if (!whole) {
        ::unlink(temporary.c_str());
        return {false, temporary, reason};
    }
    // A link never replaces a file of that name: another copy's colony stays.
    for (int number = 1; number < 1000; ++number) {
        std::string name = folder + "/" + FILE_PREFIX + pid;
        if (number > 1) {
            name += '-';
            name += std::to_string(number);
        }
        name += FILE_SUFFIX;
        if (::link(temporary.c_str(), name.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return {true, name, ""};
        }
        if (errno != EEXIST) {
            const std::string failed = systemReason();
            ::unlink(temporary.c_str());
            return {false, name, failed};
        }
    }
    ::unlink(temporary.c_str());
    return {false, folder, "too many kept colonies of this process number"};
}

std::vector<std::string> recoveryFiles(const std::string& folder) {
    std::vector<std::pair<std::int64_t, std::string>> found;
    DIR* directory = folder.empty() ? nullptr : ::opendir(folder.c_str());
    if (directory == nullptr) {
        return {};
    }
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.rfind(FILE_PREFIX, 0) != 0 || !endsWith(name, FILE_SUFFIX)) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat status {};
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            found.emplace_back(static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
                               path);
        }
    }
    ::closedir(directory);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (auto& [time, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}
