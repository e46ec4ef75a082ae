// PLANCOMMON by value, variable by variable in the block's order.
#include "planner/shared/plancommon.h"

#include "radio/shared/blockfields.h"

PlanCommon PLANCOMMON;

namespace {

// The one list of fields for sizing, writing and reading, so the three cannot drift apart. Its
// order and types are the layout of the handed-on bytes: a field moved, added or left out here
// changes what every planner program sends and expects.
template <class C, class B> void plan_fields(C& c, B& b)
{
    c.i16(b.colour_set);
    c.i16(b.printer_start_code);
    c.i16(b.current_demo);
    c.str(b.data_dir);
    c.i16(b.page_eject_code);
    c.i16(b.include_components);
    c.i16(b.book_index);
    c.str(b.market_name);
    c.i16(b.market_number);
    c.i16(b.book_count);
    c.i16(b.n_combos);
    c.i16(b.n_stations_all);
    c.i16(b.n_selected);
    c.i16(b.avail_books);
    c.i16(b.prev_program);
    c.i16(b.chosen_program);
    c.f32(b.demo_universe);
    c.str(b.program_suffix);
    c.i16(b.report_factor);
    c.i16(b.report_status);
    c.str(b.service);
    c.i16(b.printer_end_code);
    c.i16(b.window_depth);
    c.each(b.book_names);
    c.each(b.combos);
    c.each(b.demo_names);
    c.each(b.demo_cells);
    c.each(b.station_desc);
    c.each(b.stat_choice);
    c.each(b.cell_universe);
    c.each(b.book_files);
    c.each(b.call_letters);
    c.each(b.selected_stations);
    c.each(b.win_attr);
    c.each(b.win_bottom);
    c.each(b.win_left);
    c.each(b.win_top);
    c.each(b.win_save);
}

// One checked variable with its range, both ends included.
struct Count {
    const char* name;
    int value, low, high;
};

}  // namespace

std::string plan_program_file(int number)
{
    // The letter at place number - 1 belongs to the program, so the order must follow the PLN_
    // numbers: 3 takes 'e' and gives "wdtpe.exe".
    static const char kLetters[] = "tcepbdhmq";
    if (number >= 1 && number <= PLAN_PROGRAMS)
        return std::string("wdtp") + kLetters[number - 1] + ".exe";
    return "wdtpa.exe";
}

uint32_t plan_maxsize()
{
    // Worked out on the first call and kept, since the layout does not change while the program
    // runs.
    static const uint32_t size = [] {
        BlockSizer c;
        const PlanCommon b;
        plan_fields(c, b);
        return static_cast<uint32_t>(c.n);
    }();
    return size;
}

std::vector<uint8_t> plan_encode(const PlanCommon& c)
{
    BlockWriter w;
    plan_fields(w, c);
    // The buffer is a member of a member, which a plain return would copy.
    return std::move(w.w.out);
}

std::string plan_badcount(const PlanCommon& c)
{
    // The table's order decides which variable is named when several are out of range.
    const Count counts[] = {
        {"window_depth", c.window_depth, 0, PLAN_MAXWINDOWS},
        {"current_demo", c.current_demo, 0, PLAN_MAXDEMOS},
        {"book_index", c.book_index, 0, PLAN_MAXBOOKS},
        {"book_count", c.book_count, 0, PLAN_MAXBOOKS},
        {"n_combos", c.n_combos, 0, PLAN_MAXCOMBOS},
        {"n_stations_all", c.n_stations_all, 0, PLAN_MAXSTATIONS},
        {"n_selected", c.n_selected, 0, PLAN_MAXSTATIONS},
        {"prev_program", c.prev_program, 0, PLAN_PROGRAMS},
        {"chosen_program", c.chosen_program, 0, PLAN_PROGRAMS},
        {"demo_cells(0,0)", c.demo_cells(0, 0), 0, PLAN_MAXDEMOS},
    };
    for (const Count& k : counts)
        if (k.value < k.low || k.value > k.high)
            return std::string(k.name) + "=" + std::to_string(k.value);
    return "";
}

bool plan_decode(const std::vector<uint8_t>& bytes, PlanCommon* c)
{
    BlockReader rd{byte_reader(bytes)};
    // Read into a local block first, so a refused one leaves nothing half filled in `c`.
    PlanCommon got;
    plan_fields(rd, got);
    if (!rd.whole() || !plan_badcount(got).empty()) {
        *c = PlanCommon{};
        return false;
    }
    *c = std::move(got);
    return true;
}
