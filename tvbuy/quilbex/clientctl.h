// What the television buying program takes from client.ctl: the page
// length, the printer codes and the data path, read once at start-up.
#pragma once
#include <string>

constexpr int MSG_CANT_OPEN = 472;
constexpr const char* CLIENT_CTL = "\\KVRMENU\\CLIENT.CTL";
constexpr int CTL_DEFAULT_LINES = 66;   // a blank or unreadable page length

struct ClientValues {
    int page_lines = CTL_DEFAULT_LINES - 6;   // lines per page less 6
    std::string cpi;          // one character each, empty for none
    std::string ffeed;
    std::string lpi;          // the line-spacing codes present, in their order
    std::string datapath;     // columns 12-23 cut at the first blank; empty: current directory
};

// The values of the run.
extern ClientValues qb_ctl;

// 0, or MSG_CANT_OPEN with the defaults left (and the DOS error in
// *dos_error) when the file cannot be read.
int read_client_ctl(ClientValues* out, const char* path = CLIENT_CTL, int* dos_error = nullptr);
// Start-up: reads client.ctl into qb_ctl; a file that cannot be read shows
// message 472 with its name and leaves the defaults. 0 or MSG_CANT_OPEN.
int read_client_control(const char* path = CLIENT_CTL);
