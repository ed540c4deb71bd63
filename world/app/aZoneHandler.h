// The spaces (zones) and episodes of the game and the current one of each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "world/app/IdList.h"

// One space: its files lie loose (art flag 101, 'e') or in its art archive
// (102, 'f'), under the CD path (load root 1) or the install path (2).
struct aZone {
    std::int32_t id = 0;
    std::string name;
    std::string dirName;
    std::uint8_t art = 0;
    std::int32_t loadRoot = 0;
};

// One episode and the number of the disc that holds it (0: none).
struct aEpizode {
    std::int32_t id = 0;
    std::string name;
    std::int32_t disc = 0;
};

class aZoneHandler {
public:
    aZoneHandler() = default;
    ~aZoneHandler();
    aZoneHandler(const aZoneHandler&) = delete;
    aZoneHandler& operator=(const aZoneHandler&) = delete;

    bool AddZone(std::int32_t id, const char* name, const char* dirName, std::uint8_t art, std::int32_t loadRoot);
    bool RemoveAllZones();
    // The zone's art flag; -1 for an unknown id.
    std::int32_t IsZoneArt(std::int32_t id);
    // 102 as soon as any zone is an art space, else 101.
    std::int32_t IsZoneArt();
    // The zone's load root; -1 for an unknown id.
    std::int32_t GetZoneLoadFrom(std::int32_t id);
    // Empty for an unknown id, so paths built from it stay well formed.
    std::string GetZoneDirName(std::int32_t id);
    bool SetZone(std::int32_t id);

    bool AddEpizode(std::int32_t id, const char* name, std::int32_t disc);
    bool RemoveAllEpizodes();
    // The episode's disc; 0 for an unknown id.
    std::int32_t GetEpizodeCD(std::int32_t id);
    bool SetEpizode(std::int32_t id);

    std::int32_t ActZone() const { return actZone_; }
    std::int32_t ActEpizode() const { return actEpizode_; }
    const IdList<aZone>& Zones() const { return zones_; }
    const IdList<aEpizode>& Epizodes() const { return epizodes_; }

private:
    IdList<aZone> zones_;
    IdList<aEpizode> epizodes_;
    std::int32_t actZone_ = 0;
    std::int32_t actEpizode_ = 0;
};
