// Directory search with DOS wildcards on 8.3 names. Only host entries whose
// names are valid 8.3 names are seen; they come back in upper case, sorted
// by name so that every run lists a folder the same way.
#include "platform/dos/dos.h"
#include "platform/dos/dos_internal.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The 11-character blank-padded form of a name or a pattern; '*' fills the
// rest of its field with '?'.
void fcb_form(const char* s, char out[11])
{
    std::memset(out, ' ', 11);
    if (std::strcmp(s, ".") == 0 || std::strcmp(s, "..") == 0) {
        std::memcpy(out, s, std::strlen(s));
        return;
    }
    int field_start = 0, field_len = 8, pos = 0;
    bool star = false;
    for (const char* p = s; *p; ++p) {
        if (*p == '.') {
            if (field_start == 8)
                break;
            field_start = 8;
            field_len = 3;
            pos = 0;
            star = false;
            continue;
        }
        if (star || pos >= field_len)
            continue;
        if (*p == '*') {
            for (int i = pos; i < field_len; ++i)
                out[field_start + i] = '?';
            star = true;
            continue;
        }
        char c = *p;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        out[field_start + pos++] = c;
    }
}

bool has_wild(const std::string& s)
{
    return s.find_first_of("?*") != std::string::npos;
}

// Gives the next pending entry. `seen` is the stat of the first pending one
// when the search has just taken it.
bool fill(DosFind* f, const struct stat* seen = nullptr)
{
    while (!f->pending.empty()) {
        const std::string name = f->pending.back();
        f->pending.pop_back();
        struct stat st;
        if (seen) {
            st = *seen;
            seen = nullptr;
        } else if (stat(dosi::host_join(f->hostdir, name).c_str(), &st) != 0) {
            continue;   // gone since the search began
        }
        f->attr = 0;
        if (S_ISDIR(st.st_mode))
            f->attr |= DOS_A_DIR;
        if (dosi::is_readonly(st))
            f->attr |= DOS_A_RDONLY;
        dosi::pack_datetime(st.st_mtime, &f->date, &f->time);
        f->size = S_ISDIR(st.st_mode) ? 0 : st.st_size > 0xffffffffLL ? 0xffffffffu : static_cast<uint32_t>(st.st_size);
        const std::string shown = dosi::upper(name);
        std::memset(f->name, 0, sizeof f->name);
        std::memcpy(f->name, shown.data(), std::min(shown.size(), sizeof f->name - 1));
        return true;
    }
    return false;
}

}  // namespace

bool dos_wildmatch(const char* pattern, const char* name)
{
    char p[11], n[11];
    fcb_form(pattern, p);
    fcb_form(name, n);
    for (int i = 0; i < 11; ++i) {
        if (p[i] != '?' && p[i] != n[i])
            return false;
    }
    return true;
}

namespace {

// The entries of the search's folder that match its pattern, sorted, onto
// f->pending (the first to be given last), and the stat of the first in
// *first; `skip` (a host name already given) is left out. 1 when nothing
// matched and the one name asked for is a link out of the drive, -1 when the
// folder cannot be read, else 0.
int scan(const dosi::Resolved& r, DosFind* f, bool one_name, const std::string& skip, struct stat* first)
{
    struct Entry {
        std::string shown, host;
        struct stat st;
    };
    std::vector<Entry> found;
    bool blocked = false;
    std::vector<std::string> names;
    if (dosi::folder_entries(r.dir, [&](const char* n) { names.emplace_back(n); }) != 0)
        return -1;
    for (const std::string& n : names) {
        const bool dots = n == "." || n == "..";
        if (dots) {
            if (r.parts.empty() || !(f->want & DOS_A_DIR))
                continue;   // the root has no dot entries
        } else if (!dosi::host_name_is_83(n)) {
            continue;
        }
        if (n == skip)
            continue;
        const std::string shown = dosi::upper(n);
        if (!dos_wildmatch(f->pattern.c_str(), shown.c_str()))
            continue;
        struct stat st;
        const std::string path = dosi::host_join(r.dir, n);
        if (!dots) {
            const int s = dosi::entry_check(path, r.root, &st);
            blocked = blocked || (s < 0 && one_name);
            if (s != 1)
                continue;
        }
        if (dots && stat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode) ? !(f->want & DOS_A_DIR) : !S_ISREG(st.st_mode))
            continue;
        found.push_back({shown, n, st});
    }
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.shown != b.shown ? a.shown < b.shown : a.host < b.host;
    });
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        f->pending.push_back(it->host);
    if (!found.empty())
        *first = found.front().st;
    return found.empty() && blocked ? 1 : 0;
}

// One name asked for, held in the folder as that name in upper case: it is
// the first the search gives (the other spellings of it sort after it), so
// the folder is read only when the search goes on.
bool upper_name_first(const dosi::Resolved& r, DosFind* f, struct stat* st)
{
    if (has_wild(f->pattern) || f->pattern == "." || f->pattern == "..")
        return false;
    if (dosi::entry_check(dosi::host_join(r.dir, f->pattern), r.root, st) != 1)
        return false;
    if (S_ISDIR(st->st_mode) ? !(f->want & DOS_A_DIR) : !S_ISREG(st->st_mode))
        return false;
    // The search would fail on a folder it cannot read.
    if (access(r.dir.c_str(), R_OK) != 0)
        return false;
    f->pending.push_back(f->pattern);
    f->rest = std::make_shared<dosi::Resolved>(r);
    return true;
}

}  // namespace

int dos_findfirst(const char* pattern, uint16_t attr, DosFind* f)
{
    f->pending.clear();
    f->rest.reset();
    dosi::Resolved r;
    if (const int rc = dosi::resolve(pattern, true, &r))
        return rc;
    if (r.name.empty())
        return DOS_ENOPATH;
    const std::string pat = dosi::upper(r.name);
    const int none = has_wild(pat) ? DOS_ENMFILE : DOS_ENOENT;
    f->hostdir = r.dir;
    f->pattern = pat;
    f->want = attr;
    if (attr & DOS_A_VOLUME)
        return none;   // the drives carry no volume label
    struct stat st;
    if (upper_name_first(r, f, &st) && fill(f, &st))
        return DOS_OK;
    f->pending.clear();
    f->rest.reset();
    const int s = scan(r, f, none == DOS_ENOENT, "", &st);
    if (s < 0)
        return DOS_ENOPATH;
    if (s > 0)
        return DOS_EACCES;
    return fill(f, &st) ? DOS_OK : none;
}

int dos_findnext(DosFind* f)
{
    if (f->rest) {
        // The rest of a search that gave its first name without the folder.
        const std::shared_ptr<const dosi::Resolved> r = std::move(f->rest);
        f->rest.reset();
        struct stat first;
        scan(*r, f, false, f->pattern, &first);
    }
    return fill(f) ? DOS_OK : DOS_ENMFILE;
}
