// What the sample-data generator writes for each space beyond what its
// definition registers: the cinemas played while the space is current and
// the keyword sets its conversations offer. One entry a space; a later act
// adds its own.
#pragma once

#include <cstdint>
#include <span>

struct SampleKeywordSet {
    std::int32_t set;
    std::span<const std::int32_t> keywords;
};

struct SampleSpace {
    std::int32_t space;
    std::span<const char* const> cinemas;  // base names, as the scripts play them
    std::span<const SampleKeywordSet> keywordSets;
};

namespace sample_spaces {

// Act 1's conversation offers the sand and the board; a set number never
// equals a keyword id, since the box reads follow-ups keyed by keyword id.
inline constexpr std::int32_t kAct1Keywords[] = {11018, 11022};
inline constexpr std::int32_t kAct2Keywords[] = {22000, 22002};
inline constexpr SampleKeywordSet kAct1Sets[] = {{1018, kAct1Keywords}};
inline constexpr SampleKeywordSet kAct2Sets[] = {{2000, kAct2Keywords}};

// Every cinema the act's start points and scripts play, as they name it.
inline constexpr const char* kAct1Cinemas[] = {
    "A01S01_AN001",  "A01S01_AN002",  "A01S01_AN003",  "A01S01_AN004",  "A01S01_AN006",
    "A01S01_AN006b", "A01S01_AN007A", "A01S01_AN007B", "A01S01_AN007C", "A01S01_AN009",
    "A01S01_AN010",  "A01S01_AN011",  "A01S01_AN011b", "A01S01_AN013",  "A01S01_AN014",
};
inline constexpr const char* kAct2Cinemas[] = {"a02s02_an016", "A02S02_AN017", "A02S02_AN018", "A02S02_AN018B"};

inline constexpr SampleSpace kSpaces[] = {
    {100, {}, {}},
    {1, kAct1Cinemas, kAct1Sets},
    {2, kAct2Cinemas, kAct2Sets},
};

}  // namespace sample_spaces
