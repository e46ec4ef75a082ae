// Diskette drives A: and B:: a host folder holds the diskette's files. A drive
// is ready when its folder exists and can be read.
#include "platform/bios/bios.h"
#include "platform/harness/harness_state.h"

#include <dirent.h>

#include <cstdlib>

std::string bios_disk_folder(int drive)
{
    if (drive != 0 && drive != 1)
        return "";
    const char letter = static_cast<char>('A' + drive);
    std::string value;
    const std::string key = std::string("disk.") + letter;
    if (harness_get(key.c_str(), &value) && !value.empty())
        return value;
    const std::string var = std::string("KVR_DRIVE_") + letter;
    if (const char* v = std::getenv(var.c_str()); v && *v)
        return v;
    if (const char* root = std::getenv("KVR_ROOT"); root && *root)
        return std::string(root) + "/" + static_cast<char>('a' + drive);
    return "";
}

int bios_disk_reset(int drive)
{
    return 0;
}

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
