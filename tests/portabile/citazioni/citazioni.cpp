// Every construct below is in a comment or a literal: none of them is used.
// __builtin_prefetch, __attribute__((hot)), __declspec, __forceinline, __restrict, asm("nop")
/* __extension__ __typeof__ __int128 __assume [[gnu::hot]] [[clang::x]] [[msvc::y]]
   [[likely]] [[unlikely]] #pragma GCC optimize __GNUC__ __clang__ _MSC_VER <immintrin.h> */
#pragma once
// A comment that a backslash continues: \
   __builtin_expect(x, 1)
const char* uno = "__builtin_prefetch(p) #pragma omp /* __attribute__ */ \" __clang__";
const char* due = R"(__builtin_trap() "quoted" )";
const char* tre = R"sep(__GNUC__ )" [[likely]] )sep";
const char* quattro = u8"__declspec" L"_MSC_VER";
const char cinque = '"';
const char sei = '\'';  // a quote after a quote: __int128
const int sette = 1'000'000;  // digit separators are not quotes: __assume
const char* otto = "//"; int nove = 0;  /* code after a literal that looks like a comment */
int disassemble, asmatico, basm;  // `asm` only as a whole word
// <charconv>, std::to_chars and std::from_chars only named: "std::from_chars_result"
int into_chars, to_charset;  // `to_chars` only as a whole word
