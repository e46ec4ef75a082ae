// Free space on a drive as the DOS free-space call reports it.
#pragma once
#include <cstdint>

// drive: 1 = A:, 2 = B:, ... *bytes: sectors per cluster x bytes per sector x
// available clusters; *percent: available clusters x 100 / total clusters,
// truncated. 0, or the DOS error of the call (nothing stored then).
int GETDISK(int drive, int32_t* bytes, int16_t* percent);
