// wdtsav.ctl for the saved schedules: the list of live names, finding a
// name's record, and zeroing the records of deleted schedules.
#include <algorithm>

#include "radio/shared/savesched.h"
#include "radio/wdtck/wdtck.h"

namespace {

// Low byte first. The cast to a signed 16-bit value is what makes ff ff read as -1, so ck_index
// can refuse a negative n. Nothing here checks the range.
int16_t get16(const std::vector<uint8_t>& bytes, size_t at)
{
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void put16(std::vector<uint8_t>& bytes, size_t at, int v)
{
    bytes[at] = static_cast<uint8_t>(v & 0xff);
    bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

// Records are numbered from 1, so with 32-byte records record 3, the first entry, starts at byte
// 64.
size_t rec_at(int rec) { return static_cast<size_t>(rec - 1) * SAV_RECLEN; }

// The name follows the two-byte number and keeps its padding, so a name to be found must be padded
// too.
std::string rec_name(const CkIndex& ix, int rec)
{
    const size_t at = rec_at(rec) + 2;
    return std::string(ix.bytes.begin() + static_cast<long>(at), ix.bytes.begin() + static_cast<long>(at + SAV_NAMELEN));
}

}  // namespace

int ck_index(const std::vector<uint8_t>& bytes, CkIndex* ix)
{
    *ix = CkIndex{};
    const size_t records = bytes.size() / SAV_RECLEN;
    if (bytes.size() % SAV_RECLEN != 0 || records < 2)
        return CKI_DAMAGED;
    const int n = get16(bytes, rec_at(2));
    // Two records stand before the entries: n = 2 needs four records.
    if (n < 0 || static_cast<size_t>(n) + 2 > records)
        return CKI_DAMAGED;
    // Set before the loop below, since ck_number reads from ix->bytes.
    ix->bytes = bytes;
    ix->n = n;
    ix->count = get16(bytes, rec_at(1));
    if (ix->count == 0)
        return CKI_EMPTY;
    for (int rec = 3; rec <= n + 2 && ix->names.size() < CK_MAXNAMES; ++rec)
        if (ck_number(*ix, rec) > 0)
            ix->names.push_back(rec_name(*ix, rec));
    // More than 500 live entries also count as a difference, as the list stops there.
    if (static_cast<int>(ix->names.size()) != ix->count) {
        ix->count_differs = true;
        ix->count = static_cast<int>(ix->names.size());
    }
    std::sort(ix->names.begin(), ix->names.end());
    return ix->names.empty() ? CKI_EMPTY : CKI_OK;
}

int ck_number(const CkIndex& ix, int rec) { return get16(ix.bytes, rec_at(rec)); }

int ck_find(const CkIndex& ix, const std::string& name)
{
    // The records are searched again because the sorted names no longer tell their record.
    for (int rec = 3; rec <= ix.n + 2; ++rec)
        if (ck_number(ix, rec) > 0 && rec_name(ix, rec) == name)
            return rec;
    return 0;
}

std::vector<int> ck_delete(CkIndex* ix, const std::vector<std::string>& marked)
{
    std::vector<int> result;
    int deleted = 0;
    for (const std::string& name : marked) {
        const int rec = ck_find(*ix, name);
        result.push_back(rec > 0 ? ck_number(*ix, rec) : 0);
        if (rec == 0)
            continue;
        // Zeroed at once, so a second entry of the same name is found by the next search.
        put16(ix->bytes, rec_at(rec), 0);
        ++deleted;
    }
    ix->count -= deleted;
    put16(ix->bytes, rec_at(1), ix->count);
    return result;
}
