// Loops over many points that the compiler does a few at a time, built for
// the widest vectors the processor that runs them has.
#pragma once

// A function marked PERSPLOT_FOR_EACH_CPU is built three times, for
// AVX-512, for AVX2 and for any x86-64, and the one the processor can run
// is chosen when the program loads. +, -, *, /, the square root,
// comparisons and conversions round alike in all three, and nothing is
// contracted into a fused multiply-add (-ffp-contract=off), so every build
// gives the same bits. Under ThreadSanitizer the choosing would run before
// it has started and crash there: it is built once
// (PERSPLOT_NO_TARGET_CLONES).
#if defined(__x86_64__) && !defined(PERSPLOT_NO_TARGET_CLONES)
#define PERSPLOT_FOR_EACH_CPU \
  [[gnu::target_clones("arch=x86-64-v4", "avx2", "default")]]
#else
#define PERSPLOT_FOR_EACH_CPU
#endif
