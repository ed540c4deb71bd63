// What the drag state asks of the application for its cursors: the two drag
// cursors of the object being dragged, and their removal when the drag ends.
// The application implements it; tests pass a recording fake.
#pragma once

#include <cstdint>

class aDragCursors {
public:
    virtual ~aDragCursors() = default;
    // Builds cursors 3 and 4 from the object's drag-cursor descriptors.
    virtual void SetDragCursors(std::int32_t objectId) = 0;
    // Deletes every cursor of type 3 and selects cursor 50.
    virtual void DeleteDragCursors() = 0;
};
