// The pattern match of the list finds and of the queue form's columns:
// '?' stands for any one character, '*' for any number and '+' for one or more
// repeats of the character before it, '\' takes the next character as it is.
#pragma once

// True when the start of `text` matches the whole `pattern`. Letters are
// compared without regard to case.
bool quematch(const char* pattern, const char* text);
