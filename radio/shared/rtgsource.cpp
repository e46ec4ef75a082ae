/*
 * Hands out rating records by number, from memory or from an open file. source_memory or
 * source_open prepares the RecordSource, source_read serves both kinds, and source_close gives the
 * file handle back. File records share one buffer, so each read overwrites the one before.
 */
#include "radio/shared/rtgsource.h"

#include "platform/dos/dos.h"

RecordSource source_memory(const RtgFile& f)
{
    RecordSource s;
    // Only the address is kept, so f must outlive the source.
    s.memory = &f;
    s.reclen = f.reclen;
    s.records = f.records;
    return s;
}

int source_open(RecordSource* s, const char* path, int stations)
{
    *s = RecordSource{};
    if (stations < 0)
        return SURVEY_DAMAGED;
    uint16_t h = 0;
    if (const int rc = dos_open(path, DOS_O_READ, &h); rc != 0)
        return rc;
    uint32_t size = 0;
    // One block more than there are stations, for block 0. The limit of 65535 below is the most
    // that dos_read's 16-bit count can ask for.
    const size_t reclen = static_cast<size_t>(RTG_BLOCK) * static_cast<size_t>(stations + 1);
    if (dos_lseek(h, DOS_SEEK_END, 0, &size) != 0 || size == 0 || size % reclen != 0 || reclen > 65535) {
        dos_close(h);
        return SURVEY_DAMAGED;
    }
    s->handle = h;
    s->open = true;
    s->reclen = reclen;
    s->records = static_cast<int>(size / reclen);
    s->buffer.resize(reclen);
    return 0;
}

void source_close(RecordSource* s)
{
    if (s->open)
        dos_close(s->handle);
    s->open = false;
}

const uint8_t* source_read(RecordSource* s, int n)
{
    if (n < 1 || n > s->records)
        return nullptr;
    // Counted before the read, so a failed one counts too.
    ++s->reads[n];
    if (s->memory)
        return rtg_record(*s->memory, n);
    if (!s->open)
        return nullptr;
    uint32_t pos = 0;
    uint16_t got = 0;
    if (dos_lseek(s->handle, DOS_SEEK_SET, static_cast<int32_t>((n - 1) * s->reclen), &pos) != 0 ||
        dos_read(s->handle, s->buffer.data(), static_cast<uint16_t>(s->reclen), &got) != 0 || got != s->reclen)
        return nullptr;
    return s->buffer.data();
}
