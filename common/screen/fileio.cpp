/*
 * Passes each call on to the matching DOS service and converts between the signed 16-bit handles
 * used here and the unsigned ones of DOS. Results go through a local variable first, so a caller's
 * value is untouched when the service fails. Reads and writes also check the byte count and turn
 * none read, or too few written, into -1.
 */
#include "common/screen/fileio.h"

#include "platform/dos/dos.h"

int osopen(const char* path, int mode, int16_t* handle) {
    uint16_t h;
    int rc = dos_open(path, mode, &h);
    if (rc == 0) *handle = static_cast<int16_t>(h);
    return rc;
}

int oscreat(const char* path, int attributes, int16_t* handle) {
    uint16_t h;
    int rc = dos_creat(path, static_cast<uint16_t>(attributes), &h);
    if (rc == 0) *handle = static_cast<int16_t>(h);
    return rc;
}

int osread(int16_t handle, void* buffer, uint16_t count, uint16_t* got) {
    uint16_t n = 0;
    int rc = dos_read(static_cast<uint16_t>(handle), buffer, count, &n);
    if (rc) return rc;
    *got = n;
    // At end of file *got is already set to 0 although the result is -1; a shorter read, such as
    // 40 of 100, still counts as success.
    return n == 0 ? -1 : 0;
}

int oswrite(int16_t handle, const void* buffer, uint16_t count) {
    uint16_t written = 0;
    int rc = dos_write(static_cast<uint16_t>(handle), buffer, count, &written);
    if (rc) return rc;
    return written == count ? 0 : -1;
}

int osclose(int16_t handle) { return dos_close(static_cast<uint16_t>(handle)); }

int oslseek(int16_t handle, int method, int32_t offset, int32_t* position) {
    uint32_t pos = 0;
    int rc = dos_lseek(static_cast<uint16_t>(handle), method, offset, &pos);
    if (rc == 0) *position = static_cast<int32_t>(pos);
    return rc;
}

int osdelete(const char* path) { return dos_delete(path); }

int oschmod(const char* path, int set, uint16_t* attributes) {
    if (set) return dos_setattr(path, *attributes);
    uint16_t attr = 0;
    int rc = dos_getattr(path, &attr);
    if (rc == 0) *attributes = attr;
    return rc;
}
