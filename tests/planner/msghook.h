// For the planner's test programs: every message the radio message line
// shows is also written to stdout as "message=TEXT", while it shows.
#pragma once
#include <cstdio>
#include <string>

#include "platform/console/console.h"
#include "radio/shared/wdt.h"

inline void say_messages()
{
    wdt_delay_hook = [](double) {
        std::string row;
        for (int col = 0; col < 80; ++col)
            row += static_cast<char>(con_get(24, col).ch);
        std::printf("message=%s\n", row.substr(0, row.find_last_not_of(' ') + 1).c_str());
        std::fflush(stdout);
    };
}
