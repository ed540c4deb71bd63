// The script interface of the typed variables, and the list of story events
// that the status screen pages through, kept in byte variables.
#include "world/app/aApplication.h"

#include "engine/core/aErrorLog.h"
#include "world/app/WorldErrorCode.h"
#include "world/script/aVar.h"

namespace {
// The list's entries, the index of its last entry and the copy of that
// index that the status screen reads.
constexpr std::uint32_t kListFirst = 95000;
constexpr std::uint32_t kListLast = 98017;
constexpr std::uint32_t kListShown = 98016;
// The highest index a signed byte can hold.
constexpr std::int32_t kListIndexMax = 127;
}  // namespace

bool aApplication::VarDefByte(std::uint32_t id, std::uint8_t value) { return ASV_var && ASV_var->VarDefByte(id, value); }
bool aApplication::VarSetByte(std::uint32_t id, std::uint8_t value) { return ASV_var && ASV_var->VarSetByte(id, value); }
std::uint8_t aApplication::VarGetByte(std::uint32_t id) { return ASV_var ? ASV_var->VarGetByte(id) : 0; }

bool aApplication::VarDefWord(std::uint32_t id, std::int16_t value) { return ASV_var && ASV_var->VarDefWord(id, value); }
bool aApplication::VarSetWord(std::uint32_t id, std::int16_t value) { return ASV_var && ASV_var->VarSetWord(id, value); }
std::int16_t aApplication::VarGetWord(std::uint32_t id) { return ASV_var ? ASV_var->VarGetWord(id) : 0; }

bool aApplication::VarDefDwrd(std::uint32_t id, std::int32_t value) { return ASV_var && ASV_var->VarDefDwrd(id, value); }
bool aApplication::VarSetDwrd(std::uint32_t id, std::int32_t value) { return ASV_var && ASV_var->VarSetDwrd(id, value); }
std::int32_t aApplication::VarGetDwrd(std::uint32_t id) { return ASV_var ? ASV_var->VarGetDwrd(id) : 0; }

bool aApplication::VarDefFloa(std::uint32_t id, float value) { return ASV_var && ASV_var->VarDefFloa(id, value); }
bool aApplication::VarSetFloa(std::uint32_t id, float value) { return ASV_var && ASV_var->VarSetFloa(id, value); }
float aApplication::VarGetFloa(std::uint32_t id) { return ASV_var ? ASV_var->VarGetFloa(id) : 0.0f; }

bool aApplication::VarRemAll() {
    if (!ASV_var) {
        ErrorLog.Error(kWorldErrorCode, "aApplication::VarRemAll -> ASV_var == NULL");
        return false;
    }
    ASV_var->RemAll();
    return true;
}

void aApplication::VarLisAdd(std::int32_t value) {
    if (!ASV_var) return;
    auto last = [this] { return static_cast<std::int8_t>(ASV_var->VarGetByte(kListLast)); };
    // A negative index means an empty list (-1) or a damaged one: nothing to
    // compare with.
    if (last() >= 0) {
        for (std::int32_t i = 0; i <= last(); ++i)
            if (static_cast<std::int8_t>(ASV_var->VarGetByte(kListFirst + static_cast<std::uint32_t>(i))) == value)
                return;
    }
    // A byte index past 127 would wrap to -128, and one below -1 stays
    // negative: the status screen would then page to a negative entry.
    const std::int32_t next = last() + 1;
    if (next < 0 || next > kListIndexMax) {
        ErrorLog.ErrorLong(kWorldErrorCode, "aApplication::VarLisAdd -> Index out of range -> ", last());
        return;
    }
    ASV_var->VarSetByte(kListLast, static_cast<std::uint8_t>(next));
    ASV_var->VarSetByte(kListFirst + static_cast<std::uint32_t>(next), static_cast<std::uint8_t>(value));
    ASV_var->VarSetByte(kListShown, static_cast<std::uint8_t>(next));
}
