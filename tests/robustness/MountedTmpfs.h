#pragma once

#include <sys/mount.h>

#include <string>

// A small tmpfs mounted on a directory for as long as the object lives: a
// disk that fills up, or that is made read-only. Mounting needs privileges;
// isMounted() says whether it worked (tests skip otherwise).
class MountedTmpfs {
public:
    MountedTmpfs(std::string directory, const std::string& size) : _directory(std::move(directory))
    {
        _mounted = mount("tmpfs", _directory.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
    }
    ~MountedTmpfs()
    {
        if (_mounted) {
            umount2(_directory.c_str(), MNT_DETACH);
        }
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool isMounted() const { return _mounted; }
    // Remounts read-only or read-write; false when the system refuses.
    bool setReadOnly(bool readOnly)
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", _directory.c_str(), "tmpfs", flags, nullptr) == 0;
    }

private:
    std::string _directory;
    bool _mounted = false;
};
