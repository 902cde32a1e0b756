#include <x86intrin.h>
#include "immintrin.h"
#pragma GCC optimize("O3")
  #  pragma once
#pragma once  // allowed, and the comment after it changes nothing
#if defined(__GNUC__) || defined(__clang__) || defined(_MSC_VER)
#endif
inline __attribute__((always_inline)) int uno() { return 1; }
__declspec(noinline) int due();
__forceinline int tre();
void quattro(int* __restrict__ p, char* __restrict q);
void cinque() { asm("nop"); __asm__ volatile(""); }
__extension__ typedef __int128 grande;
__typeof__(1) sei = 1'000 + __builtin_popcount(6) * 2'000;
void otto(int x) { __assume(x > 0); }
[[gnu::always_inline]] inline void nove() {}
[[ clang :: noinline ]] void dieci();
[[msvc::forceinline]] void undici();
int dodici(int x) { if (x) [[likely]] return 1; else [[unlikely]] return 0; }
const char* tredici = R"x(a "quoted" )" part)x"; int quattordici = __builtin_expect(1, 1);
char quindici = '\''; void sedici() { __builtin_prefetch(&quindici); }
_Pragma("GCC diagnostic push")
/* a comment that ends here */ int diciassette = __GNUC_MINOR__;
#if __has_builtin(__builtin_trap) || __has_attribute(cold)
#endif
// The convention matters on 32-bit x86, where the callee pops the arguments, so declaration and
// definition must agree on it.
void __stdcall diciotto();
#include <charconv>
// Writes '1' at p[0] and returns p + 1, one past the last digit; to_chars adds no terminating NUL,
// so the caller must use the returned end.
char* diciannove(char* p) { return std::to_chars(p, p + 4, 1).ptr; }
std::from_chars_result venti;
