// A form of the window kit: one key edited in a field and the form redrawn,
// in CPU per key, beside one redraw of the form alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/wmbc/wmbtext.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/kit/kitkeys.h"

namespace {

// Compiles a text description of a six-field window and binds it to a Values struct, then times
// the form. Each benchmark builds its own Bench before its loop, so compiling, binding and the
// first load stay out of the figures. The form carries its text from one iteration to the next.
const char* kForm =
    "window w 2 5 60 12 attr 0x1f\n"
    "  form\n"
    "    field name 1 12 20 \"\"\n"
    "    field count 2 12 6 \"\"\n"
    "    field total 3 12 10 \"\"\n"
    "    choice kind 4 12 10 \"One\" \"Two\" \"Three\"\n"
    "    field note 5 12 40 \"\"\n"
    "    field more 6 12 40 \"\"\n"
    "  end\n"
    "end\n";

// The text arrays are one byte longer than their fields in kForm: 20 columns give 21 bytes, 40
// give 41.
struct Values {
    char name[21];
    int16_t count;
    int32_t total;
    uint16_t kind;
    char note[41];
    char more[41];
};

struct Bench {
    WmbDirectory dir;
    Values v{};
    KitWindow win;
    KitForm form;
    KitDescriptor d[6];
    Bench() {
        std::string err;
        WmbDirectory built;
        if (!wmb_compile(kForm, &built, &err)) std::abort();
        if (wmb_parse(wmb_build(&built), &dir) != 0) std::abort();
        win = wk_window(wmb_object(&dir, "w", WMB_WINDOW));
        wk_attach(&win, &v);
        form = wk_form(&win, &dir);
        // Bound by position, so the rows must keep the order of the fields in kForm.
        const struct { KitType t; size_t off, size; } f[6] = {
            {KT_TEXT, offsetof(Values, name), sizeof v.name}, {KT_INT, offsetof(Values, count), 2},
            {KT_LONG, offsetof(Values, total), 4},            {KT_CHOICE, offsetof(Values, kind), 2},
            {KT_TEXT, offsetof(Values, note), sizeof v.note}, {KT_TEXT, offsetof(Values, more), sizeof v.more},
        };
        for (int i = 0; i < 6; i++) {
            d[i].type = f[i].t;
            d[i].offset = f[i].off;
            d[i].size = f[i].size;
            wk_bind(&form.fields[size_t(i)], &d[i]);
        }
        wk_load_fields(&form);
    }
};

void BM_KeyEditedAndFormRedrawn(benchmark::State& state) {
    Bench b;
    int n = 0;
    for (auto _ : state) {
        // n is already raised when the letter is chosen, so the first key is 'b'; each sixteenth
        // key is 8, a backspace, after fifteen letters.
        wk_edit_key(&b.form, (n++ % 16) == 15 ? 8 : 'a' + n % 26);
        wk_redraw(&b.form);
    }
    // The inverted rate turns keys per second into seconds per key.
    state.counters["per_key"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeyEditedAndFormRedrawn);

void BM_FormRedrawn(benchmark::State& state) {
    Bench b;
    for (auto _ : state) wk_redraw(&b.form);
}
BENCHMARK(BM_FormRedrawn);

}  // namespace

BENCHMARK_MAIN();
