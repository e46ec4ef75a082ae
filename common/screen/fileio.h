// The file layer: eight routines over the DOS handle services. Each returns
// 0 or the DOS error unchanged; osread and oswrite also return -1 (end of
// file, short write). Out-values are stored only on success.
#pragma once
#include <cstdint>

int osopen(const char* path, int mode, int16_t* handle);
int oscreat(const char* path, int attributes, int16_t* handle);
int osread(int16_t handle, void* buffer, uint16_t count, uint16_t* got);
int oswrite(int16_t handle, const void* buffer, uint16_t count);
int osclose(int16_t handle);
int oslseek(int16_t handle, int method, int32_t offset, int32_t* position);
int osdelete(const char* path);
int oschmod(const char* path, int set, uint16_t* attributes);
