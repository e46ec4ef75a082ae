// The two directions of a radio text file's item list: a codec states its
// items once, as a template over the cursor (c.i, c.r, c.d, c.s for an
// integer, a real, a double and a string; c.count for a checked count;
// c.end after each line), and gets the writer and the reader from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/textitems.h"
#include "radio/shared/radiotext.h"

// Results of the reader besides 0.
enum : int { ITEMS_SHORT = 1, ITEMS_COUNT = 2 };

struct RtWriter {
    RadioText t;
    std::vector<std::string> items;
    bool ok = true;
    void i(int16_t& v) { items.push_back(rt_int(v)); }
    void r(float& v) { items.push_back(rt_real(v)); }
    void d(double& v) { items.push_back(rt_double(v)); }
    void s(std::string& v) { items.push_back(rt_str(v)); }
    void count(int16_t& v, int, int, const char*) { i(v); }
    void end()
    {
        t.line(items);
        items.clear();
    }
};

struct RtReader {
    ItemReader in;
    bool ok = true;
    int result = 0;
    std::string why;
    void fail(int code, const std::string& what)
    {
        if (ok) {
            ok = false;
            result = code;
            why = what;
        }
    }
    void i(int16_t& v)
    {
        if (ok && !rt_read_int(&in, &v))
            fail(ITEMS_SHORT, "");
    }
    void r(float& v)
    {
        if (ok && !rt_read_real(&in, &v))
            fail(ITEMS_SHORT, "");
    }
    void d(double& v)
    {
        if (ok && !rt_read_double(&in, &v))
            fail(ITEMS_SHORT, "");
    }
    void s(std::string& v)
    {
        if (ok && !item_text(&in, &v))
            fail(ITEMS_SHORT, "");
    }
    void count(int16_t& v, int lo, int hi, const char* name)
    {
        i(v);
        if (ok && (v < lo || v > hi))
            fail(ITEMS_COUNT, std::string(name) + "=" + std::to_string(v));
    }
    void end() {}
};

