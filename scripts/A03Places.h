// Act 3's remembered places: the pearl casket, the opened casket and the
// three letters are close-ups opened from wherever the player stands, from
// the scene or from the bag, and their way back leads there. A place is a
// byte (1: a node, else a close-up) and a dword (its id).
#pragma once

#include <cstdint>

#include "scripts/ScriptCalls.h"
#include "world/app/aApplication.h"

struct A03Place {
    std::int32_t onNode;  // byte variable
    std::int32_t id;      // dword variable
};

inline constexpr A03Place kA03CasketPlace{30038, 30037};
inline constexpr A03Place kA03OpenedCasketPlace{30040, 30039};
inline constexpr A03Place kA03LetterPlace{30032, 30031};

// The close-up active now, or 0 on a node.
inline std::int32_t A03ActiveCloseUp(aApplication& app) { return app.IsRotAct() ? 0 : app.GetActPuzId(); }

inline void A03RememberPlace(aApplication& app, ScriptCalls& c, A03Place place) {
    const bool onNode = app.IsRotAct();
    c.Run({sp::ByteSet(place.onNode, onNode ? 1 : 0)});
    c.VarSetDwrd(place.id, onNode ? app.GetActRotId() : app.GetActPuzId());
}

inline void A03BackToPlace(aApplication& app, ScriptCalls& c, A03Place place) {
    const std::int32_t id = app.VarGetDwrd(static_cast<std::uint32_t>(place.id));
    if (app.VarGetByte(static_cast<std::uint32_t>(place.onNode)) == 1)
        c.Run({sp::Node(id)});
    else
        c.Run({sp::CloseUp(id)});
}
