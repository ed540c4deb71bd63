/*
 * Ties each act's events to aApplication handlers through one table that is built once and then
 * only read. GameHandlerTable hands out the table, and its first call has Build fill it. Build
 * first gives the acts their shared drag and hover entries, then goes act by act, so a later
 * assignment replaces an earlier one. The two free functions at the top fit slots with a pointer
 * argument: they take the application as their first parameter and pass the call on to a NoEvent
 * member without the pointer.
 */
#include "scripts/GameHandlerTable.h"

#include "world/app/aApplication.h"

void GameNoAniNewFrame(aApplication& app, std::int32_t id, const char*, std::int32_t frame,
                       std::int32_t frameCount) {
    // The 0 stands where the frame's name would be, because NoEvent4 takes numbers only.
    app.NoEvent4(id, 0, frame, frameCount);
}

void GameNoObjDrag(aApplication& app, std::int32_t object, std::int32_t area, std::int32_t owner, std::int32_t onPuz,
                   aDragControl*, std::int32_t mode) {
    app.NoEvent6(object, area, owner, onPuz, 0, mode);
}

namespace {

using A = aApplication;

// An act's entries sit at its number less one, so act 10 is acts[9]; the start points count the
// same way.
aHandlerTable Build() {
    aHandlerTable t;
    // Every act but 3 answers drags and hovers over objects with nothing.
    for (aSpaceHandlers& act : t.acts) {
        // This has to run before the blocks below: act 3 replaces both entries with its own, and a
        // later pass would wipe them out.
        act.objDrag = &GameNoObjDrag;
        act.objOver = &A::NoEvent6;
    }
    aSpaceHandlers& a1 = t.acts[0];
    a1.objClick = &A::A01ObjClick;
    a1.bagUse = &A::A01BagUse;
    a1.movLeave = &A::A01MovLeave;
    a1.movArrive = &A::A01MovArrive;
    a1.timerTick = &A::A01TimerTick;
    a1.aniNewFrame = &A::A01AniNewFrame;
    a1.bagOver = &A::A01BagOver;
    a1.mediaEnd = &A::A01MediaEnd;
    a1.keywordChosen = &A::A01KeywordChosen;

    aSpaceHandlers& a2 = t.acts[1];
    a2.objClick = &A::A02ObjClick;
    // The digit of a NoEvent handler matches the number of arguments its slot passes: five for a
    // move, one for a timer tick.
    a2.bagUse = &A::NoEvent2;
    a2.movLeave = &A::NoEvent5;
    a2.movArrive = &A::NoEvent5;
    a2.timerTick = &A::NoEvent1;
    a2.aniNewFrame = &A::A02AniNewFrame;
    // Most acts share act 1's bagOver handler, so a change to A01BagOver reaches them too.
    a2.bagOver = &A::A01BagOver;
    a2.mediaEnd = &A::A02MediaEnd;
    a2.keywordChosen = &A::A02KeywordChosen;

    aSpaceHandlers& a3 = t.acts[2];
    a3.objClick = &A::A03ObjClick;
    a3.objDrag = &A::A03ObjDrag;
    a3.bagUse = &A::A03BagUse;
    a3.movLeave = &A::A03MovLeave;
    a3.movArrive = &A::A03MovArrive;
    a3.timerTick = &A::A03TimerTick;
    a3.objOver = &A::A03ObjOver;
    a3.aniNewFrame = &A::A03AniNewFrame;
    a3.bagOver = &A::A03BagOver;
    a3.mediaEnd = &A::A03MediaEnd;
    a3.keywordChosen = &A::A03KeywordChosen;
    // Only acts 3 and 10 get a counterSet entry here; the other acts keep what aHandlerTable
    // starts with.
    a3.counterSet = &A::A03CounterSet;

    aSpaceHandlers& a4 = t.acts[3];
    a4.objClick = &A::A04ObjClick;
    // Act 4 answers bag use with act 7's handler, so an edit to A07BagUse has to suit both acts.
    a4.bagUse = &A::A07BagUse;
    a4.movLeave = &A::A04MovLeave;
    a4.movArrive = &A::A04MovArrive;
    a4.timerTick = &A::A04TimerTick;
    a4.aniNewFrame = &A::A04AniNewFrame;
    a4.bagOver = &A::A01BagOver;
    a4.mediaEnd = &A::A04MediaEnd;
    a4.keywordChosen = &A::A04KeywordChosen;

    aSpaceHandlers& a5 = t.acts[4];
    a5.objClick = &A::A05ObjClick;
    a5.bagUse = &A::NoEvent2;
    a5.movLeave = &A::A05MovLeave;
    a5.movArrive = &A::A05MovArrive;
    a5.timerTick = &A::NoEvent1;
    a5.aniNewFrame = &GameNoAniNewFrame;
    a5.bagOver = &A::A01BagOver;
    a5.mediaEnd = &A::A05MediaEnd;
    a5.keywordChosen = &A::A05KeywordChosen;

    aSpaceHandlers& a6 = t.acts[5];
    a6.objClick = &A::A06ObjClick;
    a6.bagUse = &A::A06BagUse;
    a6.movLeave = &A::A06MovLeave;
    a6.movArrive = &A::A06MovArrive;
    a6.timerTick = &A::A06TimerTick;
    a6.aniNewFrame = &A::A06AniNewFrame;
    a6.bagOver = &A::A01BagOver;
    a6.mediaEnd = &A::A06MediaEnd;
    a6.keywordChosen = &A::A06KeywordChosen;

    aSpaceHandlers& a7 = t.acts[6];
    a7.objClick = &A::A07ObjClick;
    a7.bagUse = &A::A07BagUse;
    // One handler serves leaving and arriving, so it runs for both halves of a move.
    a7.movLeave = &A::A07MovLeaveArrive;
    a7.movArrive = &A::A07MovLeaveArrive;
    a7.timerTick = &A::A07TimerTick;
    a7.aniNewFrame = &A::A07AniNewFrame;
    a7.bagOver = &A::NoEvent2;
    a7.mediaEnd = &A::A07MediaEnd;
    a7.keywordChosen = &A::A07KeywordChosen;

    aSpaceHandlers& a8 = t.acts[7];
    a8.objClick = &A::A08ObjClick;
    a8.bagUse = &A::A08BagUse;
    a8.movLeave = &A::A08MovLeave;
    a8.movArrive = &A::A08MovArrive;
    a8.timerTick = &A::A08TimerTick;
    a8.aniNewFrame = &A::A08AniNewFrame;
    a8.bagOver = &A::A01BagOver;
    a8.mediaEnd = &A::A08MediaEnd;
    a8.keywordChosen = &A::A08KeywordChosen;

    aSpaceHandlers& a9 = t.acts[8];
    a9.objClick = &A::A09ObjClick;
    a9.bagUse = &A::A09BagUse;
    a9.movLeave = &A::A09MovLeave;
    a9.movArrive = &A::A09MovArrive;
    a9.timerTick = &A::A09TimerTick;
    a9.aniNewFrame = &A::A09AniNewFrame;
    a9.bagOver = &A::A01BagOver;
    a9.mediaEnd = &A::A09MediaEnd;
    a9.keywordChosen = &A::A09KeywordChosen;

    aSpaceHandlers& a10 = t.acts[9];
    a10.objClick = &A::A10ObjClick;
    a10.bagUse = &A::NoEvent2;
    a10.movLeave = &A::A10MovLeaveArrive;
    a10.movArrive = &A::A10MovLeaveArrive;
    a10.timerTick = &A::A10TimerTick;
    a10.aniNewFrame = &GameNoAniNewFrame;
    a10.bagOver = &A::A01BagOver;
    a10.mediaEnd = &A::A10MediaEnd;
    a10.keywordChosen = &A::A10KeywordChosen;
    a10.counterSet = &A::A10CounterSet;

    // Groups without a start point (1, 7 to 11) stay empty.
    t.start[1] = &A::Epizode02Start;
    // Index 2 holds episode group 3, and the last entry, index 11, holds group 12.
    t.start[2] = &A::Epizode03Start;
    t.start[3] = &A::Epizode04Start;
    t.start[4] = &A::Epizode05Start;
    t.start[5] = &A::Epizode06Start;
    t.start[11] = &A::Epizode12Start;
    return t;
}

}  // namespace

const aHandlerTable& GameHandlerTable() {
    // The local static is built on the first call and kept until the program ends, so callers may
    // hold on to the reference.
    static const aHandlerTable table = Build();
    return table;
}
