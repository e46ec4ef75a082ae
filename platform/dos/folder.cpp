// A host folder's entries, read with the folder's own calls only: one open,
// the reads of its entries until the folder says there are no more, one close.
#include "platform/dos/dos_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace dosi {

int folder_entries(const std::string& dir, const std::function<void(const char*)>& each)
{
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    alignas(struct dirent64) char buf[32768];
    int e = 0;
    for (;;) {
        const ssize_t n = getdents64(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            e = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buf + at);
            each(d->d_name);
            at += d->d_reclen;
        }
    }
    close(fd);
    return e;
}

}  // namespace dosi
