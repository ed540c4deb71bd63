/*
 * Hands the id of a picked-up object to the application's bag, which checks it; without an
 * application or a bag the call is logged and fails.
 */
#include "world/screens/aList2.h"

#include "engine/core/aErrorLog.h"
#include "world/app/aApplication.h"
#include "world/screens/aList.h"

bool aList2::SetObjectClicked(std::int32_t id) {
    aApplication* app = GetApplication();
    aList* bag = app ? app->GetBagList() : nullptr;
    if (!bag) {
        ErrorLog.ErrorLong(10000, "aList2::SetObjectClicked -> Object ID does not exist ->", id);
        return false;
    }
    return bag->SetObjectClicked(id);
}
