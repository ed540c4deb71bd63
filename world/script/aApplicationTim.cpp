// The script interface of the script timers.
#include "world/app/aApplication.h"

#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/script/aTimer.h"

bool aApplication::TimSta(std::int32_t id, std::int32_t interval) {
    if (!ASV_timer) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::TimSta -> ASV_timer == NULL");
        return false;
    }
    return ASV_timer->StartTimer(static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(interval));
}

bool aApplication::TimSto(std::int32_t id) {
    if (!ASV_timer) {
        // The game writes the start's text here too; kept, as logs are
        // compared line by line.
        ErrorLog.Error(kWorldErrorCode, "aApplication::TimSta -> ASV_timer == NULL");
        return false;
    }
    return ASV_timer->StopTimer(static_cast<std::uint32_t>(id));
}

bool aApplication::TimStoAll() {
    if (!ASV_timer) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::TimStoAll -> ASV_timer == NULL");
        return false;
    }
    return ASV_timer->StopAll();
}

bool aApplication::TimIsOn(std::int32_t id) { return ASV_timer && ASV_timer->IsStarted(static_cast<std::uint32_t>(id)); }
