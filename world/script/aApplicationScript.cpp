// The application's script-area operations: its handler table, the window
// timers of the scripts, and freeing the variable store and the timer list.
#include "world/app/aApplication.h"

#include "world/script/aTimer.h"
#include "world/script/aVar.h"

void aApplication::SetHandlers(const aHandlerTable& table) {
    handlers_.acts = table.acts;
    handlers_.start = table.start;
}

void aApplication::TimerEvent(std::int32_t id) {
    const auto timerId = static_cast<std::uint32_t>(id);
    // The window timer ticks on while timers are paused; a timer started
    // with the rest of a period takes up its full period at its first tick
    // either way.
    if (ASV_timer) ASV_timer->TickArrived(timerId);
    if (timersPaused_) return;
    TimerTickEvent(id);
    // A game jump is pending: the timer list is about to be replaced.
    if (GetMode() == 4) return;
    if (ASV_timer) ASV_timer->CountTick(timerId);
}

void aApplication::FreeVariables() {
    delete ASV_var;
    ASV_var = nullptr;
}

void aApplication::FreeTimers() {
    delete ASV_timer;
    ASV_timer = nullptr;
}
