// The lines a link of a chain writes, as the chain tests of several acts
// spell them: one copy here, so that their files can also be compiled
// together as one unit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string Puz(std::int32_t c) { return "PuzSetAct(" + std::to_string(c) + ", 1, 1)"; }
inline std::string Sou(std::int32_t s) { return "SouPla(" + std::to_string(s) + ", 1)"; }

inline std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
