// Act 3's object values that the game's own data would give and that we
// choose, made once here: the rows of content/A03Objects.cpp take the
// values that puzzles depend on from this table, and the placeholder-data
// generator draws what the rows register, so the two stay one.
//
// What is chosen, and the rule it follows:
//   - every hot spot rectangle, image and animation position the act does
//     not write out: inside the 640x480 screen on close-ups, inside the
//     3600-pixel panorama on nodes (y -100 to 120, clear of the node's
//     exits); on one place no two hot spots overlap, except the rectangles
//     below that the game shares on purpose and the travel object's map hot
//     spots that light one place (the first switched-on hot spot in list
//     order takes the click); a map hot spot lies on the picture its hover
//     lights;
//   - node animations: one level each, its first level the one the act
//     names, 15 frames at 12.5 a second, ping-pong (mode 16), unless the act
//     gives other values; 33003's 67 animations go round nodes 3030301-
//     3030304 on their free levels (presentations 0-18 three nodes each,
//     19-23 two, level 8 of 3030303 kept for presentation 0's late fourth);
//   - close-up animations the act summarises: 15 frames at 12.5 a second,
//     mode 16, draw order 1500 unless given; base names the background's
//     stem plus a sequence number, one sequence per object where the act
//     names none, so no two objects' animations share a base name with
//     different frame counts: 33002 "s01" ("s03" where s01 is another's),
//     33004 "s05" and "s06", 35013 "s03" and "s06", 35019 "s04" and "s07",
//     38006 "s04", 38004 "s05";
//   - the letter items 30023-30025 take their writers' codes
//     (content/PlaceholderNames.h): "Letter from <writer>", icon
//     "<writer>letter".
#pragma once

#include <cstdint>

struct aA03Rect {
    std::int32_t x1, y1, x2, y2;
};

// Rectangles shared by several hot spots.
// Close-up 30008: 30010, 30011 and 30014 (one place, three states of it).
inline constexpr aA03Rect kA03CoalSpot = {100, 150, 260, 330};
// Close-up 30008: 30031, 30021, 30022 and 30020.
inline constexpr aA03Rect kA03TraySpot = {350, 150, 510, 330};
// Node 3030501: 39997's hot spots 0, 4 and 5.
inline constexpr aA03Rect kA03WallSpot = {2400, -100, 2560, 100};
// Node 3030501: 35005's hot spot 0 and 35009's hot spot 0.
inline constexpr aA03Rect kA03TableSpot = {1400, -100, 1540, 60};
// Close-up 35004: 35005's hot spots 1 and 7.
inline constexpr aA03Rect kA03KnifeSpot = {200, 150, 440, 330};
// Close-up 36199: 36003's hot spots 10 and 11, the two end actions at
// foothold 9.
inline constexpr aA03Rect kA03EndSpot = {560, 120, 636, 280};

// The stepping puzzle's footholds 0 to 9 on close-up 36199: 36003's hot
// spot k is foothold k, 56 pixels wide, 62 apart, in one row.
inline constexpr std::int32_t kA03FootholdLeft = 12;
inline constexpr std::int32_t kA03FootholdPitch = 62;
inline constexpr std::int32_t kA03FootholdWidth = 56;
inline constexpr std::int32_t kA03FootholdTop = 300;
inline constexpr std::int32_t kA03FootholdBottom = 356;

// The stepping puzzle's animations (close-up 36199), one animation per
// presentation, .tga frames. The crossing can be won because every watched
// foothold has a safe watcher window far longer than the time the figure
// stands there:
//   watcher (36002, 12.5 a second, one pass; its cycle runs presentations
//   0, 6, 3, 9):
//     presentations 0-2  "a03s06n01p02s13"  57 frames (36094 watches 3 and 6 throughout, 9 below frame 6)
//     presentations 3-5  "a03s06n01p02s14"  57 frames (36097 watches 9 throughout, 6 to frame 10)
//     presentations 6-8  "a03s06n01p02s15" 150 frames (36100 watches 3 and 6 below frame 33)
//     presentations 9-11 "a03s06n01p02s16"  57 frames (36103 watches 9 from frame 32)
//   safe windows, in watcher frames of 80 ms: foothold 3 from 36100's frame
//   33 to the end of 36103, 232 frames (18.6 s); foothold 6 from 36100's
//   frame 33 to its end, 118 frames (9.4 s), or from 36097's frame 11 to
//   the end of 36103, 104 frames (8.3 s); foothold 9 from 36094's frame 6 to
//   the end of 36100, 202 frames (16.2 s);
//   figure, at 15 a second: a step of one (36004, 36006) 15 frames (1.0 s),
//   a climb of three and each end action (36007) 24 frames (1.6 s); so the
//   longest stay on foothold 9, the step 8 to 9 and the end action 36007 p3,
//   is 2.6 s and a click.
// One pass (mode 6) for every animation whose last frame a script waits
// for: it shows each frame once, so the last one is always reported; the
// standing poses play ping-pong.
struct aA03SteppingAnimation {
    std::int32_t object;
    std::int32_t first, last;  // presentations
    const char* name;
    std::int32_t frames;
    float fps;
    std::uint32_t mode;
    std::int32_t order;
};

inline constexpr aA03SteppingAnimation kA03SteppingAnimations[] = {
    // climbs up (p0-2), the first end action (p3)
    {36007, 0, 3, "a03s06n01p02s11", 24, 15.0F, 6, 300},
    // climbs down (p4-6), p7, the second end action (p8)
    {36007, 4, 8, "a03s06n01p02s12", 24, 15.0F, 6, 300},
    // standing poses between the footholds 0, 3, 6 and 9
    {36005, 0, 4, "a03s06n01p02s01", 15, 12.5F, 16, 300},
    {36005, 5, 9, "a03s06n01p02s06", 15, 12.5F, 16, 300},
    {36005, 10, 14, "a03s06n01p02s08", 15, 12.5F, 16, 300},
    // forward steps; poses on 0, 3, 6 and 9 (p0, p4, p8, p12)
    {36004, 0, 0, "a03s06n01p02s01", 15, 15.0F, 16, 400},
    {36004, 1, 3, "a03s06n01p02s01", 15, 15.0F, 6, 400},
    {36004, 4, 4, "a03s06n01p02s02", 15, 15.0F, 16, 450},
    {36004, 5, 7, "a03s06n01p02s02", 15, 15.0F, 6, 450},
    {36004, 8, 8, "a03s06n01p02s04", 15, 15.0F, 16, 300},
    {36004, 9, 11, "a03s06n01p02s04", 15, 15.0F, 6, 300},
    {36004, 12, 12, "a03s06n01p02s05", 15, 15.0F, 16, 300},
    // backward steps
    {36006, 0, 2, "a03s06n01p02s07", 15, 15.0F, 6, 500},
    {36006, 3, 5, "a03s06n01p02s09", 15, 15.0F, 6, 500},
    {36006, 6, 8, "a03s06n01p02s10", 15, 15.0F, 6, 500},
    // the watcher
    {36002, 0, 2, "a03s06n01p02s13", 57, 12.5F, 6, 1300},
    {36002, 3, 5, "a03s06n01p02s14", 57, 12.5F, 6, 1400},
    {36002, 6, 8, "a03s06n01p02s15", 150, 12.5F, 6, 1450},
    {36002, 9, 11, "a03s06n01p02s16", 57, 12.5F, 6, 1501},
};

// The stepping animation of presentation `presentation` of `object`; null
// when the table holds none.
constexpr const aA03SteppingAnimation* A03SteppingAnimation(std::int32_t object, std::int32_t presentation) {
    for (const aA03SteppingAnimation& a : kA03SteppingAnimations)
        if (a.object == object && presentation >= a.first && presentation <= a.last) return &a;
    return nullptr;
}
