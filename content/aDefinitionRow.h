// One row of a world definition table: one registration call of the
// application, with its literal arguments, written one row a line as
// designated initializers in game order, for example
//   {.op = Op::AddPuz, .id = 10000},
//   {.op = Op::PuzAddBgrImg, .id = 10000, .name = "a01s01n06pd02.bmp", .x = 0, .y = 16, .active = 1},
// Designators go in the order the fields are declared below (C++20 wants
// it), whatever the order of the call's arguments.
// aApplication::RunDefinition calls the operation of each row in turn and
// checks nothing itself: a failing call writes its own line and the table
// goes on.
//
// Which fields each operation reads (any other field is ignored):
//
//   SetSpaceSoft          id
//   AddPuz                id
//   PuzAddBgrImg          id, name, x, y, active
//   AddRot                id, name, state, levels
//   SetComBufLen          id, value (bytes)
//   RotAddMovToRot, RotAddMovToPuz, PuzAddMovToRot, PuzAddMovToPuz
//                         id (from), to, name (transition cinema), x, y, x2, y2, active, cursor, area
//   RotSetMovToRot        id, index, yaw, pitch, fov, value, turn, yaw2, pitch2, fov2
//   RotSetMovToPuz        id, index, yaw, pitch, fov, value, turn
//   PuzSetMovToRot        id, index, yaw, pitch, fov (the arrival view)
//   AddObj                id, name, icon, flags
//   ObjAddPuzAcc, ObjAddRotAcc
//                         id, to (close-up or node), x, y, x2, y2, active, cursor, area
//   ObjSetPuzAccKey       id, index (hot spot), key
//   ObjSetPasDraCur, ObjSetActDraCur
//                         id, v[0..6] (the seven values of the drag-cursor description)
//   ObjAddPre             id
//   ObjPreAddImgToPuz     id, index (presentation), to, name, x, y, active, load, order
//   ObjPreAddAniToPuz     id, index, to, name (base name), format, x, y, load, order, frames, fps, mode
//   ObjPreSetAniIdeOnPuz, ObjPreSetAniIdeOnRot
//                         id, index, anim (animation index), value (animation id)
//   ObjPreAddImgToRot     id, index, to (node), level
//   ObjPreAddAniToRot     id, index, to (node), level (first), frames, fps, mode
//   ObjPreAddTxtToPuz     id, index, to, name (text), x, y, font, rgb, bg ({-1, -1, -1}: none)
//   ObjPreSho             id, index: shows one presentation; registers nothing
//   ObjPreShoAll          id: ObjPreSho(INT id), shows every presentation; registers nothing
//   SouAdd                id, kind, name, from, mode, chunk (see Setting)
//   SouSetVol             id, value (volume)
//   PuzAddAmbSou, RotAddAmbSou
//                         id (place), to (sound), value (volume), pan, cont, leave, fade
//   VarDefByte, VarDefWord, VarDefDwrd
//                         id, value
//   VarDefFloa            id, fvalue
//   VisAddLisToPuz        id (visual), to (close-up), list, source
//   VisLisSetOff          id, to
//   VisAddBoxToPuz        id, to, name (initial text), source
//   VisAddEncToPuz        id, to, name (data file), source
//   VisEncSetParameters   id, to, v[0..6] (a, b, c, d, e, f, flag)
//
// Generator rows, expanded by the runner where a definition loops:
//
//   GenPreImgToPuz        for k = 0 .. count - 1: ObjAddPre(id), then
//                         ObjPreAddImgToPuz(id, index + k, to, name formatted with the
//                         number first + k * step, x, y, active, load, order).
//                         name is a printf format with one integer conversion
//                         ("sandclock.%04d.tga"); step -1 counts down (act 3's dials).
//   GenVarDefByte, GenVarDefWord, GenVarDefDwrd
//                         for k = 0 .. count - 1: VarDef...(id + k, value)
//
// Steps that register nothing:
//
//   ObjPreSho, ObjPreShoAll   as above
//   CopyImgCooToWords     act 4's coordinate copy: when word variable to + 2 * first
//                         is 0, for i = first .. first + count - 1 word to + 2i takes
//                         the x and word to + 2i + 1 the y of image 0 of presentation i
//                         of object id on its close-up (x first, then y).
//
// Run-dependent values are computed when the row runs:
//   - source: the read source handed to a visual (Source::ArtSy: 'f' when
//     ART_SY is set, else 'e');
//   - from and chunk of a sound: the fl.ini setting of a sound class
//     (LOADFROM_* and SOUNDCHUNCK_*), or the literal in loadFrom / chunkSize;
//   - bits: a row with 16 or 32 runs only on a display of that depth
//     (Shell.displayBits), so a value that differs between the two programs
//     is written as two rows; 0 runs on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum class Op : std::uint8_t {
    None,  // an empty row: nothing is called
    SetSpaceSoft,
    // close-ups and nodes
    AddPuz,
    PuzAddBgrImg,
    AddRot,
    SetComBufLen,
    // exits
    RotAddMovToRot,
    RotSetMovToRot,
    RotAddMovToPuz,
    RotSetMovToPuz,
    PuzAddMovToRot,
    PuzSetMovToRot,
    PuzAddMovToPuz,
    // objects and hot spots
    AddObj,
    ObjAddPuzAcc,
    ObjAddRotAcc,
    ObjSetPuzAccKey,
    ObjSetPasDraCur,
    ObjSetActDraCur,
    // presentations
    ObjAddPre,
    ObjPreAddImgToPuz,
    ObjPreAddAniToPuz,
    ObjPreSetAniIdeOnPuz,
    ObjPreAddImgToRot,
    ObjPreAddAniToRot,
    ObjPreSetAniIdeOnRot,
    ObjPreAddTxtToPuz,
    ObjPreSho,
    ObjPreShoAll,
    // sounds and ambient attachments
    SouAdd,
    SouSetVol,
    PuzAddAmbSou,
    RotAddAmbSou,
    // variables
    VarDefByte,
    VarDefWord,
    VarDefDwrd,
    VarDefFloa,
    // visual objects of the system space
    VisAddLisToPuz,
    VisLisSetOff,
    VisAddBoxToPuz,
    VisAddEncToPuz,
    VisEncSetParameters,
    // generators
    GenPreImgToPuz,
    GenVarDefByte,
    GenVarDefWord,
    GenVarDefDwrd,
    // act 4's coordinate copy
    CopyImgCooToWords,
};

// Where a sound row takes its load-from value and its stream chunk from.
enum class Setting : std::uint8_t {
    Given,   // the row's loadFrom or chunkSize
    Dia,     // LOADFROM_DIA, SOUNDCHUNCK_DIA
    AmbEfe,  // LOADFROM_AMBEFE, SOUNDCHUNCK_AMBEFE
    AmbMus,  // LOADFROM_AMBMUS, SOUNDCHUNCK_AMBMUS
    BgrMus,  // LOADFROM_BGRMUS, SOUNDCHUNCK_BGRMUS
    Efe,     // LOADFROM_EFE, SOUNDCHUNCK_EFE
};

// The read source handed to a visual object.
enum class Source : std::uint8_t {
    ArtSy,   // 'f' when ART_SY is set, else 'e'
    Loose,   // 'e'
    Art,     // 'f'
};

// The arguments of a visual list (the save and load lists), after its
// visual and close-up ids, in the order of the call.
struct aDefinitionListArgs {
    std::int32_t flags = 0;          // handed to the list's directory reader
    const char* names[13] = {};      // two folders, then the pictures of the list's parts; null or "" for none
    std::int32_t value1 = 0;
    std::int32_t pairs[4] = {};      // two pairs of values
    std::int32_t area[6] = {};       // the list area's six values
    std::int32_t up[6] = {};         // up button: position, then rectangle x, y, width, height
    std::int32_t down[6] = {};       // down button, the same
    std::int32_t four[4] = {};
    std::int32_t two[2] = {};
    std::int32_t value2 = 0;
    std::int32_t text[3] = {};       // text colour
    std::int32_t text2[3] = {};      // second text colour
    std::int32_t bg[3] = {-1, -1, -1};  // background colour; -1s: none
    std::int32_t font = 0;
};

struct aDefinitionRow {
    Op op = Op::None;
    std::int32_t id = 0;
    std::int32_t to = 0;
    std::int32_t index = 0;
    const char* name = "";
    const char* icon = "";
    std::int32_t x = 0, y = 0, x2 = 0, y2 = 0;
    std::uint8_t active = 1;
    std::int32_t cursor = 0;
    std::int32_t area = 0;
    std::int32_t state = 0;
    std::int32_t levels = 0;
    std::int32_t level = 0;
    std::int32_t value = 0;
    float fvalue = 0.0F;
    // exits' views
    float yaw = 0.0F, pitch = 0.0F, fov = 0.0F;
    std::uint8_t turn = 0;
    float yaw2 = 0.0F, pitch2 = 0.0F, fov2 = 0.0F;
    std::uint8_t flags = 0;
    std::int32_t key = 0;
    // presentations
    std::uint8_t load = 1;
    std::int32_t order = 0;
    std::int32_t format = 0;
    std::int32_t frames = 0;
    float fps = 0.0F;
    std::uint32_t mode = 0;
    std::int32_t anim = 0;
    std::uint32_t font = 0;
    std::int32_t rgb[3] = {};
    std::int32_t bg[3] = {-1, -1, -1};
    // sounds and ambient attachments
    std::uint32_t kind = 0;
    Setting from = Setting::Given;
    std::int32_t loadFrom = 0;
    Setting chunk = Setting::Given;
    std::int32_t chunkSize = 0;
    std::int32_t pan = 0;
    std::uint32_t cont = 1, leave = 1;
    std::int32_t fade = 0;
    // visual objects
    const aDefinitionListArgs* list = nullptr;
    Source source = Source::ArtSy;
    std::int32_t v[7] = {};
    // generators
    std::int32_t count = 0;
    std::int32_t first = 1;
    std::int32_t step = 1;
    // 0 on both programs, else only on a display of this many bits
    std::int32_t bits = 0;
};

// A definition's table; an act without one yet has an empty table.
using aDefinitionTable = std::span<const aDefinitionRow>;
