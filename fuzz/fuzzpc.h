// The emulated PC of a fuzz target: one temporary machine folder per process
// (the folders of the hard disk, a headless console whose key script answers
// the prompts of a fatal end), the mutated bytes put there as a file, and
// fatal ends caught so that the next input runs in the same process.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Makes the machine on the first call and enters it at C:\KVRPOST; returns
// its host folder.
const std::string& fuzz_pc();
// Host path of a DOS path of drive C: ("\kvrpost\work.pbh").
std::string fuzz_host(const char* dos_path);
// Writes the bytes as the file of a DOS path of drive C:; removes the file
// when data is null.
void fuzz_put(const char* dos_path, const uint8_t* data, size_t size);

// Thrown from the end-of-job routine of a fatal end (the fuzz harness only:
// the programs end there).
struct FuzzFatal {
    int code;
};
// Installs the end-of-job routine that throws FuzzFatal and rewinds the key
// script; call before each input of a target that may end through fatal.
void fuzz_catch_fatal();
// Every input starts the key script again, so that each message that waits
// gets its key.
void fuzz_rewind_keys();
