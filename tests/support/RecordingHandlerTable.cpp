/*
 * Fills a handler table with lambdas that each append a HandlerCall to one shared list and then
 * run onCall if it is set. Fill covers the entries that acts and the system space have in common,
 * and the constructor adds the system space's key and visual-object entries and the start points.
 * Because all of them write to the same list, it keeps the order of calls across spaces.
 */
#include "tests/support/RecordingHandlerTable.h"

#include <ostream>

#include "tests/support/aApplicationTestAccess.h"

std::ostream& operator<<(std::ostream& out, const HandlerCall& call) {
    out << "{" << call.space << " " << call.kind << " (";
    // The separator goes before every argument but the first, so arguments 3 and 4 print as (3,
    // 4).
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    out << ")";
    if (!call.name.empty()) out << " \"" << call.name << "\"";
    if (call.drag) out << " drag " << static_cast<const void*>(call.drag);
    return out << "}";
}

RecordingHandlerTable::RecordingHandlerTable() {
    for (std::int32_t act = 1; act <= aHandlerTable::kActs; ++act)
        Fill(table_.acts[static_cast<std::size_t>(act - 1)], act);
    Fill(table_.system, aHandlerTable::kSystemSpace);
    auto record = [this](aApplication& app, HandlerCall call) {
        calls.push_back(call);
        // onCall gets the local copy, not the element in the list: a handler it triggers may
        // append to the list and move its elements.
        if (onCall) onCall(app, call);
    };
    table_.system.key = [record](aApplication& app, std::int32_t key, aKeyTag) {
        record(app, {aHandlerTable::kSystemSpace, "key", {key}});
    };
    table_.system.visObjEvent = [record, this](aApplication& app, std::int32_t id, std::int32_t event,
                                                std::int32_t a, std::int32_t b) {
        record(app, {aHandlerTable::kSystemSpace, "visObjEvent", {id, event, a, b}});
        // Read after onCall has run, so a callback can still choose the result of the very call it
        // is handling.
        return visObjResult;
    };
    for (auto& s : table_.start)
        s = [record](aApplication& app, std::int32_t group, std::int32_t index) {
            record(app, {0, "start", {group, index}});
        };
}

void RecordingHandlerTable::Fill(aSpaceHandlers& h, std::int32_t space) {
    auto record = [this](aApplication& app, HandlerCall call) {
        calls.push_back(call);
        if (onCall) onCall(app, call);
    };
    using I = std::int32_t;
    // Capturing by value is required here, as space and record are locals of Fill and the handlers
    // run long after it returns.
    h.objClick = [=](aApplication& app, I o, I e, I w, I p, I x, I y) { record(app, {space, "objClick", {o, e, w, p, x, y}}); };
    h.objDrag = [=](aApplication& app, I o, I e, I w, I p, aDragControl* d, I m) {
        // The number m becomes the fifth argument, and the drag state is kept as a bare pointer,
        // so two calls compare equal only for the same address.
        record(app, {space, "objDrag", {o, e, w, p, m}, "", d});
    };
    h.bagUse = [=](aApplication& app, I a, I b) { record(app, {space, "bagUse", {a, b}}); };
    h.movLeave = [=](aApplication& app, I a, I b, I c, I d, I e) { record(app, {space, "movLeave", {a, b, c, d, e}}); };
    h.movArrive = [=](aApplication& app, I a, I b, I c, I d, I e) { record(app, {space, "movArrive", {a, b, c, d, e}}); };
    h.timerTick = [=](aApplication& app, I id) { record(app, {space, "timerTick", {id}}); };
    h.objOver = [=](aApplication& app, I o, I e, I w, I p, I x, I y) { record(app, {space, "objOver", {o, e, w, p, x, y}}); };
    h.bagOver = [=](aApplication& app, I x, I y) { record(app, {space, "bagOver", {x, y}}); };
    h.mediaEnd = [=](aApplication& app, I a, I b, I c, I d) { record(app, {space, "mediaEnd", {a, b, c, d}}); };
    h.aniNewFrame = [=](aApplication& app, I id, const char* name, I f, I n) {
        // The name is copied into the record, and a null name is stored as an empty one.
        record(app, {space, "aniNewFrame", {id, f, n}, name ? name : ""});
    };
    h.keywordChosen = [=](aApplication& app, I id) { record(app, {space, "keywordChosen", {id}}); };
    h.counterSet = [=](aApplication& app, I kind, I value) { record(app, {space, "counterSet", {kind, value}}); };
}

// The application gets a copy of the table, but its handlers still point to this object, which
// must outlive their use; a later change to onCall or visObjResult therefore still takes effect.
void RecordingHandlerTable::Install(aApplication& app) const { aApplicationTestAccess::Handlers(app) = table_; }
