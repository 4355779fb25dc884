#pragma once

// ENGINE_ADDRESS_SANITIZER is 1 in a build with the address sanitizer (as GCC and Clang each say
// so), else 0. Code that keeps and hands out memory of its own leaves it to the sanitizer's
// allocator there, so that a use after free is still found.
#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef ENGINE_ADDRESS_SANITIZER
#define ENGINE_ADDRESS_SANITIZER 0
#endif
