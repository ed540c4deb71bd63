#include "world/app/aZoneHandler.h"

#include "engine/core/aErrorLog.h"

namespace {
constexpr std::int32_t kCode = 10000;

std::string Text(const char* s) { return s ? s : ""; }
}  // namespace

aZoneHandler::~aZoneHandler() {
    RemoveAllZones();
    RemoveAllEpizodes();
    actZone_ = 0;
    actEpizode_ = 0;
}

bool aZoneHandler::AddZone(std::int32_t id, const char* name, const char* dirName, std::uint8_t art,
                           std::int32_t loadRoot) {
    if (FindFirstById(zones_, id)) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::AddZone -> ID already exist -> ", id);
        return false;
    }
    auto zone = std::make_unique<aZone>();
    zone->id = id;
    zone->name = Text(name);
    zone->dirName = Text(dirName);
    zone->art = art;
    zone->loadRoot = loadRoot;
    zones_.push_back(std::move(zone));
    return true;
}

bool aZoneHandler::RemoveAllZones() {
    zones_.clear();
    return true;
}

std::int32_t aZoneHandler::IsZoneArt(std::int32_t id) {
    const aZone* z = FindFirstById(zones_, id);
    if (!z) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::IsZoneArt -> ID does not exist -> ", id);
        return -1;
    }
    return z->art;
}

std::int32_t aZoneHandler::IsZoneArt() {
    for (const auto& z : zones_)
        if (z->art == 102) return 102;
    return 101;
}

std::int32_t aZoneHandler::GetZoneLoadFrom(std::int32_t id) {
    const aZone* z = FindFirstById(zones_, id);
    if (!z) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::IsZoneArt -> ID does not exist -> ", id);
        return -1;
    }
    return z->loadRoot;
}

std::string aZoneHandler::GetZoneDirName(std::int32_t id) {
    const aZone* z = FindFirstById(zones_, id);
    if (!z) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::GetZoneDirName -> ID does not exist -> ", id);
        return {};
    }
    return z->dirName;
}

bool aZoneHandler::SetZone(std::int32_t id) {
    if (!FindFirstById(zones_, id)) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::SetZone -> ID does not exist -> ", id);
        return false;
    }
    actZone_ = id;
    return true;
}

bool aZoneHandler::AddEpizode(std::int32_t id, const char* name, std::int32_t disc) {
    if (FindFirstById(epizodes_, id)) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::AddEpizode -> ID already exist -> ", id);
        return false;
    }
    auto epizode = std::make_unique<aEpizode>();
    epizode->id = id;
    epizode->name = Text(name);
    epizode->disc = disc;
    epizodes_.push_back(std::move(epizode));
    return true;
}

bool aZoneHandler::RemoveAllEpizodes() {
    epizodes_.clear();
    return true;
}

std::int32_t aZoneHandler::GetEpizodeCD(std::int32_t id) {
    const aEpizode* e = FindFirstById(epizodes_, id);
    if (!e) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::GetEpizodeCD -> ID does not exist -> ", id);
        return 0;
    }
    return e->disc;
}

bool aZoneHandler::SetEpizode(std::int32_t id) {
    if (!FindFirstById(epizodes_, id)) {
        ErrorLog.ErrorLong(kCode, "aZoneHandler::SetEpizode -> ID does not exist -> ", id);
        return false;
    }
    actEpizode_ = id;
    return true;
}
