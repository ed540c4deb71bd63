// The runner of the start-point and fix-up tables: one service call of the
// application a row, each recorded in the call trace when there is one.
#include "scripts/StartPointOps.h"

#include <string>

#include "engine/core/aErrorLog.h"
#include "platform/Platform.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

namespace {

constexpr std::int32_t kStoppedByScript = 1024;
// Together with kOverlay this names the box to hide, the same pair that act 10 passes to BoxShow
// when it opens its keywords.
constexpr std::int32_t kKeywordBox = 6;
constexpr std::int32_t kOverlay = 1;

// Indexed by the fix-up's number less one; the names appear both in the trace and in the error
// text of RunUserCall.
const char* const kUserCallNames[] = {"GameUserCallONE", "GameUserCallTWO", "GameUserCallTHREE",
                                      "GameUserCallFOUR"};

}  // namespace

// Searches in table order, so the first entry wins if an index appears twice. The result points
// into the table, not at a copy, and is null when no entry matches; RunEpizodeStart then falls
// back to the index.
const aStartPointRows* FindStartPoint(std::int32_t epizode, std::int32_t index) {
    for (const aStartPointEntry& e : StartPointTable(epizode))
        if (e.index == index) return &e.rows;
    return nullptr;
}

// The same search over one of the user-call tables; RunUserCall turns a null result into a logged
// error.
const aStartPointRows* FindUserCall(std::int32_t which, std::int32_t value) {
    for (const aUserCallEntry& e : UserCallTable(which))
        if (e.value == value) return &e.rows;
    return nullptr;
}

// Runs the rows in order and returns the result of the last step that set one. A step that fails
// does not stop the rows after it, and its result is lost once a later step sets its own. An empty
// run returns 1. Most steps are traced after the call, since the line carries the result.
std::int32_t aApplication::RunStartPoint(const aStartPointRow* rows, std::size_t count) {
    aTrace* const t = trace_;
    // Services without a result count as done.
    std::int32_t last = 1;
    for (std::size_t i = 0; i < count; ++i) {
        const aStartPointRow& r = rows[i];
        switch (r.op) {
            // One row does three steps: the space is set first, then sounds and timers are
            // stopped. Only the timers' result is kept; that of the sounds goes to the trace
            // alone.
            case SpOp::Opening: {
                SetSpace(r.id);
                if (t) t->Call("SetSpace", r.id);
                const bool stopped = SouStoAll(kStoppedByScript);
                if (t) t->Record("SouStoAll", stopped, kStoppedByScript);
                last = TimStoAll();
                if (t) t->Record("TimStoAll", last != 0);
                break;
            }
            case SpOp::SetSpace:
                SetSpace(r.id);
                last = 1;
                if (t) t->Call("SetSpace", r.id);
                break;
            case SpOp::SouStoAll:
                last = SouStoAll(r.a);
                if (t) t->Record("SouStoAll", last != 0, r.a);
                break;
            case SpOp::TimStoAll:
                last = TimStoAll();
                if (t) t->Record("TimStoAll", last != 0);
                break;
            case SpOp::Show:
                last = ObjPreSho(r.id, r.a);
                if (t) t->Record("ObjPreSho", last != 0, r.id, r.a);
                break;
            case SpOp::ShowAll:
                last = ObjPreSho(r.id);
                if (t) t->Record("ObjPreSho", last != 0, r.id);
                break;
            case SpOp::Hide:
                last = ObjPreHid(r.id, r.a);
                if (t) t->Record("ObjPreHid", last != 0, r.id, r.a);
                break;
            case SpOp::HideAll:
                last = ObjPreHid(r.id);
                if (t) t->Record("ObjPreHid", last != 0, r.id);
                break;
            case SpOp::AccOn:
                last = ObjSetAccOn(r.id);
                if (t) t->Record("ObjSetAccOn", last != 0, r.id);
                break;
            case SpOp::AccOff:
                last = ObjSetAccOff(r.id);
                if (t) t->Record("ObjSetAccOff", last != 0, r.id);
                break;
            case SpOp::AccRanOn:
                last = ObjSetAccRanOn(r.id, r.a, r.b);
                if (t) t->Record("ObjSetAccRanOn", last != 0, r.id, r.a, r.b);
                break;
            case SpOp::AccRanOff:
                last = ObjSetAccRanOff(r.id, r.a, r.b);
                if (t) t->Record("ObjSetAccRanOff", last != 0, r.id, r.a, r.b);
                break;
            case SpOp::ExitsOn:
                last = RotSetMovRanOn(r.id, r.a, r.b);
                if (t) t->Record("RotSetMovRanOn", last != 0, r.id, r.a, r.b);
                break;
            case SpOp::ExitsOff:
                last = RotSetMovRanOff(r.id, r.a, r.b);
                if (t) t->Record("RotSetMovRanOff", last != 0, r.id, r.a, r.b);
                break;
            case SpOp::View:
                // The row holds a whole number, which the service takes as a float; the trace
                // keeps the whole number.
                last = RotSetAlp(r.id, static_cast<float>(r.a));
                if (t) t->Record("RotSetAlp", last != 0, r.id, r.a);
                break;
            case SpOp::Node:
                last = RotSetAct(r.id, 1, 1);
                if (t) t->Record("RotSetAct", last != 0, r.id, 1, 1);
                break;
            case SpOp::CloseUp:
                last = PuzSetAct(r.id, 1, 1);
                if (t) t->Record("PuzSetAct", last != 0, r.id, 1, 1);
                break;
            case SpOp::SoundOnce:
            case SpOp::SoundLoop: {
                const std::int32_t mode = r.op == SpOp::SoundOnce ? 1 : 2;
                last = SouPla(static_cast<std::uint32_t>(r.id), mode);
                if (t) t->Record("SouPla", last != 0, r.id, mode);
                break;
            }
            case SpOp::Volume:
                last = SouSetVol(static_cast<std::uint32_t>(r.id), r.a);
                if (t) t->Record("SouSetVol", last != 0, r.id, r.a);
                break;
            case SpOp::Cinema:
                last = CinPla(r.name, 0.0F);
                if (t) t->Record("CinPla", last, r.name, 0);
                break;
            case SpOp::BagAdd:
                last = BagAdd(r.id);
                if (t) t->Record("BagAdd", last != 0, r.id);
                break;
            case SpOp::BagEmpty:
                last = BagRemAll();
                if (t) t->Record("BagRemAll", last != 0);
                break;
            case SpOp::ListAdd:
                VarLisAdd(r.a);
                last = 1;
                if (t) t->Call("VarLisAdd", r.a);
                break;
            case SpOp::ByteSet:
                // The value is cut to eight bits for the store while the trace shows it as the row
                // has it: a row with -1 stores 255 and records -1.
                last = VarSetByte(static_cast<std::uint32_t>(r.id), static_cast<std::uint8_t>(r.a));
                if (t) t->Record("VarSetByte", last != 0, r.id, r.a);
                break;
            // Here a is the variable read and id the one written, so the copy runs from a to id.
            case SpOp::ByteCopy: {
                const std::uint8_t value = VarGetByte(static_cast<std::uint32_t>(r.a));
                if (t) t->Record("VarGetByte", value, r.a);
                last = VarSetByte(static_cast<std::uint32_t>(r.id), value);
                if (t) t->Record("VarSetByte", last != 0, r.id, value);
                break;
            }
            case SpOp::ByteOr: {
                const std::uint8_t value = VarGetByte(static_cast<std::uint32_t>(r.id));
                if (t) t->Record("VarGetByte", value, r.id);
                // Adds bits and clears none: a stored 5 with a row value of 2 becomes 7. The trace
                // shows the read and the write as two lines.
                const auto set = static_cast<std::uint8_t>(value | r.a);
                last = VarSetByte(static_cast<std::uint32_t>(r.id), set);
                if (t) t->Record("VarSetByte", last != 0, r.id, set);
                break;
            }
            case SpOp::Timer:
                last = TimSta(r.id, r.a);
                if (t) t->Record("TimSta", last != 0, r.id, r.a);
                break;
            case SpOp::FadeOut:
                last = FadOut(r.a, 0, 0, 0, 0);
                if (t) t->Record("FadOut", last, r.a, 0, 0, 0, 0);
                break;
            case SpOp::Dissolve: {
                const char source = ART_SY ? 'f' : 'e';
                last = DisFad("black.bmp", r.name, 15, 0, 1, source);
                if (t) t->Record("DisFad", last, "black.bmp", r.name, 15, 0, 1, source);
                break;
            }
            case SpOp::HideBox6:
                last = BoxHide(kKeywordBox, kOverlay);
                if (t) t->Record("BoxHide", last != 0, kKeywordBox, kOverlay);
                break;
            case SpOp::GameJump:
                last = GamJmp(r.a);
                if (t) t->Record("GamJmp", last != 0, r.a);
                break;
            case SpOp::Episode:
                // The start point it runs records its own steps after this.
                if (t) t->Call("SetEpizode", r.id, r.a);
                last = SetEpizode(r.id, r.a);
                break;
            case SpOp::FixUp: {
                // The range check comes before the name lookup below, which would otherwise index
                // outside the four names. A row outside 1 to 4 does nothing and leaves the earlier
                // result standing.
                if (r.id < 1 || r.id > 4) break;
                // The fix-up's own steps follow its line.
                if (t) t->Call(kUserCallNames[r.id - 1], r.a);
                last = RunUserCall(r.id, r.a);
                break;
            }
            case SpOp::AniFrame:
                last = ObjPreAniSetActFra(r.id, r.a, r.b);
                if (t) t->Record("ObjPreAniSetActFra", last != 0, r.id, r.a, r.b);
                break;
            case SpOp::RandomTimer: {
                // 32-bit arithmetic as the scripts have it: a draw below
                // 32768 times a k of at most 65535 fits.
                const std::int32_t draw = plat::Rand();
                // Multiplying before dividing gives a whole step from 0 to a - 1, which b scales
                // and c shifts. With a 5, b 1000 and c 2000, a draw of 16384 gives step 2 and so
                // 4000 ms; the longest wait is 6000 ms.
                const std::int32_t interval = (draw * r.a / 32768) * r.b + r.c;
                last = TimSta(r.id, interval);
                if (t) t->Record("TimSta", last != 0, r.id, interval);
                break;
            }
            case SpOp::IfByte: {
                // The byte is compared as signed, so a stored 255 matches a row value of -1, not
                // 255.
                const auto value = static_cast<std::int8_t>(VarGetByte(static_cast<std::uint32_t>(r.id)));
                if (t) t->Record("VarGetByte", value, r.id);
                if (value == r.a) {
                    // Run the next b rows, then skip the c rows after them.
                    const std::size_t end = i + 1 + static_cast<std::size_t>(r.b);
                    // The nested run sees only these b rows, so an IfByte among them must keep its
                    // own blocks inside them. If fewer than b rows are left, none of them runs.
                    if (end <= count) last = RunStartPoint(rows + i + 1, static_cast<std::size_t>(r.b));
                    // The loop's own step adds one more. With the test at row 2, b 2 and c 1, rows
                    // 3 and 4 run nested, i becomes 5 and the loop goes on at row 6.
                    i += static_cast<std::size_t>(r.b + r.c);
                } else {
                    // Skips only the b rows; the c rows then run as ordinary rows of this loop. In
                    // the same example i becomes 4 and row 5 is next.
                    i += static_cast<std::size_t>(r.b);
                }
                break;
            }
        }
    }
    return last;
}

// Returns 0 without a word for a number outside 1 to 4, and 0 with a logged error for a value its
// table lacks. Otherwise the result is that of the rows, which may also be 0.
std::int32_t aApplication::RunUserCall(std::int32_t which, std::int32_t value) {
    if (which < 1 || which > 4) return 0;
    const aStartPointRows* rows = FindUserCall(which, value);
    if (!rows) {
        const std::string text = std::string(kUserCallNames[which - 1]) + " - > unhandled value:";
        ErrorLog.ErrorLong(0, text.c_str(), value);
        return 0;
    }
    return RunStartPoint(rows->data(), rows->size());
}

// A missing start point is not logged: the index itself comes back as the result, so index 3
// without an entry returns 3.
std::int32_t aApplication::RunEpizodeStart(std::int32_t epizode, std::int32_t index) {
    const aStartPointRows* rows = FindStartPoint(epizode, index);
    if (!rows) return index;
    return RunStartPoint(rows->data(), rows->size());
}
