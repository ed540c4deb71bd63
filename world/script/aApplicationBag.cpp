// The script interface of the bag: its items by object id and the item held
// on the cursor. Each row forwards to the bag and logs when it is missing.
#include "world/app/aApplication.h"

#include "engine/animation/aCursorHandler.h"
#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/screens/aList.h"

bool aApplication::BagAdd(std::int32_t id) {
    if (id == 0) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagAdd -> Wrong ID -> Can not be zero");
        return false;
    }
    if (!GetObj(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::BagAdd -> Object ID des not  exist ->", id);
        return false;
    }
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagAdd -> AGV_bag == NULL");
        return false;
    }
    return AGV_bag->add(id);
}

bool aApplication::BagRem(std::int32_t id) {
    if (!GetObj(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::BagRem -> Object ID des not  exist ->", id);
        return false;
    }
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagRem -> AGV_bag == NULL");
        return false;
    }
    AGV_bag->rem(id);
    return true;
}

bool aApplication::BagRemAll() {
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagRemAll -> AGV_bag == NULL");
        return false;
    }
    return AGV_bag->remAll();
}

bool aApplication::BagRemAllII() {
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagRemAllII -> AGV_bag == NULL");
        return false;
    }
    return AGV_bag->remAllII();
}

bool aApplication::BagIsIn(std::int32_t id) {
    if (!GetObj(id)) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::BagIsIn -> Object ID des not  exist ->", id);
        return false;
    }
    if (!AGV_bag) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::BagIsIn -> AGV_bag == NULL");
        return false;
    }
    return AGV_bag->isIn(id);
}

bool aApplication::BagIsHel() { return AGV_bag && AGV_bag->GetHeld() != 0; }

std::int32_t aApplication::BagGetHel() { return AGV_bag ? AGV_bag->GetHeld() : 0; }

bool aApplication::BagRelHel() {
    if (AGV_bag) {
        AGV_bag->SetLastHeld(AGV_bag->GetHeld());
        AGV_bag->SetHeld(0);
    }
    // The held item's cursors go whether or not there is a bag to hold it.
    if (ASV_cur) ASV_cur->DeleteTypeDelete(2);
    if (AGV_bag) NoEvent1(AGV_bag->GetLastHeld());
    return true;
}
