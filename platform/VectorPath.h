// Which vector instructions a hot loop runs: the widest the processor has,
// or a narrower one a test or a benchmark asks for by name.
#pragma once

enum class VectorPath { kScalar, kAvx2, kAvx512 };

// Whether this processor runs the path. kAvx512 means the F, BW, VL and
// VBMI parts, which every loop of ours written for it uses.
bool VectorPathSupported(VectorPath path);

// The path the loops take by default: the widest this processor runs,
// unless the environment variable KESTRIN_VECTOR_PATH ("scalar", "avx2" or
// "avx512") caps it. The variable is a test and measurement aid, so that a
// machine with AVX-512 can run and time in the game what a machine with
// AVX2 only draws with; it never raises the path past what the processor
// runs. Read once a run.
VectorPath BestVectorPath();

// The path a loop whose widest version is widest runs when asked for
// wanted: the narrower of the two, lowered further to what the processor
// runs.
VectorPath VectorPathFor(VectorPath wanted, VectorPath widest);

// "scalar", "avx2" or "avx512", as benchmarks label their figures.
const char* VectorPathName(VectorPath path);
