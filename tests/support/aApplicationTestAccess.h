// Lets tests read and fill single members of the application without
// running Init. One struct for every area: add accessors in your area's
// block.
#pragma once

#include "world/app/aApplication.h"

// The member accessors return auto&, so a test that assigns through one changes the application's
// own member, and the type follows the member's declaration with no edit here. For an array the
// reference keeps the bound; for a pointer it is the pointer itself, which can be replaced. Such a
// reference is valid only as long as the application passed in. A write updates nothing else, so
// members that depend on each other have to be set together by the test.
struct aApplicationTestAccess {
    // ---- app area ----
    static auto& vbf(aApplication& a) { return a.vbf; }
    // Accessor names drop the AGV_ and ASV_ prefixes and the trailing underscore, so two members
    // that differ only in those need distinct names here.
    static auto& Art(aApplication& a) { return a.AGV_art; }
    static auto& FonHan(aApplication& a) { return a.AGV_fonHan; }
    static auto& DiaHan(aApplication& a) { return a.AGV_diaHan; }
    static auto& LanHan(aApplication& a) { return a.AGV_lanHan; }
    static auto& CDPath(aApplication& a) { return a.cdPath_; }
    static auto& InstallPath(aApplication& a) { return a.installPath_; }
    static auto& DiscIsWorkingDir(aApplication& a) { return a.discIsWorkingDir_; }
    // The accessors say SoundChunk where the members say SOUNDCHUNCK, so a search for one spelling
    // misses the other. Each has a LoadFrom accessor beside it for a separate member; setting one
    // leaves the other as it was.
    static auto& SoundChunkBgrMus(aApplication& a) { return a.SOUNDCHUNCK_BGRMUS; }
    static auto& LoadFromBgrMus(aApplication& a) { return a.LOADFROM_BGRMUS; }
    static auto& SoundChunkAmbMus(aApplication& a) { return a.SOUNDCHUNCK_AMBMUS; }
    static auto& LoadFromAmbMus(aApplication& a) { return a.LOADFROM_AMBMUS; }
    static auto& SoundChunkAmbEfe(aApplication& a) { return a.SOUNDCHUNCK_AMBEFE; }
    static auto& LoadFromAmbEfe(aApplication& a) { return a.LOADFROM_AMBEFE; }
    static auto& SoundChunkEfe(aApplication& a) { return a.SOUNDCHUNCK_EFE; }
    static auto& LoadFromEfe(aApplication& a) { return a.LOADFROM_EFE; }
    static auto& SoundChunkDia(aApplication& a) { return a.SOUNDCHUNCK_DIA; }
    static auto& LoadFromDia(aApplication& a) { return a.LOADFROM_DIA; }
    static auto& ArtBag(aApplication& a) { return a.ART_BAG; }
    static auto& ArtCursor(aApplication& a) { return a.ART_CURSOR; }
    static auto& ArtSy(aApplication& a) { return a.ART_SY; }
    static auto& CheckLoadSave(aApplication& a) { return a.CHECKLOADSAVE; }
    static auto& CheckCD(aApplication& a) { return a.CHECKCD; }
    static auto& PackedPanorama(aApplication& a) { return a.packedPanorama_; }
    static auto& ReadSource(aApplication& a) { return a.readSource_; }
    static auto& Cur(aApplication& a) { return a.ASV_cur; }
    static auto& RegistrationRoot(aApplication& a) { return a.registrationRoot_; }
    static auto& Sou(aApplication& a) { return a.ASV_sou; }
    static auto& Mode(aApplication& a) { return a.mode_; }
    static auto& TimersPaused(aApplication& a) { return a.timersPaused_; }
    static auto& MenuEpizode(aApplication& a) { return a.menuEpizode_; }
    static auto& JumpCode(aApplication& a) { return a.jumpCode_; }
    static auto& InputFlags(aApplication& a) { return a.inputFlags_; }
    static auto& ObjLis(aApplication& a) { return a.ASV_objLis; }
    static auto& PuzLis(aApplication& a) { return a.ASV_puzLis; }
    // Filling or replacing ASV_puzLis through PuzLis leaves this member alone, and the same holds
    // for RotLis and ActRot.
    static auto& ActPuz(aApplication& a) { return a.actPuz_; }
    static auto& RotLis(aApplication& a) { return a.ASV_rotLis; }
    static auto& ActRot(aApplication& a) { return a.actRot_; }
    static auto& Bag(aApplication& a) { return a.AGV_bag; }
    static auto& Timer(aApplication& a) { return a.ASV_timer; }
    static auto& Var(aApplication& a) { return a.ASV_var; }
    static auto& DragControl(aApplication& a) { return a.AGV_dragControl; }
    // This is AGV_objIntLis, a different member from the ASV_objLis that ObjLis returns.
    static auto& ObjIntLis(aApplication& a) { return a.AGV_objIntLis; }
    static auto& Preferences(aApplication& a) { return a.AGV_preferences; }
    static auto& ZoneHandler(aApplication& a) { return a.ASV_zoneHandler; }
    static auto& UserName(aApplication& a) { return a.userName_; }
    static auto& SubtitlesWanted(aApplication& a) { return a.subtitlesWanted_; }

    // ---- model area ----
    static bool InitWorldLists(aApplication& a) { return a.InitWorldLists(); }
    // A plain reference again, unlike InitWorldLists above, which runs the application's own code
    // and returns its bool by value.
    static auto& FrozenRot(aApplication& a) { return a.frozenRot_; }

    // ---- script area ----
    static auto& Handlers(aApplication& a) { return a.handlers_; }
};
