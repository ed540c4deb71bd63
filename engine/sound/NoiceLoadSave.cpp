// The mixer's section of the save file: the global volume, each sound's
// volumes, pan and started flag in table order, the preloaded sounds, and
// the sounds playing, which the load restarts once the rest of the game is
// back.
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "engine/sound/Noice.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"

namespace {

// Carries the play list from Read to RestartSounds. Null means that no list is waiting, which
// Pending tells apart from an empty list.
std::unique_ptr<std::vector<NoiceLoadSave::PlayEntry>> pending;

const char* const kPrefix = "NoiceLoadSave::LoadSave -> ";

bool Fail(const char* what) {
    ErrorLog.Error(10000, (std::string(kPrefix) + what).c_str());
    return false;
}

// Values from a file are brought into range: a saved game must not give the
// device a volume it cannot take, nor the arithmetic a NaN.
float ClampGlobal(float v) { return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f); }

// The sound records hold no id: they are matched by position, so the registered sounds must stand
// in the table in the order they had when the file was written. Values are stored as they are
// read, so a failure part way leaves the earlier ones changed.
bool Read(aFileIo* fp) {
    pending.reset();
    std::uint32_t bits = 0;
    if (!fp->ReadU32(bits)) return Fail("Can not read Global Volume");
    // The file holds the float's bits: 0x3F800000 is 1.0. A stored 2.5 is brought down to 1.0.
    NoiceSetGlobalVolume(ClampGlobal(std::bit_cast<float>(bits)));
    const aPtrArray& table = NoiceTable();
    for (std::int32_t i = 0; i < table.count; ++i) {
        CNoice* s = table.Get<CNoice>(i);
        // The same test as in Write; if the two differed, the records after the first difference
        // would be read out of step.
        if (!s || !s->registered) continue;
        std::int32_t volume = 0, kindVolume = 0, pan = 0;
        std::uint8_t started = 0;
        if (!fp->ReadI32(volume) || !fp->ReadI32(kindVolume) || !fp->ReadI32(pan) || !fp->ReadU8(started))
            return Fail("Reading error");
        // Assigned straight to the fields, with no call to a buffer here. A volume of 250 becomes
        // 100, a pan of -300 becomes -100.
        s->volume = std::clamp(volume, 0, 100);
        s->kindVolume = std::clamp(kindVolume, 0, 100);
        s->pan = std::clamp(pan, -100, 100);
        s->started = started;
    }
    std::uint32_t count = 0;
    if (!fp->ReadU32(count)) return Fail("Can not read Haw Many Preloded");
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t id = 0;
        if (!fp->ReadU32(id)) return Fail("Can not read Preloaded ID");
        // An id that is not in the table is passed over, and without a device the whole list is
        // read but has no effect.
        NoiceIdPreload(id);
    }
    // Made before the count is read, so a list that breaks off still leaves its complete entries
    // for RestartSounds.
    pending = std::make_unique<std::vector<NoiceLoadSave::PlayEntry>>();
    if (!fp->ReadU32(count)) return Fail("Can not read Haw Many Play");
    for (std::uint32_t i = 0; i < count; ++i) {
        NoiceLoadSave::PlayEntry e;
        if (!fp->ReadU32(e.id)) return Fail("Can not read Play ID");
        if (!fp->ReadU32(e.loop)) return Fail("Can not read Play Loop");
        pending->push_back(e);
    }
    return true;
}

bool Write(aFileIo* fp, bool writePending) {
    if (!fp->WriteU32(std::bit_cast<std::uint32_t>(NoiceGlobalVolume())))
        return Fail("Writing error -> Can not write Global Volume -> ");
    const aPtrArray& table = NoiceTable();
    // Both lists are gathered during the walk, because each count has to be written ahead of its
    // ids.
    std::vector<std::uint32_t> preloaded;
    std::vector<NoiceLoadSave::PlayEntry> playing;
    for (std::int32_t i = 0; i < table.count; ++i) {
        CNoice* s = table.Get<CNoice>(i);
        if (!s || !s->registered) continue;
        if (!fp->WriteI32(s->volume) || !fp->WriteI32(s->kindVolume) || !fp->WriteI32(s->pan) ||
            !fp->WriteU8(s->started))
            return Fail("Writing error");
        if (s->IsPreloaded()) preloaded.push_back(s->id);
        if (s->IsPlaying()) playing.push_back({s->id, s->loop});
    }
    if (!fp->WriteU32(static_cast<std::uint32_t>(preloaded.size())))
        return Fail("Writing error -> Can not write Preloaded Number -> ");
    for (std::uint32_t id : preloaded)
        if (!fp->WriteU32(id)) return Fail("Writing error -> Can not write Preloaded ID -> ");
    // The pending list replaces the one gathered above; with none pending, a count of 0 is
    // written.
    if (writePending) playing = pending ? *pending : std::vector<NoiceLoadSave::PlayEntry>();
    if (!fp->WriteU32(static_cast<std::uint32_t>(playing.size())))
        return Fail("Writing error -> Can not write Play Number -> ");
    for (const auto& e : playing) {
        if (!fp->WriteU32(e.id)) return Fail("Writing error -> Can not write Play ID -> ");
        if (!fp->WriteU32(e.loop)) return Fail("Writing error -> Can not write Looping -> ");
    }
    return true;
}

}  // namespace

bool NoiceLoadSave::LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t unused, bool writePending) {
    (void)unused;
    if (!fp) return Fail("fp == NULL");
    return mode == 1 ? Read(fp) : Write(fp, writePending);
}

void NoiceLoadSave::RestartSounds() {
    // Taken first: a play reports, and what the report runs may load again.
    std::unique_ptr<std::vector<PlayEntry>> list = std::move(pending);
    // The move left the shared pointer null, so a second call does nothing until another load
    // fills it.
    if (!list) return;
    for (const PlayEntry& e : *list) NoiceIdPlay(e.id, e.loop);
}

const std::vector<NoiceLoadSave::PlayEntry>* NoiceLoadSave::Pending() { return pending.get(); }
