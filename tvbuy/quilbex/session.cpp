/*
 * Keeps one buying session in memory and on disk: a state file with a fixed block and optional
 * sections, and a spot file worked on as QUILBEX.SWP. Opening decodes the state, copies the saved
 * spot file to the working name and opens that copy. Saving goes the other way, but renames the
 * working file instead of copying it, so session_continue must bring it back before work goes on.
 * The active flag marks that a working file belongs to the session, and session_close deletes the
 * file only then. Encoder and decoder must name the same fields and sections in the same order.
 */
#include "tvbuy/quilbex/session.h"

#include <cctype>
#include <cstring>

#include "formats/bytestream.h"
#include "formats/countstr.h"
#include "formats/dosfile.h"
#include "platform/dos/dos.h"
#include "tvbuy/kit/kitmsg.h"
#include "tvbuy/quilbex/demomenu.h"
#include "tvbuy/quilbex/qbtrace.h"
#include "tvbuy/quilbex/ranking.h"
#include "tvbuy/quilbex/spotstore.h"

Session qb_session;

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Copies a file in blocks of 512 bytes; a copy that fails is deleted.
bool copy_file(const std::string& from, const std::string& to) {
    // The source is opened first, so a missing source leaves the target name untouched. A file of
    // 1300 bytes goes over as blocks of 512, 512 and 276, and the read that gets 0 bytes ends the
    // loop.
    KitFile in, out;
    if (wk_fopen(from.c_str(), WK_READ, &in) != 0) return false;
    if (wk_fopen(to.c_str(), WK_CREATE, &out) != 0) {
        wk_fclose(&in);
        return false;
    }
    uint8_t buf[512];
    bool ok = true;
    try {
        for (;;) {
            uint16_t got = 0;
            if (dos_read(in.handle, buf, sizeof buf, &got) != 0) {
                ok = false;
                break;
            }
            if (got == 0) break;
            // The block is written as one item of got bytes, so any result but 1 means it did not
            // all go out.
            if (wk_fwrite(buf, got, 1, &out) != 1) {
                ok = false;
                break;
            }
        }
    } catch (...) {
        // A write can leave by an exception thrown from the kit's write hook. Both files are
        // closed and the partial copy deleted before it travels on.
        wk_fclose(&in);
        wk_fclose(&out);
        dos_delete(to.c_str());
        throw;
    }
    wk_fclose(&in);
    // A failure reported only when the target is closed also spoils the copy.
    if (wk_fclose(&out) != 0) ok = false;
    if (!ok) dos_delete(to.c_str());
    return ok;
}

// Shows its own message on failure but leaves the file where it is; what to delete or reset is the
// caller's to decide.
bool open_work(Session* s) {
    if (wk_fopen(SWP_FILE, WK_UPDATE, &s->swp) != 0) {
        wk_message(MSG_SWP_OPEN, SWP_FILE);
        return false;
    }
    return true;
}

}  // namespace

// The order of the writes is the file layout, so a field moved here must move in block_decode too.
// Three array heads of 10 bytes and the single fields come to 69 bytes.
std::vector<uint8_t> block_encode(const SessionBlock& b) {
    ByteWriter w;
    wr_u32(&w, b.head);
    wr_head(&w, b.stations);
    wr_head(&w, b.dayparts);
    wr_u32(&w, b.estimates);
    wr_i16(&w, b.estimates_stale);
    wr_i16(&w, b.rank_sort);
    wr_head(&w, b.rank_setup);
    wr_u32(&w, b.schedule);
    wr_i16(&w, b.spot_built);
    wr_i16(&w, b.spot_next);
    wr_i16(&w, b.cost_mode);
    wr_u32(&w, b.buy_code);
    wr_u32(&w, b.revision);
    wr_i16(&w, b.rank_stale);
    wr_i16(&w, b.rank_demo);
    wr_u32(&w, b.hh_universe);
    wr_u8(&w, b.change_flags);
    // A filler byte brings the block to SESSION_BLOCK_LEN, 70.
    wr_u8(&w, 0);
    return w.out;
}

// Needs SESSION_BLOCK_LEN readable bytes at p and does not check for them; qv_decode tests the
// size first. The filler byte is not read.
SessionBlock block_decode(const uint8_t* p) {
    ByteReader r = byte_reader(p, SESSION_BLOCK_LEN);
    SessionBlock b;
    b.head = rd_u32(&r);
    b.stations = rd_head(&r);
    b.dayparts = rd_head(&r);
    b.estimates = rd_u32(&r);
    b.estimates_stale = rd_i16(&r);
    b.rank_sort = rd_i16(&r);
    b.rank_setup = rd_head(&r);
    b.schedule = rd_u32(&r);
    b.spot_built = rd_i16(&r);
    b.spot_next = rd_i16(&r);
    b.cost_mode = rd_i16(&r);
    b.buy_code = rd_u32(&r);
    b.revision = rd_u32(&r);
    b.rank_stale = rd_i16(&r);
    b.rank_demo = rd_i16(&r);
    b.hh_universe = rd_u32(&r);
    b.change_flags = rd_u8(&r);
    return b;
}

// Works on a copy of the block, because pointers and counts are taken from the sections really
// held, while flags, spot numbers and codes go out as they stand.
std::vector<uint8_t> qv_encode(const Session& s) {
    ByteWriter w;
    // The pointers tell only whether their section follows.
    SessionBlock b = s.block;
    b.head = s.head ? 1 : 0;
    b.stations.count = s.stations ? uint16_t(s.stations->size()) : 0;
    b.stations.ptr = s.stations ? 1 : 0;
    b.dayparts.count = s.dayparts ? uint16_t(s.dayparts->size()) : 0;
    // Set here whatever the block held, since qv_decode refuses a set with another element size.
    b.dayparts.size = DAYPART_LEN;
    b.dayparts.ptr = s.dayparts ? 1 : 0;
    b.estimates = s.estimates ? 1 : 0;
    b.rank_setup = rank_head(s.ranking ? &*s.ranking : nullptr);
    b.schedule = s.schedule ? 1 : 0;
    std::vector<uint8_t> block = block_encode(b);
    wr_bytes(&w, block.data(), block.size());
    wr_i16(&w, s.status);
    // Absent and empty names are written differently, so has_market_name survives the round trip.
    wr_countstr(&w, s.has_market_name ? countstr(s.market_name) : countstr_none());
    wr_i16(&w, s.hundreds_mode);
    if (s.head) {
        // The header carries a status of its own; the copy gets the session's, so the two agree in
        // the file.
        Header h = *s.head;
        h.status = s.status;
        head_write(&w, h);
    }
    if (s.stations) stations_write(&w, *s.stations);
    if (s.dayparts) dayparts_write(&w, *s.dayparts);
    if (s.estimates) estimates_write(&w, *s.estimates);
    if (s.ranking) ranking_write(&w, *s.ranking);
    if (s.schedule) schedule_write(&w, *s.schedule);
    return w.out;
}

// Everything is read into t and moved to s at the end, so a refused file leaves s unchanged. Name,
// active flag and working file are not touched even on success.
bool qv_decode(const std::vector<uint8_t>& bytes, Session* s) {
    if (bytes.size() < size_t(SESSION_BLOCK_LEN)) return false;
    ByteReader r = byte_reader(bytes);
    Session t;
    t.block = block_decode(bytes.data());
    rd_skip(&r, SESSION_BLOCK_LEN);
    t.status = rd_i16(&r);
    CountStr m = rd_countstr(&r);
    t.has_market_name = m.present;
    t.market_name = m.text;
    t.hundreds_mode = rd_i16(&r);
    if (r.short_read) return false;
    const SessionBlock& b = t.block;
    if (b.head) {
        t.head.emplace();
        if (!head_read(&r, &*t.head)) return false;
    }
    if (b.stations.ptr) {
        t.stations.emplace();
        // The station section is read without being told a count, so the number it yields is
        // checked against the block's.
        if (!stations_read(&r, &*t.stations) || t.stations->size() != b.stations.count) return false;
    } else if (b.stations.count) {
        // A count without its section contradicts itself and is refused, here and for the dayparts
        // and ranking lists.
        return false;
    }
    if (b.dayparts.ptr) {
        t.dayparts.emplace();
        if (b.dayparts.size != DAYPART_LEN || !dayparts_read(&r, b.dayparts.count, &*t.dayparts)) return false;
    } else if (b.dayparts.count) {
        return false;
    }
    if (b.estimates) {
        t.estimates.emplace();
        if (!estimates_read(&r, &*t.estimates)) return false;
    }
    if (b.rank_setup.ptr) {
        t.ranking.emplace();
        if (b.rank_setup.size != RANK_LIST_LEN || !ranking_read(&r, b.rank_setup.count, &*t.ranking)) return false;
    } else if (b.rank_setup.count) {
        return false;
    }
    if (b.schedule) {
        t.schedule.emplace();
        if (!schedule_read(&r, &*t.schedule)) return false;
    }
    // Bytes left over after the last section are refused as well.
    if (r.pos != bytes.size()) return false;
    s->block = t.block;
    s->status = t.status;
    s->has_market_name = t.has_market_name;
    s->market_name = t.market_name;
    s->hundreds_mode = t.hundreds_mode;
    s->head = std::move(t.head);
    s->stations = std::move(t.stations);
    s->dayparts = std::move(t.dayparts);
    s->estimates = std::move(t.estimates);
    s->ranking = std::move(t.ranking);
    s->schedule = std::move(t.schedule);
    return true;
}

// Dots, colons, backslashes and spaces are not in the list, which keeps out paths and extensions.
bool session_name_ok(const std::string& name) {
    if (name.empty() || name.size() > 8) return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) continue;
        if (!std::strchr("_$&#@!%'()-{}~^`", c)) return false;
    }
    // A session of this name would have the working file as its own saved spot file. The test
    // ignores case because DOS file names do.
    if (upper(name) == "QUILBEX") return false;
    return !dos_is_device_name(name.c_str());
}

// The old session is closed first, and active is set only once the file exists.
bool session_new(Session* s) {
    session_close(s);
    if (wk_fopen(SWP_FILE, WK_CREATE, &s->swp) != 0) {
        wk_message(MSG_SWP_CREATE);
        return false;
    }
    s->active = true;
    return true;
}

bool session_restart_work(Session* s) {
    spot_forget();
    if (s->swp.open) wk_fclose(&s->swp);
    dos_delete(SWP_FILE);
    // Numbering starts again at 1 to match the empty file, and does so even when the file cannot
    // be created.
    s->block.spot_built = s->block.spot_next = 1;
    if (wk_fopen(SWP_FILE, WK_CREATE, &s->swp) != 0) {
        wk_message(MSG_SWP_CREATE);
        return false;
    }
    return true;
}

bool session_open(Session* s, const std::string& name) {
    std::string qv = name + ".qv", swp = name + ".swp";
    std::vector<uint8_t> bytes;
    Session t;
    // Decoded into t, so an unreadable state file returns before the current session is closed.
    if (fmt_read_file(qv.c_str(), &bytes) != 0 || !qv_decode(bytes, &t)) {
        wk_message(MSG_QV_FAILED, qv.c_str());
        return false;
    }
    // Must come before the copy: closing an active session deletes QUILBEX.SWP and would take the
    // new copy with it.
    session_close(s);
    t.name = name;
    wk_message(MSG_COPYING);
    bool copied = copy_file(swp, SWP_FILE);
    wk_message_remove(16);
    if (!copied) {
        wk_message(MSG_SWP_COPY, swp.c_str());
        return false;
    }
    *s = t;
    if (!open_work(s)) {
        // active is not yet set here, so session_close would not delete the copy; it is done by
        // hand.
        dos_delete(SWP_FILE);
        *s = Session{};
        return false;
    }
    s->active = true;
    // session_close built the menu from a blank header, so it is built again from the one just
    // read.
    if (s->head) build_demo_menu(*s->head);
    return true;
}

bool session_save(Session* s, const std::string& name) {
    qb_trace("Qv_save 1");
    std::string qv = name + ".qv", work = name + ".q$$", swp = name + ".swp";
    // The spot record kept in memory must reach the working file before that file becomes the
    // saved one.
    spot_flush(s);
    std::vector<uint8_t> bytes = qv_encode(*s);
    KitFile f;
    if (wk_fopen(work.c_str(), WK_CREATE, &f) != 0) {
        wk_message(MSG_QV_FAILED, qv.c_str());
        return false;
    }
    bool whole = false;
    try {
        whole = wk_fwrite(bytes.data(), bytes.size(), 1, &f) == 1;
    } catch (...) {
        wk_fclose(&f);
        dos_delete(work.c_str());
        throw;
    }
    if (wk_fclose(&f) != 0) whole = false;
    if (!whole) {
        dos_delete(work.c_str());
        wk_message(MSG_QV_FAILED, qv.c_str());
        return false;
    }
    qb_trace("Qv_save 3");
    // The old state file and spot file give way only when the new ones stand.
    if (s->swp.open) wk_fclose(&s->swp);
    if (dos_replace(work.c_str(), qv.c_str()) != 0) {
        dos_delete(work.c_str());
        wk_message(MSG_QV_FAILED, qv.c_str());
        // Reopened so that the session can go on after the failed save.
        open_work(s);
        return false;
    }
    // From here QUILBEX.SWP no longer exists under that name and s->swp stays closed;
    // session_continue undoes both.
    if (dos_replace(SWP_FILE, swp.c_str()) != 0) {
        wk_message(MSG_SWP_COPY, swp.c_str());
        open_work(s);
        return false;
    }
    spot_forget();
    s->name = name;
    qb_trace("Qv_save 5");
    return true;
}

bool session_continue(Session* s) {
    std::string swp = s->name + ".swp";
    wk_message(MSG_COPYING);
    bool copied = copy_file(swp, SWP_FILE);
    wk_message_remove(16);
    if (!copied) {
        wk_message(MSG_SWP_COPY, swp.c_str());
        return false;
    }
    return open_work(s);
}

// Results are ignored, so a file that is already gone does no harm.
void session_delete(const std::string& name) {
    dos_delete((name + ".qv").c_str());
    dos_delete((name + ".swp").c_str());
}

// Also works on a session never started: with no file open and active false, only the memory is
// reset.
void session_close(Session* s) {
    spot_forget();
    if (s->swp.open) wk_fclose(&s->swp);
    if (s->active) dos_delete(SWP_FILE);
    *s = Session{};
    build_demo_menu(Header{});
}
