// The event dispatchers: each event of the world goes to the handler of the
// current space in the scripts' table. None logs; only VisObjEvent passes a
// result on.
#include "world/app/aApplication.h"

#include "world/screens/SysIds.h"
#include "world/script/aVar.h"

namespace {

// While set, finished sounds and dialogues reach no script.
constexpr std::uint32_t kMediaEndMuted = 99901;
constexpr std::int32_t kMediaEndFlag = 0x1000;

// The overlay close-up (close-up 1) holds the menus: its events belong to
// the system space whatever the space.
bool OnOverlay(std::int32_t owner, std::int32_t onPuz) { return owner == sysids::kOverlay && onPuz == 1; }

// An empty entry is the space's empty handler.
template <class Entry, class... Args>
void Run(aApplication& app, const Entry& entry, Args... args) {
    if (entry) entry(app, args...);
}

// The entry of the space, in the acts and the system space; nothing in any
// other space.
template <class Entry, class... Args>
void RunInSpace(aApplication& app, const aHandlerTable& table, std::int32_t space, Entry aSpaceHandlers::*entry,
                Args... args) {
    if (const aSpaceHandlers* h = table.Space(space)) Run(app, h->*entry, args...);
}

// The object events of the overlay go to the system space's entry of their
// kind, the others to the current space's.
template <class Entry, class... Args>
void RunObjectEvent(aApplication& app, const aHandlerTable& table, Entry aSpaceHandlers::*entry, std::int32_t object,
                    std::int32_t extra, std::int32_t owner, std::int32_t onPuz, Args... args) {
    if (OnOverlay(owner, onPuz)) return Run(app, table.system.*entry, object, extra, owner, onPuz, args...);
    RunInSpace(app, table, app.GetSpace(), entry, object, extra, owner, onPuz, args...);
}

}  // namespace

void aApplication::ObjClickEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                                 std::int32_t x, std::int32_t y) {
    RunObjectEvent(*this, handlers_, &aSpaceHandlers::objClick, object, extra, owner, onPuz, x, y);
}

// Presses and takes are ignored in every space.
void aApplication::ObjPressEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                                 std::int32_t x, std::int32_t y) {
    NoEvent6(object, extra, owner, onPuz, x, y);
}

void aApplication::ObjTakeEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                                std::int32_t x, std::int32_t y) {
    NoEvent6(object, extra, owner, onPuz, x, y);
}

void aApplication::ObjDragEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                                aDragControl* drag, std::int32_t mode) {
    RunObjectEvent(*this, handlers_, &aSpaceHandlers::objDrag, object, extra, owner, onPuz, drag, mode);
}

// The act's handler, then the system space's in every space (alone in the
// system space).
void aApplication::BagUseEvent(std::int32_t held, std::int32_t previous) {
    const std::int32_t space = GetSpace();
    if (space >= 1 && space <= aHandlerTable::kActs) Run(*this, handlers_.Space(space)->bagUse, held, previous);
    Run(*this, handlers_.system.bagUse, held, previous);
}

void aApplication::MovLeaveEvent(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t extra,
                                 std::int32_t type) {
    if (owner == sysids::kOverlay) return NoEvent5(owner, target, index, extra, type);
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::movLeave, owner, target, index, extra, type);
}

void aApplication::MovArriveEvent(std::int32_t screen, std::int32_t left, std::int32_t index, std::int32_t extra,
                                  std::int32_t type) {
    if (left == sysids::kOverlay) return NoEvent5(screen, left, index, extra, type);
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::movArrive, screen, left, index, extra, type);
}

void aApplication::TimerTickEvent(std::int32_t id) {
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::timerTick, id);
}

// Animation stops and pauses are ignored in every space. Their empty
// handlers take numbers only, and these events carry a name: nothing to
// call.
void aApplication::AniStopEvent(std::uint32_t, const char*, std::int32_t, std::uint32_t) {}
void aApplication::AniLoopWaitEvent(std::int32_t, std::uint32_t, const char*, std::int32_t, std::uint32_t) {}
void aApplication::AniFrameWaitEvent(std::int32_t, std::uint32_t, const char*, std::int32_t, std::uint32_t) {}

void aApplication::ObjOverEvent(std::int32_t object, std::int32_t extra, std::int32_t owner, std::int32_t onPuz,
                                std::int32_t x, std::int32_t y) {
    RunObjectEvent(*this, handlers_, &aSpaceHandlers::objOver, object, extra, owner, onPuz, x, y);
}

// Ignored in every space.
void aApplication::MovOverEvent(std::int32_t owner, std::int32_t target, std::int32_t index, std::int32_t extra,
                                std::int32_t type, std::int32_t x, std::int32_t y) {
    NoEvent7(owner, target, index, extra, type, x, y);
}

void aApplication::BagOverEvent(std::int32_t x, std::int32_t y) {
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::bagOver, x, y);
}

void aApplication::MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) {
    if (ASV_var && ASV_var->VarGetByte(kMediaEndMuted) != 0) return;
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::mediaEnd, id, kind, code & ~kMediaEndFlag,
               code & kMediaEndFlag);
}

void aApplication::AniNewFrameEvent(std::uint32_t id, const char* name, std::int32_t frame, std::int32_t frameCount) {
    RunInSpace(*this, handlers_, GetSpace(), &aSpaceHandlers::aniNewFrame, static_cast<std::int32_t>(id), name, frame,
               frameCount);
}

// The system space sees every key first; the acts have no key handler.
void aApplication::KeyPressEvent(std::int32_t key, aKeyTag tag) {
    Run(*this, handlers_.system.key, key, tag);
    const std::int32_t space = GetSpace();
    if (space >= 1 && space <= aHandlerTable::kActs) NoEvent1(key);
}

std::int32_t aApplication::VisObjEvent(std::int32_t id, std::int32_t event, std::int32_t a, std::int32_t b) {
    if (!handlers_.system.visObjEvent) return 0;
    return handlers_.system.visObjEvent(*this, id, event, a, b);
}
