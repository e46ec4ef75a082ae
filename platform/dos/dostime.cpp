// Packed DOS date and time of a host time stamp (local time), and the time
// stamp of the emulated PC's clock.
#include "platform/console/console.h"
#include "platform/dos/dos_internal.h"

namespace dosi {

void pack_datetime(time_t t, uint16_t* date, uint16_t* time)
{
    struct tm tm {};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {
        *date = (1 << 5) | 1;   // 1 January 1980, the first date DOS can hold
        *time = 0;
        return;
    }
    if (year > 2107)
        year = 2107;
    *date = static_cast<uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday);
    *time = static_cast<uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (tm.tm_sec / 2));
}

time_t pc_clock_time()
{
    const ConDateTime now = con_now();
    struct tm tm {};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    tm.tm_min = now.minute;
    tm.tm_sec = now.second;
    tm.tm_isdst = -1;
    return mktime(&tm);
}

}  // namespace dosi
