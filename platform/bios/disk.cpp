// Diskette drives A: and B:: a host folder holds the diskette's files. A drive
// is ready when its folder exists and can be read.
#include "platform/bios/bios.h"
#include "platform/harness/harness_state.h"
#include "platform/harness/harness_store.h"

#include <dirent.h>

#include <cstdlib>

namespace {

// The first source that is not empty wins: the run's state, then the drive's own setting, then a
// folder under the root. For drive 1 these are disk.B, KVR_DRIVE_B and b under KVR_ROOT. A null
// state skips the first step.
std::string disk_folder(int drive, const HarnessValues* state)
{
    const char letter = static_cast<char>('A' + drive);
    if (state) {
        const auto it = state->find(std::string("disk.") + letter);
        if (it != state->end() && !it->second.empty())
            return it->second;
    }
    const std::string var = std::string("KVR_DRIVE_") + letter;
    if (const char* v = std::getenv(var.c_str()); v && *v)
        return v;
    if (const char* root = std::getenv("KVR_ROOT"); root && *root)
        return std::string(root) + "/" + static_cast<char>('a' + drive);
    return "";
}

}  // namespace

std::string bios_disk_folder(int drive)
{
    if (drive != 0 && drive != 1)
        return "";
    HarnessValues state;
    return disk_folder(drive, harness_read(&state) ? &state : nullptr);
}

void bios_disk_folders(std::string folders[2])
{
    HarnessValues state;
    // Read once before the loop, so both drives are answered from the same state.
    const bool read = harness_read(&state);
    for (int drive = 0; drive < 2; ++drive)
        folders[drive] = disk_folder(drive, read ? &state : nullptr);
}

// Succeeds for any drive number; whether a diskette is there is told by bios_disk_readsector1
// alone.
int bios_disk_reset(int drive)
{
    return 0;
}

// No sector is read: opening the folder is the test. A drive other than 0 or 1 has an empty folder
// name and so gives the time-out too.
int bios_disk_readsector1(int drive)
{
    const std::string folder = bios_disk_folder(drive);
    if (folder.empty())
        return 0x80;
    DIR* d = opendir(folder.c_str());
    if (!d)
        return 0x80;
    closedir(d);
    return 0;
}
