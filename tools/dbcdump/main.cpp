// dbcdump: prints a dbc data file's header, fields and records, an index's
// header and keys in key order, or a data file's records in index order.
//
//   dbcdump DATA                 header, fields and every record
//   dbcdump -i INDEX             index header and every key with its record number
//   dbcdump DATA INDEX           the records in the order of the index
//
// Files are host paths. Bytes outside printable ASCII are shown as \xNN.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/dbc/dbc.h"
#include "common/dbc/dbc_codec.h"
#include "platform/dos/dos.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: dbcdump DATA          header, fields and records\n"
                 "       dbcdump -i INDEX      index header and keys in key order\n"
                 "       dbcdump DATA INDEX    records in index order\n");
}

// Turns raw bytes into printable text. The backslash is escaped too, as \x5c, so a \xNN in the
// output always stands for one byte and never for four literal characters.
std::string shown(const uint8_t* p, size_t n) {
    std::string s;
    for (size_t i = 0; i < n; i++) {
        if (p[i] >= 0x20 && p[i] < 0x7f && p[i] != '\\') {
            s += char(p[i]);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", p[i]);
            s += hex;
        }
    }
    return s;
}

// Makes the host file's folder drive `letter` and returns the file's DOS path.
bool mount(const char* host, char letter, std::string* dos) {
    std::string path = host;
    size_t slash = path.rfind('/');
    // Three cases: a bare T.DBF uses the current folder, /T.DBF uses the root instead of an empty
    // string, and /tmp/T.DBF splits into /tmp and T.DBF.
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char* real = realpath(dir.c_str(), nullptr);
    // A path that ends in a slash leaves no file name and is refused here as well. The file itself
    // is not looked for yet; a missing one shows up when it is opened.
    if (!real || name.empty()) {
        std::fprintf(stderr, "dbcdump: no such folder for %s\n", host);
        // realpath allocated this buffer, so each way out of the function frees it; free accepts
        // the null pointer of a failed lookup.
        std::free(real);
        return false;
    }
    std::string var = std::string("KVR_DRIVE_") + letter;
    // The drive has to be set before the first DOS or dbc call that uses the returned path, since
    // that path starts with this letter.
    setenv(var.c_str(), real, 1);
    if (letter == 'Y' && chdir(real) != 0) {
        std::fprintf(stderr, "dbcdump: cannot enter %s\n", real);
        std::free(real);
        return false;
    }
    std::free(real);
    *dos = std::string(1, letter) + ":\\" + name;
    return true;
}

// The first bytes of a file, read through DOS.
bool head(const std::string& dos, uint8_t* buf, uint16_t n) {
    uint16_t fd = 0, got = 0;
    if (dos_open(dos.c_str(), DOS_O_READ, &fd) != DOS_OK) return false;
    // A short read counts as failure, so on success the caller can decode all n bytes without
    // checking a length.
    bool ok = dos_read(fd, buf, n, &got) == DOS_OK && got == n;
    dos_close(fd);
    return ok;
}

// Returns the exit code 2 itself, so callers can report and leave in one statement. The rc printed
// is the caller's; _dbcerr is read from the library's global at the time of the call.
int failed(const char* what, const char* file, int rc) {
    std::fprintf(stderr, "dbcdump: %s %s: rc = %d, _dbcerr = %d\n", what, file, rc, _dbcerr);
    return 2;
}

void print_record(int32_t n, const uint8_t* data, uint8_t deleted, uint16_t len) {
    // A deleted record is still printed, marked with a star before its data. The cast to long
    // matches %ld, because int32_t need not be a long.
    std::printf("%7ld %c|%s|\n", long(n), deleted ? '*' : ' ', shown(data, len).c_str());
}

int dump_data(const char* host, const std::string& dos) {
    uint8_t raw[DBC_HEADER];
    // The header is read a second way, as raw bytes, so that the values printed below are those
    // stored in the file. The rc of 1 is a fixed value for this step, not a dbc result.
    if (!head(dos, raw, sizeof raw)) return failed("cannot read", host, 1);
    dbcfile* h = nullptr;
    int rc = dbopen(dos.c_str(), &h);
    if (rc != 0) return failed("cannot open", host, rc);
    DbcHeader hdr = dbc_get_header(raw);
    std::printf("data file  %s\n", host);
    std::printf("version    0x%02x\n", hdr.version);
    // The stored year counts from 1900, so 95 prints as 1995.
    std::printf("date       %04d-%02d-%02d\n", 1900 + hdr.year, hdr.month, hdr.day);
    std::printf("records    %lu\n", static_cast<unsigned long>(hdr.count));
    std::printf("header     %u\n", unsigned(hdr.hdrlen));
    std::printf("record     %u\n", unsigned(hdr.reclen));
    std::printf("fields     %u\n", unsigned(h->fields));
    for (int i = 0; i < h->fields; i++) {
        const dbcfield& f = h->fieldtab[i];
        std::printf("%5d %-10s %c %3u %2u\n", i + 1, f.name, f.type, unsigned(f.length), unsigned(f.decimals));
    }
    std::printf("records:\n");
    std::string buf(h->reclen, '\0');
    auto* data = reinterpret_cast<uint8_t*>(buf.data());
    // Record numbers start at 1 and the loop runs until dbgetr answers DBC_RANGE, not up to the
    // count in the header. With three records, the call for number 4 ends it.
    for (int32_t n = 1;; n++) {
        uint8_t deleted = 0;
        rc = dbgetr(h, n, data, &deleted);
        if (rc == DBC_RANGE) break;
        if (rc != 0) {
            dbclose(h);
            return failed("cannot read a record of", host, rc);
        }
        // reclen includes the delete flag, which dbgetr hands back separately, so the data is one
        // byte shorter: 9 bytes for a record length of 10.
        print_record(n, data, deleted, uint16_t(h->reclen - 1));
    }
    dbclose(h);
    return 0;
}

int dump_index(const char* host, const std::string& dos) {
    uint8_t raw[DBC_BLOCK];
    if (!head(dos, raw, sizeof raw)) return failed("cannot read", host, 1);
    dbcindex* h = nullptr;
    int rc = dbiopen(dos.c_str(), &h);
    if (rc != 0) return failed("cannot open", host, rc);
    DbcIndexHeader hdr = dbc_get_ixheader(raw);
    std::printf("index file %s\n", host);
    std::printf("root       %lu\n", static_cast<unsigned long>(hdr.root));
    std::printf("next free  %lu\n", static_cast<unsigned long>(hdr.nextfree));
    std::printf("key        %u %s\n", unsigned(hdr.keylen), hdr.type ? "number" : "text");
    std::printf("per block  %u\n", unsigned(hdr.perblock));
    std::printf("entry      %u\n", unsigned(hdr.entrylen));
    std::printf("expression %s\n", hdr.expr);
    std::printf("keys:\n");
    uint8_t key[DBC_MAXKEY];
    int32_t rec = 0;
    // A freshly opened index needs no positioning call: the first dbnkey gives the lowest key and
    // each later one the next. The rc that stops the loop is kept for the check after it.
    while ((rc = dbnkey(h, key, &rec)) == 0) {
        if (h->numeric) {
            double v;
            // A numeric key is the bytes of a double in a byte array that need not be aligned for
            // one, hence the copy instead of a pointer cast.
            std::memcpy(&v, key, sizeof v);
            std::printf("%7ld %.15g\n", long(rec), v);
        } else {
            std::printf("%7ld |%s|\n", long(rec), shown(key, h->keylen).c_str());
        }
    }
    dbiclose(h);
    // Running off the end and finding no key are both normal ends of the walk; any other code
    // means the listing above is incomplete.
    if (rc != DBC_END && rc != DBC_NOTFOUND) return failed("cannot walk", host, rc);
    return 0;
}

// Walks the index with dbnkey and fetches each record by the number stored with its key. Both
// handles stay open for the whole walk, and errors inside the loop set result and break instead of
// returning, so that the closes at the bottom are reached.
int dump_ordered(const char* data_host, const std::string& data_dos, const char* index_host,
                 const std::string& index_dos) {
    dbcfile* d = nullptr;
    int rc = dbopen(data_dos.c_str(), &d);
    if (rc != 0) return failed("cannot open", data_host, rc);
    dbcindex* x = nullptr;
    rc = dbiopen(index_dos.c_str(), &x);
    if (rc != 0) {
        // The data file is already open here and must be closed before leaving.
        dbclose(d);
        return failed("cannot open", index_host, rc);
    }
    std::printf("data file  %s\nindex file %s\nrecords in key order:\n", data_host, index_host);
    std::string buf(d->reclen, '\0');
    auto* data = reinterpret_cast<uint8_t*>(buf.data());
    int result = 0;
    for (;;) {
        uint8_t deleted = 0;
        uint8_t key[DBC_MAXKEY];
        int32_t rec = 0;
        rc = dbnkey(x, key, &rec);
        if (rc == DBC_END || rc == DBC_NOTFOUND) break;
        if (rc != 0) {
            result = failed("cannot walk", index_host, rc);
            break;
        }
        rc = dbgetr(d, rec, data, &deleted);
        // A key may point at a record number the data file does not have. That is shown in its
        // place in the order and the walk goes on, so it does not affect the exit code.
        if (rc == DBC_RANGE) {
            std::printf("%7ld  (no such record)\n", long(rec));
            continue;
        }
        if (rc != 0) {
            result = failed("cannot read a record of", data_host, rc);
            break;
        }
        print_record(rec, data, deleted, uint16_t(d->reclen - 1));
    }
    dbiclose(x);
    dbclose(d);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::string a, b;
    // Tested before the two-file form, which has the same argument count. Any other first argument
    // that starts with a dash falls through to the usage text and exit code 1, so a file with such
    // a name has to be given as ./-name.
    if (argc == 3 && std::strcmp(argv[1], "-i") == 0) {
        if (!mount(argv[2], 'Y', &a)) return 2;
        return dump_index(argv[2], a);
    }
    if (argc == 2 && argv[1][0] != '-') {
        if (!mount(argv[1], 'Y', &a)) return 2;
        return dump_data(argv[1], a);
    }
    if (argc == 3 && argv[1][0] != '-') {
        // The two files get separate drive letters, so they may lie in different folders.
        if (!mount(argv[1], 'Y', &a) || !mount(argv[2], 'X', &b)) return 2;
        return dump_ordered(argv[1], a, argv[2], b);
    }
    usage();
    return 1;
}
