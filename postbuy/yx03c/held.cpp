// The held spots and estimates files and their index orders.
#include "postbuy/yx03c/held.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "common/screen/elog.h"
#include "formats/orderword.h"
#include "postbuy/shared/pbfields.h"

namespace {

std::unordered_map<const void*, std::string> open_names;
std::map<std::string, std::shared_ptr<HeldFile>> files;
// a handle not opened through the registry is read for its call alone
std::shared_ptr<HeldFile> once;
std::map<std::string, HeldIndex> index_orders;

std::string folded(const char* name) {
    std::string s(name);
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const std::string& name_of(const void* handle) {
    static const std::string none;
    auto it = open_names.find(handle);
    return it == open_names.end() ? none : it->second;
}

void read_all(dbcfile* data, HeldFile* f, const char* readfail) {
    uint8_t rec[ACT_RECLEN > EST_RECLEN ? ACT_RECLEN : EST_RECLEN];
    // room for the records the file says it holds (a hint only: the reads decide)
    int32_t size = 0;
    if (dbsize(data, &size) == 0 && size > 0) {
        const size_t hint = static_cast<size_t>(size < (1 << 20) ? size : (1 << 20));
        f->raw.reserve(hint * static_cast<size_t>(f->reclen));
        f->deleted.reserve(hint);
        if (f->est) {
            f->ests.reserve(hint);
        } else {
            f->act.reserve(hint);
            f->nums.reserve(hint);
        }
    }
    for (int32_t n = 1;; ++n) {
        uint8_t deleted = 0;
        int rc = dbgetr(data, n, rec, &deleted);
        if (rc == DBC_RANGE) return;
        if (rc != 0) log_fatal(readfail, rc);
        f->raw.insert(f->raw.end(), rec, rec + f->reclen);
        f->deleted.push_back(deleted);
        if (f->est) {
            f->ests.emplace_back();
            get_pbest(rec, &f->ests.back());
        } else {
            f->act.emplace_back();
            get_pbact(rec, &f->act.back());
            f->nums.emplace_back();
            spot_nums(f->act.back(), &f->nums.back());
        }
    }
}

}  // namespace

std::vector<std::pair<uint64_t, int32_t>> key_order(const std::vector<std::pair<uint64_t, int32_t>>& taken) {
    // the entries go to their key's run, in the order they came; the runs
    // stand in key order (an index holds few keys, each many times)
    std::vector<uint64_t> keys;
    std::vector<size_t> counts;
    std::vector<uint32_t> runs(taken.size());
    // each key's run by an open-addressed table of run numbers + 1 (0: free),
    // grown to stay at most half full
    std::vector<uint32_t> slots(64, 0);
    auto run_of = [&](uint64_t key) {
        for (size_t mask = slots.size() - 1, at = (key * 0x9E3779B97F4A7C15ULL) >> 32 & mask;; at = (at + 1) & mask) {
            if (slots[at] == 0) {
                keys.push_back(key);
                counts.push_back(0);
                slots[at] = static_cast<uint32_t>(keys.size());
                if (keys.size() * 2 > slots.size()) {
                    std::vector<uint32_t> wider(slots.size() * 4, 0);
                    const size_t wmask = wider.size() - 1;
                    for (uint32_t k = 0; k < keys.size(); ++k) {
                        size_t w = (keys[k] * 0x9E3779B97F4A7C15ULL) >> 32 & wmask;
                        while (wider[w] != 0) w = (w + 1) & wmask;
                        wider[w] = k + 1;
                    }
                    slots.swap(wider);
                }
                return static_cast<uint32_t>(keys.size() - 1);
            }
            if (keys[slots[at] - 1] == key) return slots[at] - 1;
        }
    };
    uint32_t run = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
        // records of one key often stand together
        if (i == 0 || taken[i].first != taken[i - 1].first) run = run_of(taken[i].first);
        runs[i] = run;
        ++counts[run];
    }
    std::vector<uint32_t> by_key(keys.size());
    for (uint32_t k = 0; k < by_key.size(); ++k) by_key[k] = k;
    std::sort(by_key.begin(), by_key.end(), [&keys](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    std::vector<size_t> next(keys.size());
    size_t at = 0;
    for (uint32_t k : by_key) {
        next[k] = at;
        at += counts[k];
    }
    std::vector<std::pair<uint64_t, int32_t>> order(taken.size());
    for (size_t i = 0; i < taken.size(); ++i) order[next[runs[i]]++] = taken[i];
    return order;
}

namespace {

// A key of `len` bytes (at most 8) as a number that orders as its bytes do.
uint64_t key_number(const char* key, int len) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | (i < len ? static_cast<uint8_t>(key[i]) : 0u);
    return v;
}

// The first `len` bytes of a key number, as the key's bytes.
inline void put_key(char* to, uint64_t v, int len) {
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    switch (len) {   // the reports' key lengths copied whole
    case 3: std::memcpy(to, &v, 3); break;
    case 5: std::memcpy(to, &v, 5); break;
    case 6: std::memcpy(to, &v, 6); break;
    case 8: std::memcpy(to, &v, 8); break;
    default: std::memcpy(to, &v, static_cast<size_t>(len)); break;
    }
}

}  // namespace

long HeldIndex::find(const char* key) const {
    const uint64_t k = key_number(key, keylen);
    auto at = std::lower_bound(firsts.begin(), firsts.end(), k,
                               [](const std::pair<uint64_t, size_t>& e, uint64_t v) { return e.first < v; });
    if (at == firsts.end() || at->first != k) return -1;
    return static_cast<long>(at->second);
}

void held_opened(const void* handle, const char* name) { open_names[handle] = folded(name); }

void held_closed(const void* handle) { open_names.erase(handle); }

const HeldFile& held_file(dbcfile* data, bool est, const char* readfail) {
    const std::string& name = name_of(data);
    auto it = name.empty() ? files.end() : files.find(name);
    if (it != files.end()) return *it->second;
    auto f = std::make_shared<HeldFile>(HeldFile{est, est ? EST_RECLEN : ACT_RECLEN, {}, {}, {}, {}, {}});
    read_all(data, f.get(), readfail);
    if (name.empty()) {
        held_rec = nullptr;   // it may point into the records replaced
        held_nums = nullptr;
        once = f;
        return *f;
    }
    return *files.emplace(name, f).first->second;
}

namespace {

// The held file `file` is, shared; a copy when it is not one of them.
std::shared_ptr<const HeldFile> shared_of(const HeldFile& file) {
    if (once.get() == &file) return once;
    for (const auto& [name, f] : files)
        if (f.get() == &file) return f;
    return std::make_shared<const HeldFile>(file);
}

// The records of `recnos` of the file in that order: those of an index
// already made over the same entries of the file, or copied.
std::shared_ptr<const HeldRecords> records_of(const std::shared_ptr<const HeldFile>& file,
                                              const std::vector<int32_t>& recnos) {
    for (const auto& [name, x] : index_orders)
        if (x.records && x.file == file && x.recnos == recnos) return x.records;
    auto r = std::make_shared<HeldRecords>();
    if (file->est) {
        r->ests.reserve(recnos.size());
        for (int32_t n : recnos) r->ests.push_back(file->ests[n - 1]);
    } else {
        r->act.reserve(recnos.size());
        r->nums.reserve(recnos.size());
        for (int32_t n : recnos) r->act.push_back(file->act[n - 1]);
        for (int32_t n : recnos) r->nums.push_back(file->nums[n - 1]);
    }
    return r;
}

}  // namespace

namespace {
// Points the index's entry records at its copy of the records, or at the file's own.
void point_records(HeldIndex& kept);
}  // namespace

const HeldIndex& held_index_make(const char* name, const HeldFile& file, int keylen, HeldKeyFn make,
                                 const void* ctx) {
    if (keylen < 1 || keylen > 8) log_fatal("index key too long ", keylen);
    const int32_t n = file.count();
    // each key (at most 8 bytes) as a number that orders as its bytes do, with
    // its record number, in record order
    std::vector<std::pair<uint64_t, int32_t>> taken;
    taken.reserve(static_cast<size_t>(n));
    for (int32_t r = 1; r <= n; ++r) {
        char key[8] = {};
        if (!make(ctx, file.record(r), key)) continue;
        taken.emplace_back(order_word64(key), r);
    }
    const std::vector<std::pair<uint64_t, int32_t>> order = key_order(taken);
    HeldIndex x;
    x.keylen = keylen;
    x.keys.resize(order.size() * static_cast<size_t>(keylen));
    x.recnos.resize(order.size());
    x.deleted.resize(order.size());
    const uint64_t kept_bytes = keylen == 8 ? ~uint64_t{0} : ~(~uint64_t{0} >> (8 * keylen));
    for (size_t i = 0; i < order.size(); ++i) {
        put_key(x.keys.data() + i * keylen, order[i].first, keylen);
        const int32_t r = order[i].second;
        x.recnos[i] = r;
        x.deleted[i] = file.deleted[r - 1];
        const uint64_t k = order[i].first & kept_bytes;   // the key's bytes, as key_number gives them
        if (x.firsts.empty() || x.firsts.back().first != k) x.firsts.emplace_back(k, i);
    }
    x.file = shared_of(file);
    const bool in_place = reads_in_place(x.recnos);
    if (!in_place) x.records = records_of(x.file, x.recnos);
    // what a walk of the index being replaced left points into it
    held_rec = nullptr;
    held_nums = nullptr;
    HeldIndex& kept = index_orders[folded(name)] = std::move(x);
    point_records(kept);
    return kept;
}

const HeldIndex* held_index_again(const char* name, const char* made, const HeldFile& file) {
    auto it = index_orders.find(folded(made));
    if (it == index_orders.end() || it->second.file.get() != &file) return nullptr;
    HeldIndex copy = it->second;
    held_rec = nullptr;
    held_nums = nullptr;
    HeldIndex& kept = index_orders[folded(name)] = std::move(copy);
    point_records(kept);
    return &kept;
}

namespace {

void point_records(HeldIndex& kept) {
    const bool in_place = !kept.records;
    const size_t count = kept.recnos.size();
    if (in_place) {
        const int32_t* by = kept.recnos.data();
        if (kept.file->est) {
            kept.ests = {kept.file->ests.data(), count, by};
        } else {
            kept.act = {kept.file->act.data(), count, by};
            kept.nums = {kept.file->nums.data(), count, by};
        }
    } else if (kept.file->est) {
        kept.ests = {kept.records->ests.data(), kept.records->ests.size()};
    } else {
        kept.act = {kept.records->act.data(), kept.records->act.size()};
        kept.nums = {kept.records->nums.data(), kept.records->nums.size()};
    }
}

}  // namespace

bool reads_in_place(const std::vector<int32_t>& recnos) {
    size_t next = 0;
    for (size_t i = 1; i < recnos.size(); ++i) next += recnos[i] == recnos[i - 1] + 1;
    return recnos.size() > 1 && next * 8 >= (recnos.size() - 1) * 7;
}

const HeldIndex* held_index(const void* handle) {
    auto it = index_orders.find(name_of(handle));
    return it == index_orders.end() ? nullptr : &it->second;
}
