// Schedule names that become file names of \kvrpost\.
#pragma once

// True when the name is a DOS file name of 1 to 8 characters that the
// file-name rules allow (no blank, no control character, none of
// ' * + , . : ; < = > ? [ ] ^ | ~ / \ ", no character above 127) and is not
// the name of a device (CON, PRN, AUX, NUL, LPT1-LPT3, COM1-COM4).
bool schname_ok(const char* name);

// A schedule name taken from the link record or the mail block becomes a
// path: it must pass schname_ok, or be empty or blanks (a new schedule that
// has none yet, a block sent blank). Another ends the program through fatal
// (66) after `message` in the error log.
void check_link_name(const char* name, const char* message);
