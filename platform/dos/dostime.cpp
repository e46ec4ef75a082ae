// Packed DOS date and time of a host time stamp (local time), and the time
// stamp of the emulated PC's clock.
#include "platform/console/console.h"
#include "platform/dos/dos_internal.h"

#include <algorithm>
#include <cstdlib>
#include <string>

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
    return local_time_of(con_now());
}

time_t local_time_of(const ConDateTime& now)
{
    // mktime reads the zone again on every call; the clock mostly stands
    // still between stamps, so the last answer is kept for the same zone.
    static bool known = false;
    static int fields[6];
    static std::string zone;
    static time_t kept = 0;
    const int f[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    const char* tz = std::getenv("TZ");
    const std::string z = tz ? std::string(1, '=') + tz : std::string();
    if (known && std::equal(f, f + 6, fields) && z == zone)
        return kept;
    struct tm tm {};
    tm.tm_year = now.year - 1900;
    tm.tm_mon = now.month - 1;
    tm.tm_mday = now.day;
    tm.tm_hour = now.hour;
    tm.tm_min = now.minute;
    tm.tm_sec = now.second;
    tm.tm_isdst = -1;
    kept = mktime(&tm);
    std::copy(f, f + 6, fields);
    zone = z;
    known = true;
    return kept;
}

}  // namespace dosi
