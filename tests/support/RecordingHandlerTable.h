// A handler table whose every entry, in every act and in the system space,
// records its call, so a test sees which space's handler ran for an event
// and with what. Install it whole with Install(app); `onCall` runs inside
// each handler after the call is recorded (to change the world there).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "world/script/aHandlerTable.h"

class aApplication;

struct HandlerCall {
    std::int32_t space = 0;  // 1 to 10, or 100 for the system space
    std::string kind;        // the entry's name: "objClick", "key", "start", ...
    std::vector<std::int32_t> args;  // the numeric arguments in order
    std::string name;                // the animation name of "aniNewFrame"
    aDragControl* drag = nullptr;    // the drag state of "objDrag"

    bool operator==(const HandlerCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HandlerCall& call);

class RecordingHandlerTable {
public:
    RecordingHandlerTable();
    // The entries point back here.
    RecordingHandlerTable(const RecordingHandlerTable&) = delete;
    RecordingHandlerTable& operator=(const RecordingHandlerTable&) = delete;

    // The table with every slot recording; start points are recorded as
    // space 0, kind "start", args (group, index).
    const aHandlerTable& Table() const { return table_; }
    // Puts the whole table, system space included, into the application.
    void Install(aApplication& app) const;

    std::vector<HandlerCall> calls;
    std::function<void(aApplication&, const HandlerCall&)> onCall;
    // What the system space's visual-object entry returns.
    std::int32_t visObjResult = 0;

private:
    void Fill(aSpaceHandlers& h, std::int32_t space);

    aHandlerTable table_;
};
