/*
 * Sends a print-out to a BIOS printer port while counting the column that lp_tab needs. lp_open
 * must come first, since it resets the column and the failure flag; once that flag is set, later
 * output is dropped silently until lp_close reports it.
 */
#include "radio/shared/lprint.h"

#include "platform/bios/bios.h"
#include "radio/shared/wdt.h"

namespace {

// Selected, and no paper-out, I/O error or time-out.
bool ready(uint8_t status) { return (status & 0x10) != 0 && (status & 0x29) == 0; }

void fail(Printout* p)
{
    if (!p->failed)
        MESSAGE(LP_NOTREADY);
    p->failed = true;
}

void send(Printout* p, const std::string& bytes)
{
    if (p->failed || bytes.empty())
        return;
    if (bios_printer_write(p->port, bytes.data(), bytes.size()) != 0)
        fail(p);
}

}  // namespace

bool lp_open(Printout* p)
{
    p->column = 1;
    p->failed = false;
    if (!ready(bios_printer_status(p->port))) {
        fail(p);
        return false;
    }
    return true;
}

void lp_text(Printout* p, const std::string& text)
{
    send(p, text);
    p->column += static_cast<int>(text.size());
}

void lp_tab(Printout* p, int column)
{
    if (column < 1)
        column = 1;
    if (p->column > column)
        lp_line(p);
    // The count cannot be negative: column is at least 1, and lp_line has put p->column back to 1
    // if it was past.
    lp_text(p, std::string(static_cast<size_t>(column - p->column), ' '));
}

void lp_line(Printout* p)
{
    send(p, "\r\n");
    p->column = 1;
}

void lp_raw(Printout* p, const std::string& codes) { send(p, codes); }

bool lp_close(Printout* p)
{
    if (bios_printer_endjob(p->port) != 0)
        fail(p);
    return !p->failed;
}
