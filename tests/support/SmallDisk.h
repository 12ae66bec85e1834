#pragma once

#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

/// A disk of its own, a few megabytes, mounted over a folder for the calling thread alone: a disk that is full as a
/// player's is, where the file system itself refuses. Making one needs the right to mount, which `ready` tells.
class SmallDisk {
public:
    SmallDisk(std::string folder, std::size_t bytes) : m_folder(std::move(folder)) {
        engine::Files::createFolder(m_folder);
        // The thread's own view of the mounts, sharing none of them with the machine's.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        const std::string options = "size=" + std::to_string(bytes);
        m_ready = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_ready) ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return m_ready; }

    /// Takes all its room but so many bytes.
    void fill(std::size_t leaving = 0) {
        const std::string spare = filler() + ".spare";
        const std::vector<char> block(64 * 1024, 'f');
        const auto take = [&](const std::string& path, std::size_t most) {
            const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            for (std::size_t size = block.size(); file >= 0 && size > 0; size /= 2)
                while (most >= size && ::write(file, block.data(), size) == static_cast<ssize_t>(size)) most -= size;
            if (file >= 0) ::close(file);
        };
        take(spare, leaving);
        take(filler(), SIZE_MAX);
        ::unlink(spare.c_str());
    }
    /// Gives back what `fill` took.
    void empty() { ::unlink(filler().c_str()); }
    /// Refuses every write, the system's root's included, as a disk mounted read-only does; true when it could.
    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return m_ready && ::mount(nullptr, m_folder.c_str(), nullptr, flags, nullptr) == 0;
    }

private:
    std::string filler() const { return engine::Files::join(m_folder, "filler"); }

    std::string m_folder;
    bool m_ready = false;
};
