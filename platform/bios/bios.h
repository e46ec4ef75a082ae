// The BIOS services the system uses: video mode, printer ports, diskettes.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>

// Video mode: 3 (colour text) or 7 (monochrome, KVR_VIDEO=mono).
int bios_videomode();

// Printer ports 0..2 = LPT1..LPT3 (PRN is LPT1).
// Status byte as INT 17h gives it: 0x80 not busy, 0x40 ack, 0x20 out of paper,
// 0x10 selected, 0x08 I/O error, 0x01 time-out. Ready = 0x90.
uint8_t bios_printer_init(int port);
uint8_t bios_printer_status(int port);
// Writes raw bytes to the port's output (file or spooler); 0 or a DOS error code.
// A port that is not ready fails the write with the DOS error of its critical
// error (19 + the device code): 21 not ready or not selected, 28 out of paper,
// 29 write fault (I/O error, output that cannot be written), 31 other failure.
int bios_printer_write(int port, const void* data, size_t len);
// Ends the port's print job: closes its file, or closes the spooler's input and
// waits for the spooler (29 when it failed). 0 or a DOS error code.
int bios_printer_endjob(int port);

// Diskette drives 0 = A:, 1 = B:. Reset and read of sector 1: 0 when the
// drive holds a readable diskette, otherwise the BIOS status (0x80 time-out: not ready).
int bios_disk_reset(int drive);
int bios_disk_readsector1(int drive);
// Host folder that holds the diskette of drive 0 (A:) or 1 (B:): the headless
// run's disk.A, else KVR_DRIVE_A, else $KVR_ROOT/a; empty when none is named.
std::string bios_disk_folder(int drive);
// Both drives' folders as bios_disk_folder gives them, from one read of the
// run's state.
void bios_disk_folders(std::string folders[2]);
