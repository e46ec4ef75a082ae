// Schedule names that become file names of \kvrpost\.
#pragma once

// True when the name is a DOS file name of 1 to 8 characters that the
// file-name rules allow (no blank, no control character, none of
// ' * + , . : ; < = > ? [ ] ^ | ~ / \ ", no character above 127) and is not
// the name of a device (CON, PRN, AUX, NUL, LPT1-LPT3, COM1-COM4).
bool schname_ok(const char* name);
