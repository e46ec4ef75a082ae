// What the television buying program takes from client.ctl: the page
// length, the printer codes and the data path.
#pragma once
#include <string>

constexpr int MSG_CANT_OPEN = 472;
constexpr const char* CLIENT_CTL = "\\KVRMENU\\CLIENT.CTL";

struct ClientValues {
    int page_lines = 0;       // lines per page less 6
    std::string cpi;          // one character each, empty for none
    std::string ffeed;
    std::string lpi;          // the line-spacing codes present, in their order
    std::string datapath;     // after the drive letter and colon; empty: current directory
};

// 0, or MSG_CANT_OPEN with the defaults left when the file cannot be read.
int read_client_ctl(ClientValues* out, const char* path = CLIENT_CTL);
