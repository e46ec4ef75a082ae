// The list of saved schedules (\kvrpost\*.PBH but WORK.PBH) and their deletion.
#pragma once
#include <cstdint>

#include "common/lists/llst.h"

// An item: 44 bytes, a text line:
//   0      '*' when the schedule's ratings are not current, else blank
//   1-14   the file name without its extension
//   15-24  the .PBH file's date    25-32  its time
//   33-39  the size of the schedule's files, right-aligned
//   40-42  blanks (41 takes 't' when the item is ticked)   43  NUL
constexpr int SCHITEM_LEN = 44;
constexpr int SCHITEM_SHOWN = 41;
constexpr int SCHITEM_MARK = 41;

// Builds the list over a pattern ("\kvrpost\*.pbh"); the count grows by one
// per item. For REPORT a schedule marked '*' is left out. Returns 0; a list
// failure is fatal.
int16_t getpbsch(const char* pattern, LLSTHEAD** list, int16_t* count);
// Frees the schedule list when there is one.
void free_schedules();
// The schedule name of an item: the text from column 1 to the first blank.
void item_name(const char* item, char* name);
// Deletes a schedule's files \kvrpost\<name>.pbh, .pbe, .pbs and .pbm, the
// .PBH first: the list is made from the .PBH files, so when it cannot be
// deleted the others are kept. 0 (a missing file is no failure), or the DOS
// code of the .PBH deletion.
int delete_schedule(const char* name);
