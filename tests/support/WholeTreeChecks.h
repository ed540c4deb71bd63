// Whether the checks of the placeholder tree as a whole (every file, every
// option, the tree written twice, each close-up walked) are left out of this
// build's tests. Under ThreadSanitizer one tree takes minutes to write, the
// generator has no threads of its own, and the other builds run them all.
#pragma once

constexpr bool kWholeTreeChecksSkipped =
#if defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif
constexpr const char* kWholeTreeChecksSkippedWhy =
    "the placeholder tree's whole-tree checks run in the AddressSanitizer build only";
