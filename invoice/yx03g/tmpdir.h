// Folders made fresh under the current directory for a run's temporary
// indexes, so that no other program, nor a file left behind, shares their names.
#pragma once
#include <string>

// A new folder's name (relative); failures end the program through fatal.
std::string tmpdir_make();
// Removes the files named and then the folder (nothing when dir is empty).
void tmpdir_remove(const std::string& dir);
