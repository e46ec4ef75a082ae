// The key script of a headless run: key names, repeats, typed text and the
// directives that take snapshots, check the screen, change diskettes, type
// ahead and set printer states.
#pragma once
#include <string>
#include <vector>

enum class ScriptKind { Key, Snap, Expect, Disk, Ahead, Printer, DiskFull };

struct ScriptItem {
    ScriptKind kind = ScriptKind::Key;
    int line = 0;              // 1-based line of the script
    int key = 0;               // Key
    std::string name;          // Snap: snapshot name; Disk: "A" or "B"; Printer: "LPT1".."LPT3";
                               // DiskFull: the drive, as "C:"
    int row = 0, col = 0;      // Expect
    std::string text;          // Expect: PC characters; Disk: the folder
    std::vector<int> keys;     // Ahead
    int status = 0;            // Printer
};

// Parses a whole script. Relative diskette folders are taken from base_dir.
// On a fault: false, with "line N: what is wrong" in *error.
bool keyscript_parse(const std::string& text, const std::string& base_dir, std::vector<ScriptItem>* items,
                     std::string* error);

// The code of a key name ("F10", "alt-d", "Ctrl-End"; case is not significant), or -1.
int keyscript_key_code(const std::string& name);
// A name for a key code as the script writes it ("F10", "\"a\"", "key 400").
std::string keyscript_key_name(int code);
