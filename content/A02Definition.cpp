// The world definition of act 2: seven close-ups in two scenes, the figures
// of one conversation, the crowd, the dialogues and the music; one
// registration call a row, in the game's order.
#include "content/PlaceholderNames.h"
#include "content/aDefinitionTables.h"

namespace {

// Lists act 2's world as constant rows that build on one another: a row that refers to a close-up,
// object or sound comes after the row that adds it, so keep that order when moving rows. Ids
// repeat across kinds: 22001 is both a close-up and a dialogue, 20000 both an object and the crowd
// sound. For an object, .index counts its ObjAddPre rows from 0, and .anim counts the animations
// within that presentation: object 20000's presentation 2 gets three, so .anim = 2 gives id 22021
// to the one on 22004. Crowd and music go to every close-up except 22000.
constexpr aDefinitionRow kRows[] = {
    {.op = Op::SetSpaceSoft, .id = 2},
    // Close-ups; 22002 and 22004 share one background.
    {.op = Op::AddPuz, .id = 22000},
    {.op = Op::PuzAddBgrImg, .id = 22000, .name = "a02s02pd01.bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 22001},
    {.op = Op::PuzAddBgrImg, .id = 22001, .name = "a02s02pd02.bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 22002},
    {.op = Op::PuzAddBgrImg, .id = 22002, .name = "a02s02pd03.bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 22003},
    {.op = Op::PuzAddBgrImg, .id = 22003, .name = "a02s02pd" KESTRIN_PARTNER_CODE ".bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 22004},
    {.op = Op::PuzAddBgrImg, .id = 22004, .name = "a02s02pd03.bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 21000},
    {.op = Op::PuzAddBgrImg, .id = 21000, .name = "a02s01pd18.bmp", .x = 0, .y = 16, .active = 1},
    {.op = Op::AddPuz, .id = 21002},
    {.op = Op::PuzAddBgrImg, .id = 21002, .name = "a02s01pd03.bmp", .x = 0, .y = 16, .active = 1},
    // Objects with their hot spot and presentations; an animation id follows the
    // animation it names.
    {.op = Op::AddObj, .id = 20000, .name = "", .icon = "", .flags = 1},
    {.op = Op::ObjAddPre, .id = 20000},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22001, .index = 0, .name = "a02s02pd02s01", .x = 252, .y = 251, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20000, .index = 0, .value = 22019, .anim = 0},
    {.op = Op::ObjAddPre, .id = 20000},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22001, .index = 1, .name = "a02s02pd02s02", .x = 208, .y = 290, .load = 1, .order = 1000, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20000, .index = 1, .value = 22020, .anim = 0},
    {.op = Op::ObjAddPre, .id = 20000},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22001, .index = 2, .name = "a02s02pd02s03", .x = 481, .y = 275, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22002, .index = 2, .name = "a02s02pd03s02", .x = 330, .y = 226, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22004, .index = 2, .name = "a02s02pd03s02", .x = 330, .y = 226, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20000, .index = 2, .value = 22021, .anim = 2},
    {.op = Op::ObjAddPre, .id = 20000},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22002, .index = 3, .name = "a02s02pd03s01", .x = 246, .y = 215, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreAddAniToPuz, .id = 20000, .to = 22004, .index = 3, .name = "a02s02pd03s01", .x = 246, .y = 215, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20000, .index = 3, .value = 22022, .anim = 1},
    {.op = Op::AddObj, .id = 20001, .name = "", .icon = "", .flags = 1},
    // The bottom edge lies far below the screen: the strip reaches the screen's
    // bottom edge.
    {.op = Op::ObjAddPuzAcc, .id = 20001, .to = 22004, .x = 249, .y = 219, .x2 = 329, .y2 = 3926, .active = 1, .cursor = 61, .area = 0},
    {.op = Op::ObjAddPre, .id = 20001},
    {.op = Op::ObjPreAddAniToPuz, .id = 20001, .to = 21002, .index = 0, .name = "a02s01pd03s01", .x = 416, .y = 321, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 15.0F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20001, .index = 0, .value = 21001, .anim = 0},
    {.op = Op::AddObj, .id = 20003, .name = "", .icon = "", .flags = 1},
    {.op = Op::ObjAddPre, .id = 20003},
    {.op = Op::ObjPreAddAniToPuz, .id = 20003, .to = 21002, .index = 0, .name = "a02s01pd03s02", .x = 493, .y = 317, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 12.5F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20003, .index = 0, .value = 21000, .anim = 0},
    {.op = Op::ObjAddPre, .id = 20003},
    {.op = Op::ObjPreAddAniToPuz, .id = 20003, .to = 22003, .index = 1, .name = "a02s02pd" KESTRIN_PARTNER_CODE "s03", .x = 471, .y = 102, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 12.5F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20003, .index = 1, .value = 21004, .anim = 0},
    {.op = Op::AddObj, .id = 20004, .name = "", .icon = "", .flags = 1},
    {.op = Op::ObjAddPre, .id = 20004},
    {.op = Op::ObjPreAddImgToPuz, .id = 20004, .to = 21000, .index = 0, .name = "a02s01pd18s01l01.bmp", .x = 160, .y = 149, .active = 1, .load = 1, .order = 100},
    {.op = Op::AddObj, .id = 20002, .name = "", .icon = "", .flags = 1},
    // Presentation 0 stays empty.
    {.op = Op::ObjAddPre, .id = 20002},
    {.op = Op::ObjAddPre, .id = 20002},
    {.op = Op::ObjPreAddAniToPuz, .id = 20002, .to = 21000, .index = 1, .name = "a02s01pd18s01", .x = 420, .y = 291, .load = 1, .order = 1600, .format = 0, .frames = 5, .fps = 12.5F, .mode = 16},
    {.op = Op::ObjAddPre, .id = 20002},
    {.op = Op::ObjPreAddAniToPuz, .id = 20002, .to = 21000, .index = 2, .name = "a02s01pd18s02", .x = 136, .y = 171, .load = 1, .order = 1600, .format = 0, .frames = 5, .fps = 12.5F, .mode = 16},
    {.op = Op::AddObj, .id = 20005, .name = "", .icon = "", .flags = 1},
    {.op = Op::ObjAddPre, .id = 20005},
    {.op = Op::ObjPreAddAniToPuz, .id = 20005, .to = 22003, .index = 0, .name = "a02s02pd" KESTRIN_PARTNER_CODE "s02", .x = 251, .y = 135, .load = 1, .order = 1100, .format = 0, .frames = 15, .fps = 12.5F, .mode = 16},
    {.op = Op::ObjPreSetAniIdeOnPuz, .id = 20005, .index = 0, .value = 21003, .anim = 0},
    // The crowd, with its volume and ambient list.
    {.op = Op::SouAdd, .id = 20000, .name = "a02_crowd.wav", .mode = 2, .kind = 2, .from = Setting::AmbEfe, .chunk = Setting::AmbEfe},
    {.op = Op::SouSetVol, .id = 20000, .value = 100},
    {.op = Op::PuzAddAmbSou, .id = 22001, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22002, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22003, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22004, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 21000, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 21002, .to = 20000, .value = 90, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    // Dialogues, the table read column by column.
    {.op = Op::SouAdd, .id = 21000, .name = KESTRIN_SPEAKER_PARTNER "_Dia048.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21001, .name = KESTRIN_SPEAKER_PLAYER "_Dia049.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21002, .name = KESTRIN_SPEAKER_PARTNER "_Dia050.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21003, .name = KESTRIN_SPEAKER_PLAYER "_Dia051.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21004, .name = KESTRIN_SPEAKER_PARTNER "_Dia052.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21005, .name = KESTRIN_SPEAKER_PLAYER "_Dia053.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 21006, .name = KESTRIN_SPEAKER_PARTNER "_Dia054.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 22000, .name = KESTRIN_SPEAKER_PLAYER "_dia055.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 22001, .name = KESTRIN_SPEAKER_PARTNER "_dia056.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 22002, .name = KESTRIN_SPEAKER_PLAYER "_dia057.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 22003, .name = KESTRIN_SPEAKER_PARTNER "_dia058.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    {.op = Op::SouAdd, .id = 22004, .name = KESTRIN_SPEAKER_PARTNER "_dia058a.wav", .mode = 2, .kind = 5, .from = Setting::Dia, .chunk = Setting::Dia},
    // The music: background-music source, ambient-effect chunk, no volume call.
    {.op = Op::SouAdd, .id = 21111, .name = "track07.wav", .mode = 2, .kind = 2, .from = Setting::BgrMus, .chunk = Setting::AmbEfe},
    {.op = Op::PuzAddAmbSou, .id = 22001, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22002, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22003, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 22004, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 21000, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
    {.op = Op::PuzAddAmbSou, .id = 21002, .to = 21111, .value = 80, .pan = 0, .cont = 1, .leave = 1, .fade = 10},
};

}  // namespace

// The table is made from the whole array, so a row added to kRows is included with no count to
// update here. The array has static storage duration, so its rows outlive the call and a table
// that only refers to them stays valid. The rows are compile-time constants, so nothing has to be
// joined on the first call, unlike act 3, whose three stretches are gathered into a static vector.
aDefinitionTable A02DefinitionTable() { return kRows; }
