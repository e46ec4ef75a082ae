// Summary rows on the screen and on paper: a row's texts go into the fields
// named PREFIX_KEY, numbers right-aligned, a figure too wide for its field
// as '*'s.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tvbuy/kit/kitarea.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/quilbex/buysumm.h"

// The key of a field under a prefix ("bs2_cost", "bs2": "cost"); empty when
// the field is not the prefix's.
std::string field_key(const std::string& field, const std::string& prefix);
// The text a field shows: the row's value for its key, aligned and fitted.
std::string fitted(const std::string& key, const std::string& value, int width);

// The fields of PREFIX in `fields` that the row has a value for.
void show_fields(KitWindow* w, std::vector<KitField>* fields, const std::string& prefix, const SumRow& r, int attr,
                 int row_shift = 0);
// A scroll area over rows: its columns filled from each row under PREFIX.
struct SumArea {
    KitArea area;
    std::string prefix;
    std::vector<SumRow> rows;
};
void sum_area(SumArea* a, const char* name, const std::string& prefix, std::vector<SumRow> rows);
void sum_area_draw(SumArea* a);

// A printed window: its image rows with the fields laid in. Fields of each
// fill's prefix take the fill's texts; a field with a text of its own (a
// heading) keeps it; `hidden` (field name, key) leaves a field blank.
struct PrintFill {
    std::string prefix;
    SumRow row;
};
using FieldHidden = std::function<bool(const std::string& field)>;
std::vector<std::string> print_window(const char* window, const std::vector<PrintFill>& fills,
                                      const FieldHidden& hidden);

// Draws a window with its fields' own texts and the fills' values; the
// form's fields in *fields when asked for.
void draw_sum_window(const char* window, const std::vector<PrintFill>& fills, std::vector<KitField>* fields = nullptr);
