// Line records: the writer, the top-file copier and formfile, which joins
// the top, the heading and every demographic's temporary file into one
// report for a saved file or the viewer.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/screen/elog.h"
#include "common/screen/fileio.h"
#include "platform/dos/dos.h"
#include "postbuy/yx03c/rpt.h"

int16_t prnfh = -1;
int16_t prnfail = 0;

namespace {

// Line records are written and read in runs. A file's first record goes out
// at once (a full disk shows on it as before); the ones after it wait for one
// file at a time until the run is full, another file is written, or the file
// is read or closed.
constexpr int kRunRecords = 480;   // the most one DOS write takes

struct WriteRun {
    int16_t fd = -1;
    uint16_t len = 0;
    uint8_t bytes[kRunRecords * LINE_REC];
};
WriteRun wrun;
std::vector<int16_t> started;   // files that have had their first record

// Records read ahead of a file being read through.
struct ReadRun {
    int16_t fd = -1;
    uint16_t pos = 0, len = 0;
    bool ended = false;          // the last read gave less than it asked for
    int rc = 0;                  // and what it returned
    uint8_t bytes[kRunRecords * LINE_REC];
};
constexpr int kReadRuns = 4;
ReadRun rruns[kReadRuns];

void write_fatal(int rc) {
    if (rc == -1) log_fatal("Hard disk or memory is totally filled up ", rc);
    log_fatal("Problem writing to device status = ", rc);
}

// The waiting run written; its failure ends the program when `report`.
void flush_run(bool report) {
    if (wrun.len == 0) return;
    const uint16_t len = wrun.len;
    wrun.len = 0;
    int rc = oswrite(wrun.fd, wrun.bytes, len);
    if (rc != 0 && report) write_fatal(rc);
}

// A line record of `len` bytes of text and zeros after them.
void write_record(int16_t fd, const char* text, size_t len) {
    if (wrun.len > 0 && wrun.fd != fd) flush_run(true);
    if (std::find(started.begin(), started.end(), fd) == started.end()) {
        uint8_t rec[LINE_REC] = {};
        std::memcpy(rec, text, len);
        int rc = oswrite(fd, rec, LINE_REC);
        if (rc != 0) write_fatal(rc);
        started.push_back(fd);
        return;
    }
    static const bool at_exit = std::atexit([] { flush_run(false); }) == 0;   // a file left open keeps its lines
    (void)at_exit;
    wrun.fd = fd;
    uint8_t* rec = wrun.bytes + wrun.len;
    std::memcpy(rec, text, len);
    std::memset(rec + len, 0, LINE_REC - len);
    wrun.len = static_cast<uint16_t>(wrun.len + LINE_REC);
    if (wrun.len == sizeof wrun.bytes) flush_run(true);
}

// The next record of the file as one read of LINE_REC bytes would give it:
// 0 with the bytes (got < LINE_REC at the end), or the read's return code.
int read_run(int16_t fd, uint8_t* rec, uint16_t* got) {
    if (wrun.len > 0 && wrun.fd == fd) flush_run(true);
    ReadRun* r = nullptr;
    for (ReadRun& x : rruns)
        if (x.fd == fd) r = &x;
    if (r == nullptr) {
        for (ReadRun& x : rruns)
            if (x.fd < 0) r = &x;
        if (r == nullptr) return osread(fd, rec, LINE_REC, got);   // more files than runs: direct
        *r = ReadRun{};
        r->fd = fd;
    }
    if (r->len - r->pos < LINE_REC && !r->ended) {
        // the part record left moved to the front, the run filled behind it
        const uint16_t keep = static_cast<uint16_t>(r->len - r->pos);
        std::memmove(r->bytes, r->bytes + r->pos, keep);
        r->pos = 0;
        r->len = keep;
        uint16_t n = 0;
        const uint16_t want = static_cast<uint16_t>(sizeof r->bytes - keep);
        int rc = osread(fd, r->bytes + keep, want, &n);
        if (rc == 0) r->len = static_cast<uint16_t>(keep + n);
        if (rc != 0 || n < want) {
            r->ended = true;
            r->rc = rc;
        }
    }
    const uint16_t avail = static_cast<uint16_t>(r->len - r->pos);
    if (avail >= LINE_REC) {
        std::memcpy(rec, r->bytes + r->pos, LINE_REC);
        r->pos = static_cast<uint16_t>(r->pos + LINE_REC);
        *got = LINE_REC;
        return 0;
    }
    if (avail > 0) {
        std::memcpy(rec, r->bytes + r->pos, avail);
        r->pos = r->len;
        *got = avail;
        return 0;
    }
    // nothing left: what the read at the end returned (-1 at the end of the file)
    return r->rc != 0 ? r->rc : -1;
}

// Reads the next line record into the line buffer (the record's text and
// line end, without its NUL). False at the end of the file.
bool read_record(int16_t fd, const char* failure) {
    uint8_t rec[LINE_REC];
    uint16_t got = 0;
    int rc = read_run(fd, rec, &got);
    if (rc == -1) return false;
    if (rc != 0) log_fatal(failure, rc);
    if (got < LINE_REC) return false;
    std::memcpy(linebuf, rec, LINE_COLS + 2);
    linebuf[LINE_COLS + 2] = '\0';
    return true;
}

}  // namespace

bool next_record(int16_t fd) { return read_record(fd, "problem reading temp file status = "); }

void line_file_closing(int16_t fd, bool report) {
    if (wrun.len > 0 && wrun.fd == fd) flush_run(report);
    started.erase(std::remove(started.begin(), started.end(), fd), started.end());
    for (ReadRun& r : rruns)
        if (r.fd == fd) r = ReadRun{};
}

void tmpname(int16_t idx, int16_t pos, char* out) {
    std::snprintf(out, 8, "%s%d", rpttab[idx].stem, pos);
}

void wrtdev(int16_t fd) {
    size_t len = std::strlen(linebuf);
    if (len != LINE_COLS + 1 && len != LINE_COLS + 2) log_fatal("len of linebuf wrong len = ", static_cast<int>(len));
    if (fd == prnfh) {
        // The printer gets the line without its NUL; a printer that fails
        // mid-print stops the print run, never the program.
        if (prnfail) return;
        if (oswrite(fd, linebuf, static_cast<uint16_t>(len)) != 0) prnfail = 1;
        return;
    }
    write_record(fd, linebuf, len);
}

void wrtop(int16_t fd, const char* name, int16_t count) {
    set_rtn("wrtop 0.05");
    int16_t in = open_reg(name, DOS_O_READ, 1, "Problem openning temporary file ");
    while (read_record(in, "problem reading temp file status = ")) {
        if (count && linecnt >= lpp) {
            char keep[LINE_REC + 64];
            std::strcpy(keep, linebuf);
            pagebreak();
            std::strcpy(linebuf, keep);
        }
        wrtdev(fd);
        ++linecnt;
    }
    cl_file(in, FK_PLAIN, 0);
}

void formfile(int16_t idx, int16_t fd, int16_t* missing, int16_t erase) {
    set_rtn("formfile 0.03");
    if (idx < 0 || idx >= NRPT) log_fatal("Fell through switch in formfile case = ", idx);
    bool first = true;
    int16_t keep_pos = demopos;
    char keep_demo[7];
    std::strcpy(keep_demo, curdemo);
    for (int16_t pos = 1; pos <= 3; ++pos) {
        if (top.demo[pos - 1][0] == ' ' && std::strspn(top.demo[pos - 1], " ") == 6) continue;
        char name[16];
        tmpname(idx, pos, name);
        if (std::strlen(name) != 7) {
            char text[48];
            std::snprintf(text, sizeof text, "problem with tmpfile name %s\n", name);
            log_fatal(text, 1);
        }
        int16_t in = -1;
        if (osopen(name, DOS_O_READ, &in) != 0) {
            ++*missing;
            continue;
        }
        op_file(in, name, FK_PLAIN, 1);
        std::strcpy(curdemo, top.demo[pos - 1]);
        demopos = pos;
        if (first) {
            int16_t contd = 0;
            if (idx == RPT_BRAND) {
                chgtop("br1top.tmp");
                chgtop("brtop.tmp");
                wrtop(fd, "br1top.tmp", 0);
                line_fmt("%-133s\r\n", "");
                wrtdev(fd);
                wrtop(fd, "brtop.tmp", 0);
                brndhead(fd, 0);
            } else {
                // the top names the demographic its first rows are of
                chgtop("top.tmp");
                wrtop(fd, "top.tmp", 0);
                if (idx == RPT_SPOT) spothead(fd, 0);
                else stdhead(fd);
                rptlabel(idx, fd, &contd);
            }
        } else if (idx != RPT_MKT) {
            line_fmt("%36s%-7s%90s\r\n", "Demographic: ", curdemo, " ");
            wrtdev(fd);
        }
        const bool rewrite = !first && idx == RPT_MKT && npicked > 1;
        while (read_record(in, "problem reading temp file status = ")) {
            if (rewrite) {
                char rest[LINE_COLS + 1];
                std::memcpy(rest, linebuf + 39, LINE_COLS - 39);
                rest[LINE_COLS - 39] = '\0';
                line_fmt("%1s%22s%-6s%10s%-94s\r\n", "|", "          Demographic ", curdemo, " ", rest);
            }
            wrtdev(fd);
        }
        first = false;
        cl_file(in, FK_PLAIN, erase);
    }
    if (*missing < top.demcnt) {
        if (idx == RPT_SPOT) {
            spotbot(fd);
        } else {
            if (idx == RPT_BRAND) brndruler(fd);
            else stdruler(fd);
            stdbot(fd);
        }
    }
    demopos = keep_pos;
    std::strcpy(curdemo, keep_demo);
}
