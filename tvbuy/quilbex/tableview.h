// A screen of a heading window over a scroll area of text rows, as the
// overview, the costs and the ranking show them: the rows' texts by column
// name, the current row highlighted, and the same layout as report lines.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tvbuy/kit/kitarea.h"
#include "tvbuy/kit/kitform.h"
#include "tvbuy/quilbex/splitscreen.h"

struct TableRow {
    std::map<std::string, std::string> text;   // by column name, lower case
    bool heading = false;                      // a group's or a station's line
};

struct TableView {
    const WmbObject* head_def = nullptr;
    KitWindow head;
    KitForm head_form;
    KitArea area;
    std::vector<TableRow> rows;
    std::vector<int> index;   // the area's elements: row numbers
    std::string hilite;       // a column shown in the highlight attribute
    const WmbObject* second = nullptr;   // a window of headings drawn with it
};

// The windows and area of the screen file; false when one is missing.
bool table_open(TableView* t, const char* window, const char* area, uint16_t area_type = WMB_WA2);
// A heading field's text (no such field: nothing).
void table_head(TableView* t, const char* field, const std::string& text);
void table_set_rows(TableView* t, std::vector<TableRow> rows);
// The heading window, its fields and the rows around the current one.
void table_draw(TableView* t);
// Up, Down, PgUp, PgDn, Home and End: true when the key moved (or could
// have moved) the current row.
bool table_move(TableView* t, int key);
// The rows around the current one in `rows` rows from `top_row`, without
// the heading; the highlight shown only when `focus`.
void table_draw_rows(TableView* t, int top_row, int rows, bool focus);
// A move key over the table shown in those rows: true when taken.
bool table_move_rows(TableView* t, int top_row, int rows, int key);

// A table lent to the split screen as its upper list; `spots` holds each
// row's spot record number (0 for a heading row). Both outlive the lending.
struct TableLend {
    TableView* t = nullptr;
    const std::vector<int>* spots = nullptr;
    int top_row = 0, rows = 0;   // where the split screen draws it
};
SplitUpper table_upper(TableLend* lend);
int table_current(const TableView& t);
// A column of the area's row form placed at the current row (null: none).
KitField* table_column(TableView* t, const std::string& name);
// A line of texts placed by the fields of a form (their columns from `col`).
std::string form_line(const std::vector<KitField>& fields, int col, const std::map<std::string, std::string>& text);
// A window's image as lines, its form's fields with their texts over it.
std::vector<std::string> window_lines(const WmbObject* def, const std::vector<KitField>& fields);
// The screen's text as report lines: the heading window's image with its
// fields, the area's heading, then every row.
std::vector<std::string> table_lines(TableView* t);
size_t table_head_lines(const TableView& t);

std::string lower_name(std::string s);

// Entry fields over columns of the current row: each a text of the row,
// the hook run when one is taken.
struct RowForm {
    KitForm form;
    std::vector<KitDescriptor> descs;
    std::vector<char> texts;
    int column = 0;   // the field current, kept over rows without fields
};
constexpr size_t ROW_TEXT = 40;
void table_row_form(TableView* t, const std::vector<std::string>& names, KitHook hook, RowForm* f,
                    KitCheck check = nullptr);
// A key of a screen that edits its current row: Up, Down, PgUp, PgDn,
// Home and End move the row once the field is taken; Enter past the last
// field goes on to the next row at its first field. true when the editing
// ended on the key and the caller acts on it.
bool table_row_key(TableView* t, RowForm* f, int key);
// The text of a row form's field (its value as taken).
std::string row_text(const void* value);
