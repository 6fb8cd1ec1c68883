#pragma once

#include <sys/mount.h>

#include <string>

// A small tmpfs mounted on a directory for as long as the object lives: a
// disk that fills up, or that is made read-only. Mounting needs privileges;
// isMounted() says whether it worked (tests skip otherwise).
class MountedTmpfs {
public:
    MountedTmpfs(std::string directory, const std::string& size) : directory_(std::move(directory)) {
        mounted_ = mount("tmpfs", directory_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~MountedTmpfs() {
        if (mounted_) {
            umount2(directory_.c_str(), MNT_DETACH);
        }
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool isMounted() const { return mounted_; }
    // Remounts read-only or read-write; false when the system refuses.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", directory_.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::string directory_;
    bool mounted_ = false;
};
