// Reads of the state dump that several walkthrough tests make alike: one
// copy here, so that their files can also be compiled together as one unit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// A byte variable of the dump; -1 when the dump leaves it out.
inline std::int32_t Byte(const nlohmann::json& dump, const char* id) {
    const nlohmann::json& v = dump["variables"]["byte"];
    return v.contains(id) ? v[id].get<std::int32_t>() : -1;
}

// The story list: its entries from the first to the last one written.
inline std::vector<std::int32_t> Story(const nlohmann::json& dump) {
    const nlohmann::json& bytes = dump["variables"]["byte"];
    std::vector<std::int32_t> out;
    const auto last = static_cast<std::int8_t>(bytes.value("98017", 255));
    for (std::int32_t i = 0; i <= last; ++i) out.push_back(bytes.value(std::to_string(95000 + i), -1));
    return out;
}

// The object's entry of the dump (null when it shows nothing and has no
// hot spot on).
inline nlohmann::json ObjectOf(const nlohmann::json& dump, std::int32_t id) {
    for (const nlohmann::json& o : dump["objects"])
        if (o["id"] == id) return o;
    return nlohmann::json();
}

inline bool InBag(const nlohmann::json& dump, std::int32_t item) {
    const nlohmann::json& bag = dump["bag"]["items"];
    return std::find(bag.begin(), bag.end(), nlohmann::json(item)) != bag.end();
}

// The ids of the running timers, in the dump's order.
inline std::vector<std::int32_t> TimerIds(const nlohmann::json& dump) {
    std::vector<std::int32_t> ids;
    for (const nlohmann::json& t : dump["timers"]) ids.push_back(t["id"]);
    return ids;
}
