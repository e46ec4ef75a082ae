#include "postbuy/shared/workcopy.h"

#include <vector>

#include "common/elog.h"
#include "postbuy/shared/pbfields.h"

void copy_work(dbcfile* work, const char* named, const WorkCopy& c, WorkEdit edit) {
    int rc = dbcreate(named, static_cast<uint8_t>(c.count), pbfields + c.first);
    if (rc != 0) log_fatal(c.create_msg, rc);
    dbcfile* out;
    rc = dbopen(named, &out);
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
        if (rc != 0) log_fatal(c.build_msg, rc);
    }
    rc = dbclose(out);
    if (rc != 0) log_fatal(c.close_msg, rc);
}
