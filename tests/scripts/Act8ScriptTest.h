// The act 8 scripts on the game's registered world and the placeholder
// tree, from the start point that opens the act from the tour map ((4, 6):
// close-up 81006 with dialogue 84001, the pieces of scene 1 shown with
// their hot spots off), silent, with the cursor at (300, 250) on the
// screen and with the trace and the log empty.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "tests/scripts/SampleTreeScript.h"
#include "world/tools/StateDump.h"

class Act8Script : public SampleTreeScript {
protected:
    static constexpr std::int32_t kEmptyBucket = 82001;
    static constexpr std::int32_t kRag = 82002;
    static constexpr std::int32_t kSoap = 82003;
    static constexpr std::int32_t kFullBucket = 82006;
    static constexpr std::int32_t kWetRag = 82007;
    static constexpr std::int32_t kSoapedRag = 82008;
    static constexpr std::int32_t kWetSoapedRag = 82019;
    static constexpr std::int32_t kCityMap = 942120;
    static constexpr std::int32_t kNormalStick = 32000;
    static constexpr std::int32_t kForkedStick = 32001;
    static constexpr std::int32_t kPrayerMat = 70045;
    static constexpr std::int32_t kDateFruit = 30102;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SampleTreeScript::SetUp());
        Open();
    }
    void Open() {
        app->Epizode04Start(4, 6);
        app->MouseMoveEvent(300, 250, 300, 250);
        Quiet();
        Take();
    }
    // A fresh act for each case of a table.
    void Again() {
        Fresh();
        Open();
    }

    // Keyword box 6 where the cursor is.
    static std::string Box(std::int32_t set) { return "BoxShow(6, 1, " + std::to_string(set) + ", 280, 234)"; }

    nlohmann::json Dump() { return nlohmann::json::parse(StateDumpText(app.get())); }
    bool Running(std::int32_t timer) {
        const nlohmann::json d = Dump();
        for (const nlohmann::json& t : d["timers"])
            if (t["id"] == timer) return true;
        return false;
    }
    // Moves the clock on in half-second steps for `ms`, each timer event
    // handed to the application as the shell does; the ids that ticked,
    // with the time since the start.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Ticks(std::uint32_t ms) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> at;
        const std::uint32_t start = p.clock.Now();
        for (std::uint32_t i = 0; i < ms; i += 500) {
            p.clock.Advance(500);
            plat::WindowEvent e;
            while (p.window.PeekEvent(e)) {
                if (e.kind != plat::EventKind::Timer || e.owner != plat::TimerOwner::Game) continue;
                at.emplace_back(e.code, p.clock.Now() - start);
                app->TimerEvent(static_cast<std::int32_t>(e.code));
            }
        }
        return at;
    }
    // The times at which timer `id` ticked, to the half second: a tick's
    // handling may take a millisecond of the virtual clock before the next
    // period starts.
    static std::vector<std::uint32_t> Times(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& ticks,
                                            std::uint32_t id) {
        std::vector<std::uint32_t> out;
        for (const auto& [timer, time] : ticks)
            if (timer == id) out.push_back((time + 250) / 500 * 500);
        return out;
    }
    // The calls without the figures' rests, which their animations set off
    // whenever the world is drawn.
    Lines DidNoRests() {
        Lines out;
        for (std::string& line : Did())
            if (!line.starts_with("ObjPrePauTimAni(")) out.push_back(std::move(line));
        return out;
    }
};
