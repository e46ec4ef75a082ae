// Forms at run time: the entry fields of a window's form, each bound to a
// place in the value record attached to the window and carrying the
// program's descriptor, check, formatter and after-change hook (the field
// record's +20, +42, +46 and +50 slots, which the screen file holds empty).
#pragma once
#include <string>
#include <vector>

#include "tvbuy/kit/kitwin.h"

struct KitField;
struct KitForm;

// What a field's value is and where it lies in the value record.
enum KitType { KT_TEXT, KT_INT, KT_LONG, KT_REAL, KT_CHOICE };
struct KitDescriptor {
    KitType type = KT_TEXT;
    size_t offset = 0;   // in the value record
    size_t size = 0;     // a text's buffer, its closing zero included
    // A choice field's record: the four words, then its texts up to an empty
    // one; the value is a 16-bit index of the chosen text.
    uint16_t words[4] = {0, 14, 18, 40};
    std::vector<std::string> choices;
};
// A typed number of digits with at most one point, nothing else (no sign,
// exponent, hex or word); false for an empty text or a lone point.
bool wk_figure(const std::string& text, double* v);

// A choice descriptor over texts (the empty text that ends them is implied).
KitDescriptor kit_choices(size_t offset, std::vector<std::string> texts);

// Returns 0 to refuse the value (the field stays current).
using KitCheck = int (*)(KitForm* form, KitField* field, const void* value);
// Builds the displayed text of the value (an empty text when there is none)
// and hands it to wk_format_field, whose result it returns.
using KitFormatter = int (*)(KitWindow* w, KitField* field, const void* value, int attr);
// Runs after a value was accepted and stored.
using KitHook = void (*)(KitForm* form, KitField* field, void* value);

struct KitField {
    const WmbObject* def = nullptr;
    std::string name;
    KitRect at;                              // on the screen
    uint8_t attr = 7, hilite = 0x70;
    const KitDescriptor* desc = nullptr;     // +20
    KitCheck check = nullptr;                // +42
    KitFormatter format = nullptr;           // +46
    KitHook hook = nullptr;                  // +50
    void* context = nullptr;                 // the program's, for its routines
    std::string shown;                       // the text on the screen
    std::string typed;                       // the text being edited
    bool editing = false;
    int pick = -1;                           // a choice field's text being shown
    int row = -1;                            // a scroll area's row: its element
    void* owner = nullptr;                   // the scroll area of a row
    KitDescriptor own;                       // a choice field's texts from the file
};

struct KitForm {
    KitWindow* win = nullptr;
    std::vector<KitField> fields;
    int current = 0;
    int last_key = 0;
};

// The fields of the window's form, their names from the directory given
// or else the open directory that holds the window.
KitForm wk_form(KitWindow* w, const WmbDirectory* dir = nullptr);
// The fields of a form object placed at a row and column of the screen.
std::vector<KitField> wk_fields_of(const WmbObject* owner, const WmbObject& form, int row, int col,
                                   uint8_t attr, const WmbDirectory* dir = nullptr);
KitField* wk_field(KitForm* form, const std::string& name);
// Binds a field's slots (null leaves one as it is).
void wk_bind(KitField* f, const KitDescriptor* desc, KitCheck check = nullptr, KitFormatter format = nullptr,
             KitHook hook = nullptr);

// The value record attached to the form's window, loaded into every field.
void wk_load_fields(KitForm* form);
// Redraws every field from its value.
void wk_redraw(KitForm* form);
// The format-field operation: the text in the field's place, padded or cut
// to its width, in the attribute. Returns 0.
int wk_format_field(KitWindow* w, KitField* f, const char* text, int attr);
// Address of a field's value in the value record (null without one).
void* wk_value(KitForm* form, KitField* f);

// Runs field editing in the window: typing, Backspace, Space and the arrows
// on a choice field, Enter, Tab and Down to the next field, Up and Shift-Tab
// to the one before (each leaving the field through its check). Enter on
// the last field, F1-F10, Alt-F1-Alt-F10, PgUp and PgDn end with the value
// taken; Esc ends leaving the field's value as it was. Returns the last key.
int wk_edit(KitForm* form);
// One key of the editing; true when it ended the editing.
bool wk_edit_key(KitForm* form, int key);
