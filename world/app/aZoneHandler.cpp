/*
 * Keeps two id-keyed lists, zones and episodes, and the id of the current one of each. Entries are
 * appended under unique ids, then looked up by id; each query turns a failed lookup into a
 * fallback value instead of failing. The current ids are stored as plain numbers, not pointers, so
 * clearing a list leaves nothing dangling.
 */
#include "world/app/aZoneHandler.h"

namespace {
// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string ZoneText(const char* s) { return s ? s : ""; }
}  // namespace

aZoneHandler::~aZoneHandler() {
    RemoveAllZones();
    RemoveAllEpizodes();
    actZone_ = 0;
    actEpizode_ = 0;
}

bool aZoneHandler::AddZone(std::int32_t id, const char* name, const char* dirName, std::uint8_t art,
                           std::int32_t loadRoot) {
    return AppendUnique(zones_, std::make_unique<aZone>(aZone{id, ZoneText(name), ZoneText(dirName), art, loadRoot}),
                        "aZoneHandler::AddZone -> ID already exist -> ");
}

bool aZoneHandler::RemoveAllZones() {
    zones_.clear();
    return true;
}

std::int32_t aZoneHandler::IsZoneArt(std::int32_t id) {
    const aZone* z = FindOrLog(zones_, id, "aZoneHandler::IsZoneArt -> ID does not exist -> ");
    // The flag is an unsigned byte widened to 32 bits, so a stored value lies in 0 to 255 and
    // can't collide with -1.
    return z ? z->art : -1;
}

std::int32_t aZoneHandler::IsZoneArt() {
    for (const auto& z : zones_)
        if (z->art == 102) return 102;
    // An empty list also ends here.
    return 101;
}

std::int32_t aZoneHandler::GetZoneLoadFrom(std::int32_t id) {
    // The game's own text names IsZoneArt here too.
    const aZone* z = FindOrLog(zones_, id, "aZoneHandler::IsZoneArt -> ID does not exist -> ");
    return z ? z->loadRoot : -1;
}

std::string aZoneHandler::GetZoneDirName(std::int32_t id) {
    const aZone* z = FindOrLog(zones_, id, "aZoneHandler::GetZoneDirName -> ID does not exist -> ");
    return z ? z->dirName : std::string();
}

bool aZoneHandler::SetZone(std::int32_t id) {
    // An unknown id leaves the previous zone current.
    if (!FindOrLog(zones_, id, "aZoneHandler::SetZone -> ID does not exist -> ")) return false;
    actZone_ = id;
    return true;
}

bool aZoneHandler::AddEpizode(std::int32_t id, const char* name, std::int32_t disc) {
    return AppendUnique(epizodes_, std::make_unique<aEpizode>(aEpizode{id, ZoneText(name), disc}),
                        "aZoneHandler::AddEpizode -> ID already exist -> ");
}

bool aZoneHandler::RemoveAllEpizodes() {
    // Only the list is emptied; actEpizode_ keeps its id.
    epizodes_.clear();
    return true;
}

std::int32_t aZoneHandler::GetEpizodeCD(std::int32_t id) {
    const aEpizode* e = FindOrLog(epizodes_, id, "aZoneHandler::GetEpizodeCD -> ID does not exist -> ");
    return e ? e->disc : 0;
}

bool aZoneHandler::SetEpizode(std::int32_t id) {
    if (!FindOrLog(epizodes_, id, "aZoneHandler::SetEpizode -> ID does not exist -> ")) return false;
    actEpizode_ = id;
    return true;
}
