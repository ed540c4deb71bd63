/*
 * Runs numbered timers on a platform window and saves and restores them. The list owns the timers
 * in start order, and a map from id to list position serves the lookups, so each change to one
 * must be matched in the other. For every window tick the application calls TickArrived first,
 * which may change the period, and CountTick only after the scripts have handled the tick. A load
 * goes through the same Start as a script's request, then overwrites the start tick and count.
 */
#include "world/script/aTimer.h"

#include <array>
#include <new>

#include "engine/core/ByteReader.h"
#include "engine/core/aErrorLog.h"
#include "engine/file/aFileIo.h"
#include "world/app/WorldErrorCode.h"

namespace {

// Four 32-bit little-endian fields, 4 * 4 bytes; Save and Load must agree on their offsets.
constexpr std::size_t kRecordSize = 16;

void LogTimerId(const char* text, std::uint32_t id) {
    ErrorLog.ErrorLong(kWorldErrorCode, text, static_cast<std::int32_t>(id));
}

}  // namespace

// The window is held by reference, so it must still exist here.
aTimer::~aTimer() {
    for (const auto& th : list_) window_.KillTimer(th->GetId(), plat::TimerOwner::Game);
}

bool aTimer::StartTimer(std::uint32_t id, std::uint32_t interval) { return Start(id, interval, interval); }

bool aTimer::Start(std::uint32_t id, std::uint32_t firstDelay, std::uint32_t interval) {
    if (IsStarted(id)) {
        LogTimerId("aTimer::StartTimer -> Timer with that ID already started", id);
        return false;
    }
    std::unique_ptr<aTimerHandler> th(new (std::nothrow) aTimerHandler(id, plat::TickCount(), interval));
    if (!th) {
        LogTimerId("aTimer::StartTimer -> th == NULL", id);
        return false;
    }
    // Script timers are the game's own: even an id the shell uses for its
    // start-up timers never reaches the shell.
    if (!window_.SetTimer(id, firstDelay, plat::TimerOwner::Game)) {
        LogTimerId("aTimer::StartTimer -> SetTimer FAILED", id);
        return false;
    }
    // The timer enters the list only once the window timer runs, so a failed SetTimer leaves no
    // entry behind.
    th->SetArmed(firstDelay);
    // The size is read before the push, which makes it the position the new timer is about to
    // take.
    index_.emplace(id, list_.size());
    list_.push_back(std::move(th));
    return true;
}

bool aTimer::StopTimer(std::uint32_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    // Copied out because erasing the map entry invalidates the iterator.
    const std::size_t at = it->second;
    window_.KillTimer(id, plat::TimerOwner::Game);
    index_.erase(it);
    list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(at));
    // Every later timer has moved down by one: after stopping position 1 of three, the timer at 2
    // is now at 1.
    for (std::size_t i = at; i < list_.size(); ++i) index_[list_[i]->GetId()] = i;
    return true;
}

bool aTimer::StopAll() {
    for (const auto& th : list_) window_.KillTimer(th->GetId(), plat::TimerOwner::Game);
    list_.clear();
    index_.clear();
    return true;
}

bool aTimer::IsStarted(std::uint32_t id) const { return index_.count(id) != 0; }

// The list keeps ownership, so the pointer is good only until that timer is stopped.
aTimerHandler* aTimer::GetTimerHandler(std::uint32_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) {
        LogTimerId("aTimer::GetTimerHandler -> Timer with that ID does not exist", id);
        return nullptr;
    }
    return list_[it->second].get();
}

// An unknown id is ordinary here and is not logged: the script handling the tick may just have
// stopped its own timer.
bool aTimer::CountTick(std::uint32_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return false;
    list_[it->second]->AddCount();
    return true;
}

void aTimer::TickArrived(std::uint32_t id) {
    auto it = index_.find(id);
    if (it == index_.end()) return;
    aTimerHandler& th = *list_[it->second];
    if (th.GetArmed() == th.GetInterval()) return;
    // If the window refuses, the armed value stays different from the period, so the next tick
    // tries again.
    if (window_.SetTimer(id, th.GetInterval(), plat::TimerOwner::Game)) th.SetArmed(th.GetInterval());
}

bool aTimer::LoadSave(aFileIo* fp, std::uint8_t mode, std::uint32_t now, std::uint8_t restart) {
    if (!fp) {
        ErrorLog.Error(kWorldErrorCode, "aTimer:LoadSave -> fp == NULL");
        return false;
    }
    return mode == 1 ? Load(fp, now, restart) : Save(fp, now);
}

// Each record: id, time since the start (unsigned, so a tick count that
// wrapped in between still gives the right difference), count, period.
bool aTimer::Save(aFileIo* fp, std::uint32_t now) {
    const auto n = static_cast<std::uint32_t>(list_.size());
    if (!fp->WriteU32(n)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aTimer::LoadSave -> Writing error -> Can not write HawMany",
                           static_cast<std::int32_t>(n));
        return false;
    }
    std::array<std::uint8_t, kRecordSize> bytes{};
    for (const auto& th : list_) {
        StoreLE32(bytes.data(), th->GetId());
        StoreLE32(bytes.data() + 4, now - th->GetStartTick());
        StoreLE32(bytes.data() + 8, th->GetCount());
        StoreLE32(bytes.data() + 12, th->GetInterval());
        if (!fp->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            ErrorLog.Error(kWorldErrorCode, "aTimer:LoadSave -> Writing error");
            return false;
        }
    }
    return true;
}

bool aTimer::Load(aFileIo* fp, std::uint32_t now, std::uint8_t restart) {
    std::uint32_t n = 0;
    if (!fp->ReadU32(n)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aTimer::LoadSave -> Reading error -> Can not read HawMany",
                           static_cast<std::int32_t>(n));
        return false;
    }
    // The count is signed in the file: nothing or a negative count is an
    // empty section.
    const auto count = static_cast<std::int32_t>(n);
    if (count < 1) return true;
    std::array<std::uint8_t, kRecordSize> bytes{};
    for (std::int32_t i = 0; i < count; ++i) {
        if (!fp->Read(bytes.data(), static_cast<std::int32_t>(bytes.size()))) {
            ErrorLog.Error(kWorldErrorCode, "aTimer::LoadSave -> Reading error ");
            return false;
        }
        const std::uint32_t id = LoadLE32(bytes.data());
        const std::uint32_t elapsed = LoadLE32(bytes.data() + 4);
        const std::uint32_t ticks = LoadLE32(bytes.data() + 8);
        const std::uint32_t interval = LoadLE32(bytes.data() + 12);
        // With a period of 1000 and 300 elapsed, the first tick comes after 700. Elapsed time runs
        // from the start, not from the last tick, so at 1000 or more the full period is used.
        if (restart) {
            // The first tick comes when the saved period would have ended;
            // from then on the timer keeps its saved period, so saving and
            // loading again never shortens it.
            const std::uint32_t left = elapsed < interval ? interval - elapsed : interval;
            Start(id, left, interval);
        }
        // Without restart nothing was started above, so the id must already be running or the load
        // fails. Records handled before a failure stay in effect.
        aTimerHandler* th = GetTimerHandler(id);
        if (!th) {
            LogTimerId("aTimer::LoadSave -> Reading error -> aTimerhandler is NULL -> ", id);
            return false;
        }
        // Replaces the tick that Start recorded, so the elapsed time carries on across saves: with
        // now at 5000 and 300 elapsed the start becomes 4700, and a save at 5100 writes 400.
        th->SetStartTick(now - elapsed);
        th->SetCount(ticks);
    }
    return true;
}
