// KVR_ASAN is 1 in a build under AddressSanitizer (GCC or clang), else 0.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KVR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVR_ASAN 1
#endif
#endif
#ifndef KVR_ASAN
#define KVR_ASAN 0
#endif
