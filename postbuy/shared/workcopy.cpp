#include "postbuy/shared/workcopy.h"

#include <vector>

#include "common/screen/elog.h"
#include "platform/dos/dos.h"
#include "postbuy/shared/pbfields.h"

namespace {

// The copy is made beside the named file and replaces it in one step once it
// is whole: a copy that fails part way (a full disk) leaves the old one.
constexpr const char* COPY_TEMP = "\\kvrpost\\pbcopy.$$$";

}  // namespace

int16_t save_soft = 0;
int save_failed = 0;

bool save_refused(int rc) {
    if (!save_soft) return false;
    if (save_failed == 0) save_failed = rc != 0 ? rc : -1;
    return true;
}

void copy_work(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit) {
    if (save_stopped()) return;
    dbcfile* out = nullptr;
    // a refused write leaves the named file as it was and no copy behind
    auto refused = [&out](int rc) {
        if (!save_refused(rc)) return false;
        if (out != nullptr) dbclose(out);
        dos_delete(COPY_TEMP);
        return true;
    };
    int rc = dbcreate(COPY_TEMP, static_cast<uint8_t>(c.count), pbfields + c.first);
    if (rc != 0 && refused(rc)) return;
    if (rc != 0) log_fatal(c.create_msg, rc);
    rc = dbopen(COPY_TEMP, &out);
    if (rc != 0) log_fatal(c.open_msg, rc);
    std::vector<uint8_t> rec(work->reclen);
    int32_t written = 0;
    for (int32_t r = 1;; r++) {
        uint8_t deleted = 0;
        rc = dbgetr(work, r, rec.data(), &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) log_fatal(c.next_msg, rc);
        if (deleted && !c.keep_deleted) continue;
        if (!deleted && edit != nullptr) edit(rec.data(), r);
        rc = dbputr(out, ++written, rec.data());
        if (rc == 0 && deleted) rc = dbdelete(out, written);
        if (rc != 0 && refused(rc)) return;
        if (rc != 0) log_fatal(c.build_msg, rc);
    }
    rc = dbclose(out);
    if (rc != 0) {
        out = nullptr;
        if (refused(rc)) return;
        log_fatal(c.close_msg, rc);
    }
    rc = dos_replace(COPY_TEMP, named);
    if (rc != 0) log_fatal("error replacing a schedule file, rc = ", rc);
}
