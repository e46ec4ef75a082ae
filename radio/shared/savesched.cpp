/*
 * Saves the current schedule under a name the user types and keeps the index of saved schedules,
 * wdtsav.ctl, in step. savesched reads the index, looks up the schedule's own entry and a free
 * number, and asks until the name can be used or the user gives up. The unchanged name keeps its
 * number, while a new name takes a new entry. The index, the comments and the schedule are then
 * written in that order.
 */
#include "radio/shared/savesched.h"

#include <cstdlib>

#include "formats/dosfile.h"
#include "platform/dos/dos.h"
#include "radio/shared/edit.h"
#include "radio/shared/fixer.h"
#include "radio/shared/schedfile.h"
#include "radio/shared/userlib.h"
#include "radio/shared/wdt.h"

namespace {

std::string padded(std::string s, size_t len)
{
    // resize cuts as well as pads, so a long name cannot push the records after it out of place.
    s.resize(len, ' ');
    return s;
}

void put_record(std::vector<uint8_t>& out, int16_t number, const std::string& name)
{
    // Low byte first, as rec_number reads it. Number, name and filler must together make
    // SAV_RECLEN, the step the readers use.
    out.push_back(static_cast<uint8_t>(number & 0xff));
    out.push_back(static_cast<uint8_t>((number >> 8) & 0xff));
    const std::string n = padded(name, SAV_NAMELEN) + std::string(10, ' ');
    out.insert(out.end(), n.begin(), n.end());
}

int16_t rec_number(const std::vector<uint8_t>& bytes, size_t rec)
{
    const size_t at = (rec - 1) * SAV_RECLEN;
    // Records count from 1. One that is not wholly there reads as 0, so empty bytes decode to an
    // index with no entries.
    if (at + SAV_RECLEN > bytes.size())
        return 0;
    return static_cast<int16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::string rec_name(const std::vector<uint8_t>& bytes, size_t rec)
{
    const size_t at = (rec - 1) * SAV_RECLEN;
    if (at + SAV_RECLEN > bytes.size())
        return std::string(SAV_NAMELEN, ' ');
    return std::string(bytes.begin() + static_cast<long>(at + 2), bytes.begin() + static_cast<long>(at + 2 + SAV_NAMELEN));
}

// VAL of the last three characters of the file name; -1 when it is shorter.
int current_number(const std::string& saved_file)
{
    if (saved_file.size() < 3)
        return -1;
    // Letters such as "xxx" give 0, so only a number above 0 means a schedule saved before.
    return std::atoi(saved_file.substr(saved_file.size() - 3).c_str());
}

bool all_blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

void leave()
{
    PROMPT("");
    CLOSEWIN();
}

}  // namespace

SavIndex savindex_decode(const std::vector<uint8_t>& bytes)
{
    SavIndex index;
    index.count = rec_number(bytes, 1);
    int n = rec_number(bytes, 2);
    if (n < 0)
        n = 0;
    // Record 1 holds the count and record 2 the number of entries, so entry k stands in record k +
    // 3.
    for (int k = 0; k < n; ++k)
        index.entries.push_back({rec_number(bytes, static_cast<size_t>(k) + 3), rec_name(bytes, static_cast<size_t>(k) + 3)});
    return index;
}

std::vector<uint8_t> savindex_encode(const SavIndex& index)
{
    std::vector<uint8_t> out;
    put_record(out, index.count, "");
    put_record(out, static_cast<int16_t>(index.entries.size()), "");
    for (const SavEntry& e : index.entries)
        put_record(out, e.number, e.name);
    return out;
}

bool savesched(BuyCommon& b)
{
    PROMPT("Type a name of your choice, then press Enter.");
    const int c = current_number(b.saved_file);
    const std::string ctl = b.data_dir + "wdtsav.ctl";
    std::vector<uint8_t> bytes;
    fmt_read_file(ctl.c_str(), &bytes);
    SavIndex index = savindex_decode(bytes);
    if (index.count >= SAV_MAX) {
        MESSAGE("No room for new files.");
        PROMPT("");
        return false;
    }
    int r = 0;
    std::vector<bool> used(SAV_MAX + 1, false);
    for (size_t k = 0; k < index.entries.size(); ++k) {
        const int number = index.entries[k].number;
        // r keeps the record number of the schedule's own entry; 0 means the index does not have
        // it.
        if (c > 0 && number == c && r == 0)
            r = static_cast<int>(k) + 3;
        if (number > 0 && number <= SAV_MAX)
            used[number] = true;
    }
    // Takes the lowest free number: with 1, 2 and 4 in use, m is 3.
    int m = 1;
    while (m < SAV_MAX && used[m])
        ++m;

    const bool named = !all_blank(b.schedule_name);
    if (named) {
        OPENWIN(14, 6, 5, 14, 76, 2, 0);
        ul_printat("This schedule file has its original filename.", 7, 7, 7);
        ul_printat("You may change the schedule's name in the box below and retain", 8, 7, 7);
        ul_printat("a schedule under each name, or press F10 and the old schedule will", 9, 7, 7);
        ul_printat("be replaced with the new information just entered.", 10, 7, 7);
    } else {
        OPENWIN(14, 11, 5, 14, 76, 2, 0);
    }
    ul_printat("Enter the name for this schedule:", 12, 22, 7);

    // Only a schedule found in the index starts with its old name. Otherwise start is blank, and
    // as a blank name is refused below, name == start can only mean the old entry, with r at 3 or
    // more.
    const std::string start = r > 0 && named ? padded(b.schedule_name, SAV_NAMELEN) : std::string(SAV_NAMELEN, ' ');
    std::string name = start;
    int number = 0;
    int record = 0;
    for (;;) {
        // Set anew on each turn, because the key that ended the edit comes back in it.
        int option = ED_FIRSTCLEARS;
        EDITTEXT(name, 13, 29, b.colour_set + 112, ' ', '~', "", "", option);
        // Nothing has been written yet, so giving up leaves the index and the schedule files as
        // they were.
        if (option == 27) {
            leave();
            return false;
        }
        if (option != 13 && option != 68 && option != ED_TYPED)
            continue;
        if (all_blank(name)) {
            MESSAGE("Invalid file name");
            continue;
        }
        WAITFLAG();
        if (name == start) {
            number = c;
            record = r;
            break;
        }
        bool duplicate = false;
        // An entry numbered 0 does not keep its name from being used again.
        for (const SavEntry& e : index.entries)
            if (e.number != 0 && e.name == name)
                duplicate = true;
        if (duplicate) {
            MESSAGE("This name is already in use.  Please choose another.");
            continue;
        }
        index.entries.push_back({static_cast<int16_t>(m), name});
        index.count = static_cast<int16_t>(index.count + 1);
        number = m;
        // After the push the new entry's record is size + 2: a fifth entry is record 7, and record
        // - 3 below finds it at index 4.
        record = static_cast<int>(index.entries.size()) + 2;
        break;
    }
    b.schedule_name = name;
    index.entries[static_cast<size_t>(record - 3)] = {static_cast<int16_t>(number), name};
    fmt_write_file(ctl.c_str(), savindex_encode(index));

    // The comments go with the schedule: the unsaved schedule's file takes
    // the number, and a schedule saved under a new number takes a copy.
    const std::string e = sched_digits(number);
    const std::string to = b.data_dir + "comments." + e;
    const std::string unsaved = b.data_dir + "comments.xxx";
    if (c > 0) {
        const std::string from = b.data_dir + "comments." + sched_digits(c);
        std::vector<uint8_t> comments;
        // Under the same number the comments file already has the right name. Under a new one the
        // old schedule keeps its comments, hence a copy and not a rename.
        if (number != c && fmt_read_file(from.c_str(), &comments) == 0)
            fmt_write_file(to.c_str(), comments);
    } else if (FNEXIST(unsaved)) {
        dos_replace(unsaved.c_str(), to.c_str());
    }
    // On the next save current_number takes the number from the end of this name.
    b.saved_file = "wdtsav." + e;
    // The caller gets true or false by this write alone.
    const int rc = fmt_write_file((b.data_dir + b.saved_file).c_str(), sched_encode(b));
    ul_printat("    ", 1, 77, 7);
    if (rc != 0)
        MESSAGE("The schedule could not be saved: the disk may be full.");
    leave();
    return rc == 0;
}

bool SAVESCHED() { return savesched(BUYCOMMON); }
