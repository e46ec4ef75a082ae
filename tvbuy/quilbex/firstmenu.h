// The first menu: a new session, the session files shown, modified,
// deleted or continued, the options, the end.
#pragma once

// Runs it once and sets the status word.
void first_menu();
