/*
 * Prepares the folder that feeds a headless run its keys, then reads back what the run left there.
 * keyrun_make comes first and fills a KeyRun, whose env() hands both paths to the program. After
 * the run, the readers take the snaps path and reopen their files on each call, so nothing is
 * cached between them. Snapshots are checked for shape once, in snap_read; the accessors then work
 * on the value in memory and count columns in characters, not bytes.
 */
#include "tests/support/snaps.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// False only when the file cannot be opened, and then *out is untouched; an empty file succeeds
// with an empty string.
bool read_all(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

// The last LF adds no empty line: "a\nb\n" and "a\nb" both give two lines.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Byte offset of character number n of a UTF-8 text (its size when shorter).
size_t utf8_offset(const std::string& s, int n) {
    // Bytes of the form 10xxxxxx continue a character, so each step takes one lead byte and its
    // followers: past a three-byte line-drawing character, n = 1 gives offset 3.
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

size_t utf8_length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::vector<std::string> KeyRun::env() const { return {"KVR_KEYS=" + script, "KVR_SNAPS=" + snaps}; }

bool keyrun_make(const std::string& dir, const std::string& script, KeyRun* run) {
    std::error_code ec;
    // Absolute, so the paths still hold for a program started in another current directory.
    run->dir = fs::absolute(dir, ec).string();
    if (ec) return false;
    run->script = run->dir + "/keys";
    run->snaps = run->dir + "/snaps";
    fs::remove_all(run->snaps, ec);
    // Also makes run->dir itself, which the script file needs below.
    fs::create_directories(run->snaps, ec);
    if (ec) return false;
    std::ofstream out(run->script, std::ios::binary | std::ios::trunc);
    out << script;
    // Flushing first lets a failed write show in the result.
    return static_cast<bool>(out.flush());
}

bool snap_read(const std::string& snaps_dir, const std::string& name, Snapshot* snap) {
    std::string text, attr;
    if (!read_all(snaps_dir + "/" + name + ".txt", &text) || !read_all(snaps_dir + "/" + name + ".attr", &attr))
        return false;
    std::vector<std::string> lines = split_lines(text);
    std::vector<std::string> alines = split_lines(attr);
    // The text file holds 25 screen rows and then the cursor line.
    if (lines.size() != 26 || alines.size() != 25) return false;
    Snapshot s;
    s.rows.assign(lines.begin(), lines.begin() + 25);
    for (const std::string& row : s.rows)
        if (utf8_length(row) != 80) return false;
    std::istringstream cur(lines[25]);
    std::string word, shape, visible;
    // For example "cursor 3 10 block visible" puts the cursor at row 3, column 10.
    if (!(cur >> word >> s.cursor_row >> s.cursor_col >> shape >> visible) || word != "cursor") return false;
    s.cursor_block = shape == "block";
    s.cursor_visible = visible == "visible";
    for (const std::string& line : alines) {
        std::vector<uint8_t> row;
        std::istringstream in(line);
        for (std::string hex; in >> hex;) row.push_back(static_cast<uint8_t>(std::strtoul(hex.c_str(), nullptr, 16)));
        if (row.size() != 80) return false;
        s.attrs.push_back(row);
    }
    *snap = std::move(s);
    return true;
}

std::string snap_text(const Snapshot& snap, int row, int col, int len) {
    if (row < 0 || row >= static_cast<int>(snap.rows.size())) return {};
    const std::string& r = snap.rows[row];
    size_t from = utf8_offset(r, col);
    // Clipped at the row's end: on an 80-character row, col 78 with len 5 gives the last two
    // characters.
    size_t to = len < 0 ? r.size() : utf8_offset(r, col + len);
    return r.substr(from, to - from);
}

std::string snap_row(const Snapshot& snap, int row) {
    std::string r = snap_text(snap, row);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

uint8_t snap_attr(const Snapshot& snap, int row, int col) {
    if (row < 0 || row >= static_cast<int>(snap.attrs.size()) || col < 0 || col >= 80) return 0;
    return snap.attrs[row][col];
}

std::string run_failed(const std::string& snaps_dir) {
    std::string text;
    read_all(snaps_dir + "/FAILED", &text);
    return text;
}

std::vector<std::pair<int, int>> run_tones(const std::string& snaps_dir) {
    std::vector<std::pair<int, int>> tones;
    std::string text;
    if (!read_all(snaps_dir + "/tones", &text)) return tones;
    // Reading stops at the first pair that is not two whole numbers.
    std::istringstream in(text);
    int f, d;
    while (in >> f >> d) tones.emplace_back(f, d);
    return tones;
}

std::vector<std::string> run_messages(const std::string& snaps_dir) {
    std::vector<std::string> lines;
    std::string text;
    if (!read_all(snaps_dir + "/messages", &text)) return lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}
