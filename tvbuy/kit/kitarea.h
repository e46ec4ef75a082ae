// Scroll areas at run time ("wa" and "wa2"): rows over an array the program
// attaches (count, element size, base), each row drawn by the area's
// formatter (+46) and taken through its hook (+50). A wa's nested form
// gives the columns of a row; a wa2's second form is its heading line.
#pragma once
#include <vector>

#include "tvbuy/kit/kitform.h"

struct KitArea {
    const WmbObject* def = nullptr;
    KitWindow* win = nullptr;
    KitRect at;                          // the rows' rectangle
    uint8_t attr = 7, hilite = 0x70;
    int count = 0;
    size_t size = 0;
    void* base = nullptr;
    bool grown = false;                  // the kit allocated base
    int top = 0, current = 0;
    KitFormatter format = nullptr;
    KitHook hook = nullptr;
    void* context = nullptr;             // the program's
    std::vector<KitField> columns;       // a row's fields
    std::vector<KitField> heading;       // wa2: the heading line's fields
    KitField row;                        // the row being drawn
    int last_key = 0;
};

KitArea wk_area(const WmbObject* def, KitWindow* w);
void wk_area_bind(KitArea* a, KitFormatter format, KitHook hook);
void wk_area_attach(KitArea* a, int count, size_t size, void* base);
// One element more at the end, zero-filled (kit memory); the new base, or
// null when there is no memory (the array stays as it was).
void* wk_area_grow(KitArea* a);
void wk_area_free(KitArea* a);
// Element of a row, null outside the array.
void* wk_area_element(KitArea* a, int row);
// Column i of the row being drawn, placed at its row (for formatters).
KitField* wk_area_column(KitField* row, int i);

void wk_area_draw(KitArea* a);
// Up, Down, PgUp, PgDn, Home and End move the current row (the rows scroll
// with it); Ins adds a row at the end and runs the hook on it; Enter runs the
// hook on the current row and ends; Esc, F1-F10 and Alt-F1-Alt-F10 end.
bool wk_area_key(KitArea* a, int key);
int wk_area_run(KitArea* a);
