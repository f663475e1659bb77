#pragma once

// Whether the tests run under the address sanitizer, which slows every memory access many times over. Tests that weigh
// a cost hold the release build to the real bound and give the sanitizers room.
#ifdef __SANITIZE_ADDRESS__
inline constexpr bool underSanitizers = true;
#else
inline constexpr bool underSanitizers = false;
#endif
