/*
 * Collects the state of the running application into one JSON object and writes it out as text.
 * WriteStateDump gets the text from StateDumpText, which calls Application; that sets the members
 * in a fixed order, most sections through a helper of their own. Where a store, handler or node is
 * absent, its helper gives null, an empty list or a default instead of dropping the member, so the
 * top level has the same keys whenever there is an application.
 */
#include "world/tools/StateDump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/aErrorLog.h"
#include "engine/sound/Noice.h"
#include "engine/sound/aDialog.h"
#include "engine/sound/aDialogHandler.h"
#include "platform/CodePage1252.h"
#include "world/app/aApplication.h"
#include "world/app/aZoneHandler.h"
#include "world/model/aAccesibility.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/screens/aList.h"
#include "world/script/aTimer.h"
#include "world/script/aVar.h"

namespace {

// Members in the order they were set.
using Json = nlohmann::ordered_json;

// Nine significant digits give every float back exactly, and no more: the
// library would write the double the float widens to, with 17.
Json Float(float value) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value)) return nullptr;
    char text[32];
    // The float 0.1 widens to 0.10000000149011612; printed with nine digits and read back it
    // becomes the double 0.100000001, which is what the library then writes. Both calls follow the
    // same C locale, so a decimal comma would be read back as well.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return std::strtod(text, nullptr);
}

// The library throws on bytes that are not valid UTF-8 when it writes the text, so game strings
// are converted first. A null becomes an empty string.
Json Text(const char* cp1252) { return plat::Cp1252ToUtf8(cp1252 ? cp1252 : ""); }

bool IsOn(const aHotSpot* spot) { return spot && spot->GetActive() != 0; }

Json Node(aApplication& app) {
    aRotation* node = app.GetActRot();
    if (!node) return nullptr;
    const aPanoramaCamera& camera = node->Camera();
    // The stored yaw is 135 degrees less than the scripts'.
    float yaw = camera.yaw + 135.0f;
    if (yaw >= 360.0f) yaw -= 360.0f;
    Json j = Json::object();
    j["id"] = node->Id();
    j["yaw"] = Float(yaw);
    j["pitch"] = Float(camera.pitch);
    return j;
}

// From the first slot on: the newest first.
std::vector<std::int32_t> BagItems(const aList& bag) {
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < bag.GetItemCount(); ++i) ids.push_back(bag.GetItemId(i));
    return ids;
}

// Two objects answer here: the list knows the items and the held one, the bar knows whether the
// bag is open. Either may be absent without affecting the other's members.
Json Bag(aApplication& app) {
    aList* bag = app.GetBagList();
    aShellBag* bar = app.GetBag();
    Json j = Json::object();
    j["open"] = bar != nullptr && bar->IsOpen();
    j["items"] = bag ? BagItems(*bag) : std::vector<std::int32_t>{};
    j["held"] = bag ? bag->GetHeld() : 0;
    return j;
}

// Turns records into an object keyed by the id as text, since JSON keys are strings. Keys keep the
// order of the records; if an id occurs twice, the later value replaces the earlier one.
template <class Records, class Value>
Json Table(const Records& records, Value value) {
    Json j = Json::object();
    for (const auto& r : records) j[std::to_string(r.id)] = value(r);
    return j;
}

Json Variables(aApplication& app) {
    const aVar* vars = app.GetVarStore();
    Json j = Json::object();
    if (!vars) {
        // Without a store the five types are still present, each as an empty object, so a reader
        // finds the same keys either way.
        for (const char* type : {"byte", "word", "dword", "float", "string"}) j[type] = Json::object();
        return j;
    }
    const aVar& v = *vars;
    j["byte"] = Table(v.Bytes(), [](const aByte& r) { return Json(r.value); });
    j["word"] = Table(v.Words(), [](const aWord& r) { return Json(r.value); });
    j["dword"] = Table(v.DoubleWords(), [](const aDoubleWord& r) { return Json(r.value); });
    j["float"] = Table(v.Floats(), [](const aFloat& r) { return Float(r.value); });
    j["string"] = Table(v.Strings(), [](const aVarString& r) { return Text(r.value.Text()); });
    return j;
}

Json Timers(aApplication& app) {
    Json j = Json::array();
    const aTimer* timers = app.GetTimerStore();
    // The null test sits in the loop condition, so a missing store gives an empty array.
    for (std::size_t i = 0; timers && i < timers->Count(); ++i) {
        const aTimerHandler& t = timers->At(i);
        Json timer = Json::object();
        timer["id"] = t.GetId();
        timer["interval"] = t.GetInterval();
        j.push_back(std::move(timer));
    }
    return j;
}

// Takes no application because the sounds are in a global table. Empty slots are passed over, and
// the ids come in table order.
Json Sounds() {
    Json j = Json::array();
    const aPtrArray& table = NoiceTable();
    for (std::int32_t i = 0; i < table.count; ++i)
        if (CNoice* sound = table.Get<CNoice>(i); sound && sound->IsPlaying()) j.push_back(sound->id);
    return j;
}

// Only the first entry of the handler is looked at; without a handler or an entry the result is
// null.
Json Dialogue(aApplication& app) {
    aDialogHandler* dialogues = app.GetDiaHan();
    aDialog* playing = dialogues ? dialogues->Get(0) : nullptr;
    if (!playing) return nullptr;
    return playing->Id();
}

// The lists hold positions within the object, not ids: presentations 0 and 2 shown with the hot
// spot of area 1 on gives "shown": [0, 2] and "areas": [1].
Json Objects(aApplication& app) {
    Json j = Json::array();
    const aPtrArray* list = app.GetObjList();
    for (std::int32_t i = 0; list && i < list->count; ++i) {
        const aObject* object = list->Get<aObject>(i);
        if (!object) continue;
        Json shown = Json::array(), areas = Json::array();
        for (std::int32_t k = 0; k < object->PresentationCount(); ++k)
            if (const aObjectPresentation* p = object->GetPresentation(k); p && p->IsShown()) shown.push_back(k);
        for (std::int32_t k = 0; k < object->AccesibilityCount(); ++k)
            if (const aAccesibility* a = object->GetAccesibility(k); a && IsOn(a->GetHotSpot())) areas.push_back(k);
        // An object missing from the dump therefore has nothing shown and no active area.
        if (shown.empty() && areas.empty()) continue;
        Json o = Json::object();
        o["id"] = object->Id();
        o["shown"] = std::move(shown);
        o["areas"] = std::move(areas);
        j.push_back(std::move(o));
    }
    return j;
}

// An exit is named by its position in the node's list, and only those with an active hot spot are
// listed. Without a node the array is empty.
Json Exits(aApplication& app) {
    Json j = Json::array();
    aRotation* node = app.GetActRot();
    if (!node) return j;
    const aPtrArray* exits = node->GetMovability();
    for (std::int32_t i = 0; i < exits->count; ++i)
        if (const aMovability* exit = exits->Get<aMovability>(i); exit && IsOn(exit->GetHotSpot())) j.push_back(i);
    return j;
}

Json Application(aApplication& app) {
    Json j = Json::object();
    aZoneHandler* zones = app.GetZoneHandler();
    j["application"] = true;
    j["mode"] = app.GetMode();
    // Without a zone handler the space is -1 and the episode 0.
    j["space"] = zones ? zones->ActZone() : -1;
    j["episode"] = zones ? zones->ActEpizode() : 0;
    // Null means that no close-up is active, which keeps that case apart from every id, 0
    // included.
    j["closeup"] = app.IsPuzAct() ? Json(app.GetActPuzId()) : Json(nullptr);
    // The overlay close-up is drawn whenever it exists; it is up, taking
    // the input, while a box or a menu has put it in its restricted mode.
    const aPuzzle* overlay = app.GetPuz(1);
    j["overlay"] = overlay != nullptr && overlay->GetMode() == aPuzzle::kRestricted;
    j["node"] = Node(app);
    j["bag"] = Bag(app);
    j["variables"] = Variables(app);
    j["timers"] = Timers(app);
    j["sounds"] = Sounds();
    j["dialogue"] = Dialogue(app);
    j["objects"] = Objects(app);
    j["exits"] = Exits(app);
    Json cinemas = Json::array();
    for (const std::string& name : app.GetStartedCinemas()) cinemas.push_back(Text(name.c_str()));
    j["cinemas"] = std::move(cinemas);
    return j;
}

}  // namespace

std::string StateDumpText(aApplication* app) {
    Json j = Json::object();
    if (app)
        j = Application(*app);
    else
        j["application"] = false;
    return j.dump(2) + "\n";
}

// The text is complete before the file is opened, so an exception while building it leaves an
// existing file as it was.
bool WriteStateDump(const std::string& hostPath, aApplication* app) {
    const std::string text = StateDumpText(app);
    // Binary mode keeps line feeds as they are on every platform.
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a full disk may show only here. The destructor would close
    // the file too, but too late for the test below, which covers a failed open, write or close
    // alike.
    if (out) out.close();
    if (!out) {
        ErrorLog.ErrorString(5, "WriteStateDump -> Can not write ->", hostPath.c_str());
        return false;
    }
    return true;
}
