// What the sample-data generator writes for each space beyond what its
// definition registers: the cinemas played while the space is current, the
// keyword sets its conversations offer and the full-screen pictures its
// dissolves read. One entry a space; a later act adds its own.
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
    // Pictures of the space's IMAGE folder that a dissolve reads and no
    // registration names: loose 24-bit files when ART_SY is 0, 32-bit
    // records of the space's archive when it is set, as the dissolve takes
    // them. A name that is also a close-up's background shares its record.
    std::span<const char* const> dissolvePictures = {};
};

namespace sample_spaces {

// Act 1's conversation offers the sand and the board; a set number never
// equals a keyword id, since the box reads follow-ups keyed by keyword id.
inline constexpr std::int32_t kAct1Keywords[] = {11018, 11022};
inline constexpr std::int32_t kAct2Keywords[] = {22000, 22002};
inline constexpr SampleKeywordSet kAct1Sets[] = {{1018, kAct1Keywords}};
inline constexpr SampleKeywordSet kAct2Sets[] = {{2000, kAct2Keywords}};
// Act 5's box on its first node offers the way back to act 3.
inline constexpr std::int32_t kAct5Keywords[] = {99999};
inline constexpr SampleKeywordSet kAct5Sets[] = {{5000, kAct5Keywords}};
// Act 10's partner offers every keyword that starts a part of the
// conversation, the farewell last.
inline constexpr std::int32_t kAct10Keywords[] = {103003, 103009, 103020, 103022, 103024, 103026, 103029};
inline constexpr SampleKeywordSet kAct10Sets[] = {{3000, kAct10Keywords}};
// Act 9: each partner's set offers its right question (9000: 93021, 9100:
// 93016, 9200: 93009) after two of the wrong ones; both figures of the
// final conversation offer its four closing keywords, the winning one last.
inline constexpr std::int32_t kAct9Set9000[] = {93004, 93019, 93021};
inline constexpr std::int32_t kAct9Set9100[] = {93012, 93022, 93016};
inline constexpr std::int32_t kAct9Set9200[] = {93017, 93026, 93009};
inline constexpr std::int32_t kAct9Closing[] = {93042, 93045, 93047, 93049};
inline constexpr SampleKeywordSet kAct9Sets[] = {
    {9000, kAct9Set9000}, {9100, kAct9Set9100}, {9200, kAct9Set9200}, {9300, kAct9Closing}, {9400, kAct9Closing},
};

// Act 3's keyword sets, grouped by scene: each keyword is offered in every
// set opened in the scene where the close-up of its answer lies. The sets
// open in scene 1 (3100 on 31707 and 31718), scene 2 (3200 and 3201 on
// 32309, 3298 and 3299 on 32109), scene 3 (3302 on 33211), scene 5 (3500 on
// 35120, 3502 on 35119), scene 6 (3600 on 36103) and scene 8 (3800 to 3803).
// 100002 is offered in 3299, the set opened before it was asked. Scene 1's
// set also offers the date chain's keywords, whose answers lie on 33014,
// the picture of 31718 where that set opens too: they are the only way out
// of scene 1's close-ups.
inline constexpr std::int32_t kAct3Scene1[] = {30210, 30211, 30213, 30214, 30215, 30216,
                                               30221, 30223, 30225, 30227};
inline constexpr std::int32_t kAct3Scene2[] = {32000, 32002, 32004, 32006, 32008, 32010, 32012,
                                               32302, 32304, 32306, 32310, 32312, 32316};
inline constexpr std::int32_t kAct3Scene2Asked[] = {32000, 32002, 32004, 32006, 32008, 32010, 32012,
                                                    32302, 32304, 32306, 32310, 32312, 32316, 100002};
inline constexpr std::int32_t kAct3Scene3[] = {30221, 30223, 30225, 30227, 33212, 33214, 33218};
inline constexpr std::int32_t kAct3Scene5[] = {32509, 32511, 32513, 32517, 32523, 32525, 35001,
                                               35003, 35005, 35007, 35009, 35011, 35013};
inline constexpr std::int32_t kAct3Scene6[] = {36000, 36002, 36004, 36006};
inline constexpr std::int32_t kAct3Scene8[] = {32805, 32807, 32809, 32811, 32813, 32819, 32821, 32823,
                                               38001, 38003, 38005, 38007, 38009, 38011, 38013, 38015,
                                               38019, 38332, 38336, 38338, 38340, 38342};
inline constexpr SampleKeywordSet kAct3Sets[] = {
    {3100, kAct3Scene1}, {3200, kAct3Scene2}, {3201, kAct3Scene2}, {3298, kAct3Scene2},
    {3299, kAct3Scene2Asked}, {3302, kAct3Scene3}, {3500, kAct3Scene5}, {3502, kAct3Scene5},
    {3600, kAct3Scene6}, {3800, kAct3Scene8}, {3801, kAct3Scene8}, {3802, kAct3Scene8},
    {3803, kAct3Scene8},
};

// Every cinema the act's start points and scripts play, as they name it.
inline constexpr const char* kAct1Cinemas[] = {
    "A01S01_AN001",  "A01S01_AN002",  "A01S01_AN003",  "A01S01_AN004",  "A01S01_AN006",
    "A01S01_AN006b", "A01S01_AN007A", "A01S01_AN007B", "A01S01_AN007C", "A01S01_AN009",
    "A01S01_AN010",  "A01S01_AN011",  "A01S01_AN011b", "A01S01_AN013",  "A01S01_AN014",
};
inline constexpr const char* kAct2Cinemas[] = {"a02s02_an016", "A02S02_AN017", "A02S02_AN018", "A02S02_AN018B"};
// Act 4's start points: the first entry, the return after the coin game, and
// the return with the handle; then its clicks' and conversations', the
// stick's among them (an act 7 name played while space 4 is current).
inline constexpr const char* kAct4Cinemas[] = {
    "A04S01_AN040", "a04s01_an041a", "A04S01_AN076", "a04s01_an041",   "A04S01_AN067",
    "A04S01_AN077", "A04S01_AN079",  "A04S01_AN080", "A04S01_AN081",   "A04S01_ANHS",
    "A07S02S03_AN062",
};
// Act 4's sets by the hot spot that opens them: the figures of close-up
// 41210 (4120, 4121), the merchant (4150, 4151), the partner on 41610
// (4160, its keyword leading into the coin game), the finale's partner
// (4169 before its two topics, 4170 for the last), the partner on 44105
// (4410, with the two chains only a keyword starts, 44127 and 44130; 4530,
// 4531 once the cross is given, with 45318 and the two that change the
// set or go to the last conversation).
inline constexpr std::int32_t kAct4Set4120[] = {41283, 41285, 41287, 41292};
inline constexpr std::int32_t kAct4Set4150[] = {41508, 41512, 41514};
inline constexpr std::int32_t kAct4Set4160[] = {41604};
inline constexpr std::int32_t kAct4Set4169[] = {49007, 49011};
inline constexpr std::int32_t kAct4Set4170[] = {49015};
inline constexpr std::int32_t kAct4Set4410[] = {44105, 44107, 44109, 44113, 44115,
                                                44117, 44119, 44123, 44127, 44130};
inline constexpr std::int32_t kAct4Set4530[] = {45306, 45308, 45310, 45312, 45314, 45318, 400001, 400002};
inline constexpr std::int32_t kAct4Set4531[] = {45306, 45308, 45310, 45312, 45314, 45318, 400001};
inline constexpr SampleKeywordSet kAct4Sets[] = {
    {4120, kAct4Set4120}, {4121, kAct4Set4120}, {4150, kAct4Set4150}, {4151, kAct4Set4150},
    {4160, kAct4Set4160}, {4169, kAct4Set4169}, {4170, kAct4Set4170}, {4410, kAct4Set4410},
    {4530, kAct4Set4530}, {4531, kAct4Set4531},
};
inline constexpr const char* kAct5Cinemas[] = {"A05S01S03_AN093a", "A05S01S03_AN093b"};
// Act 7's all play while space 7 is current.
inline constexpr const char* kAct7Cinemas[] = {
    "A07S02S03_AN063", "A07S02S03_AN064", "A07S02S03_AN065", "A07S02S03_AN066",  "A07S02S03_AN068", "A07S02S03_AN069",
    "A07S02S03_AN070", "A07S02S03_AN070a", "A07S02S03_AN071", "A07S02S03_AN072", "A07S02S03_AN073",
};
// Act 9's all play while space 9 is current, the last one just before the
// game goes on in episode 3.
inline constexpr const char* kAct9Cinemas[] = {
    "A09S02_AN095A", "A09S02_AN095B", "A09S02_AN095C", "A09S02_AN095D", "A09S02_AN096",
    "A09S02_AN096a", "A09S02_AN096c", "A09S05_AN104",  "A09S05_AN105",  "a09s05_an106",
};

// Act 8's clicks, conversations and start point (4, 6): all play while
// space 8 is current.
inline constexpr const char* kAct8Cinemas[] = {"A08S01_AN045",  "A08S01_AN045a", "A08S01_AN048", "A08S01_AN049",
                                               "A08S01_AN050",  "A08S01_AN056",  "A08S01_ANMT"};
// Act 8's sets: the partner's before scene 2 (8000, 84034 opening it),
// after it (6150, 84075 leading to the tour map's next destinations),
// scene 2's (6160) and the closing chain's two topics (8170), then its
// farewell alone (8171). 84061 is in none: the Prayer Mat's click plays it.
inline constexpr std::int32_t kAct8Set8000[] = {84028, 84030, 84034};
inline constexpr std::int32_t kAct8Set6150[] = {84065, 84067, 84069, 84071, 84073, 84075};
inline constexpr std::int32_t kAct8Set6160[] = {84045, 84047, 84049, 84051, 84053};
inline constexpr std::int32_t kAct8Set8170[] = {89007, 89011};
inline constexpr std::int32_t kAct8Set8171[] = {89015};
inline constexpr SampleKeywordSet kAct8Sets[] = {
    {8000, kAct8Set8000}, {6150, kAct8Set6150}, {6160, kAct8Set6160}, {8170, kAct8Set8170}, {8171, kAct8Set8171},
};

// Act 6's start point (4, 5), the wind trap set, scene 2's partner's end and
// the finale's opening: all play while space 6 is current.
inline constexpr const char* kAct6Cinemas[] = {"A06S01_AN042", "A06S01_AN043", "A06S02_AN044", "A06S01_ANSR"};
// Act 6's sets by partner, each holding what the act's course needs when
// it opens: the first partner's one keyword before the wind trap (6100) and
// those after it (6101, 62045 opening scene 2); the second partner's, 62028
// making the arches takeable (6110); scene 2's partner by its state (6105,
// 6107, 6108); the partner who took Talith (6140); the finale's two topics
// (6170), then its farewell alone (6171).
inline constexpr std::int32_t kAct6Set6100[] = {62010};
inline constexpr std::int32_t kAct6Set6101[] = {62035, 62037, 62041, 62043, 62045};
inline constexpr std::int32_t kAct6Set6110[] = {62017, 62019, 62023, 62025, 62026, 62028};
inline constexpr std::int32_t kAct6Set6105[] = {62050};
inline constexpr std::int32_t kAct6Set6107[] = {62048, 62052, 62054};
inline constexpr std::int32_t kAct6Set6108[] = {62056, 62059};
inline constexpr std::int32_t kAct6Set6140[] = {62063, 62067, 62071, 62075, 62079, 62081,
                                                62086, 62090, 62092, 62094, 62096};
inline constexpr std::int32_t kAct6Set6170[] = {69007, 69011};
inline constexpr std::int32_t kAct6Set6171[] = {69015};
inline constexpr SampleKeywordSet kAct6Sets[] = {
    {6100, kAct6Set6100}, {6101, kAct6Set6101}, {6110, kAct6Set6110}, {6105, kAct6Set6105}, {6107, kAct6Set6107},
    {6108, kAct6Set6108}, {6140, kAct6Set6140}, {6170, kAct6Set6170}, {6171, kAct6Set6171},
};

// Act 3's clicks and conversations.
inline constexpr const char* kAct3Cinemas[] = {
    "a03s07_an086b",   "a03s07_an086",    "a03s07_an086c",   "A03S07_AN088",    "A03S07_AN087A",
    "A03S07_AN089",    "A03S02_AN031A",   "A03S02_AN031c",   "A03S02_AN031b",   "A03S04S05_AN059",
    "A03S04S05_AN060", "A03S04S05_AN061", "A03S04S05_AN058", "A03S06_AN090",    "a03s03_an091",
    "A03S08_AN027",    "A03S03_AN057",    "A03S02_AN022",    "A03S02_AN023a",   "A03S02_AN031",
    "A03S02_AN107",    "A03S03_AN038",    "A03S03_AN082",    "A03S03_AN083",    "A03S04S05_AN025",
    "A03S04S05_AN026", "A03S04S05_AN032", "A03S04S05_AN035", "A03S08_AN028",    "A03S08_AN092",
    // Played by episode 3's start points in act 3.
    "A03S03_AN023b",   "A03S04S05_AN033", "A03S03_AN037",    "A03S01_AN039",    "A03S08_AN094",
    // Played by start points (3, 3) and (4, 2) and the fix-up TWO (305).
    "A03S04S05_AN024",
    // the puzzles: the counter's questions, the crossing's end, the watcher's catches
    "A03S08_AN029",    "A03S08_AN030",    "a03s07_an085",    "A03S07_AN090A",   "A03S07_AN090B",
    "A03S07_AN090C",   "A03S07_AN090D",
};
// Start points (3, 13) and (3, 15) dissolve from black to a close-up's
// picture.
inline constexpr const char* kAct3Dissolves[] = {"black.bmp", "a03s06n01pd01.bmp", "a03s03n02pd06.bmp"};

// Pictures whose size no hot spot of their own gives, drawn at the size the
// screen needs: the overlay's boxes hold their buttons and message lines
// (each box is drawn at (160, 165), its buttons end at (462, 311)), the
// in-game counter's panel its wheels and buttons, and act 3's marks on the
// alternative map 39998 cover the map's hover rectangles that light them
// (140 x 100, as the places of the map 39999).
struct SamplePictureSize {
    const char* name;  // the file name, any case
    std::int32_t width, height;
};
inline constexpr SamplePictureSize kPictureSizes[] = {
    {"Exit.bmp", 320, 160},      {"Warning.bmp", 320, 160},   {"Question.bmp", 320, 160},
    {"play.bmp", 320, 160},      {"counterBackground.tga", 260, 80},
    {"libraryn.bmp", 140, 100},  {"counciln.bmp", 140, 100},  {"corridorn.bmp", 140, 100},
};

inline constexpr SampleSpace kSpaces[] = {
    {100, {}, {}},
    {1, kAct1Cinemas, kAct1Sets},
    {2, kAct2Cinemas, kAct2Sets},
    {3, kAct3Cinemas, kAct3Sets, kAct3Dissolves},
    {4, kAct4Cinemas, kAct4Sets},
    {5, kAct5Cinemas, kAct5Sets},
    {6, kAct6Cinemas, kAct6Sets},
    {7, kAct7Cinemas, {}},
    {8, kAct8Cinemas, kAct8Sets},
    {9, kAct9Cinemas, kAct9Sets},
    {10, {}, kAct10Sets},
};

}  // namespace sample_spaces
