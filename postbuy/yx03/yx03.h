// yx03, the session driver: clears the post-buy work files, starts yx03a, and
// then starts whichever program the last exit code names, one at a time,
// until a code names none; then it clears the work files again.
#pragma once

// The session run; ends the program with exit code 0.
[[noreturn]] void run_chain(int argc, char** argv);
// Removes the session's work files from the current directory; always 0.
int del_work();
