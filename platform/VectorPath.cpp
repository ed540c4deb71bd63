/*
 * Finds the widest vector instruction set the processor offers and lowers a requested path to one
 * that can run. The same detection backs the support test and the default choice, and the clamp
 * for individual loops leans on the support test. Paths are compared by their enumerator values,
 * so the enum must stay ordered from narrowest to widest.
 */
#include "platform/VectorPath.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

VectorPath WidestOnThisProcessor() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi"))
        return VectorPath::kAvx512;
    if (__builtin_cpu_supports("avx2")) return VectorPath::kAvx2;
#endif
    return VectorPath::kScalar;
}

VectorPath Narrower(VectorPath a, VectorPath b) { return static_cast<int>(a) < static_cast<int>(b) ? a : b; }

}  // namespace

bool VectorPathSupported(VectorPath path) {
    static const VectorPath widest = WidestOnThisProcessor();
    return static_cast<int>(path) <= static_cast<int>(widest);
}

VectorPath BestVectorPath() {
    static const VectorPath best = [] {
        VectorPath path = WidestOnThisProcessor();
        const char* cap = std::getenv("KESTRIN_VECTOR_PATH");
        if (!cap) return path;
        for (VectorPath named : {VectorPath::kScalar, VectorPath::kAvx2, VectorPath::kAvx512})
            if (std::strcmp(cap, VectorPathName(named)) == 0) return Narrower(path, named);
        return path;
    }();
    return best;
}

VectorPath VectorPathFor(VectorPath wanted, VectorPath widest) {
    // For example, kAvx512 wanted of a loop with kAvx2 as its widest gives kAvx2, and kScalar on a
    // processor without AVX2. The descent ends at kScalar at the latest, which is supported
    // everywhere.
    VectorPath path = Narrower(wanted, widest);
    while (!VectorPathSupported(path)) path = static_cast<VectorPath>(static_cast<int>(path) - 1);
    return path;
}

const char* VectorPathName(VectorPath path) {
    switch (path) {
        case VectorPath::kAvx2:
            return "avx2";
        case VectorPath::kAvx512:
            return "avx512";
        default:
            return "scalar";
    }
}
