// The application's cursors by id, and the one drawn at the pointer every
// frame. Cursor 50 is the fallback it selects after a deletion or when the
// current index lies beyond the list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/aCursor.h"
#include "engine/core/aPtrArray.h"

class aCursorHandler {
public:
    static constexpr std::int32_t kFallback = 50;

    aCursorHandler();
    ~aCursorHandler();
    aCursorHandler(const aCursorHandler&) = delete;
    aCursorHandler& operator=(const aCursorHandler&) = delete;

    // type 1 system, 2 resource, 3 picture, 4 animation. d is the load kind
    // (3 the CURSOR directory, 4 LSTICON) and e the read source ('e' or 'f');
    // a (frames), b (frames per second) and c (play flags) matter only for
    // animations. A cursor that cannot be set up is deleted, not added.
    bool Add(std::int32_t id, const char* name, std::int32_t type, std::uint8_t flag, std::int32_t a, float b,
             std::uint32_t c, std::int32_t d, char e);
    bool DeleteTypeDelete(std::uint8_t type);
    bool Set(std::int32_t id);
    // The hover sets the cursor of what lies under the pointer every frame:
    // while it runs, an id that names no cursor (a script's or a damaged
    // save's) is logged once, until ForgetMissingIds, which the application
    // calls for each new screen. Other callers hear of every miss.
    void SetHovering(bool hovering) { hovering_ = hovering; }
    void ForgetMissingIds() { missingTold_.clear(); }
    // Draws the current cursor at (x, y).
    bool Set(aDeviceContext dc, std::int32_t x, std::int32_t y);
    bool SetOffset(std::int32_t id, std::int32_t x, std::int32_t y);
    std::int32_t GetType();

    std::int32_t Count() const { return cursors_ ? cursors_->count : 0; }
    aCursor* Get(std::int32_t index) const { return cursors_ ? cursors_->Get<aCursor>(index) : nullptr; }
    std::int32_t CurrentIndex() const { return current_; }

private:
    aCursor* Find(std::int32_t id, std::int32_t* index = nullptr) const;
    // Set up a picture cursor by its path; false when it failed (logged).
    bool InitImage(aCursorImage& cursor, std::int32_t id, const char* name, std::uint8_t flag, std::int32_t kind,
                   char readFrom);

    std::unique_ptr<aPtrArray> cursors_;
    std::int32_t current_ = 0;
    std::vector<std::int32_t> missingTold_;
    bool hovering_ = false;
};
