// The large buffers of a node load, kept between loads: a node switch
// writes into memory the process already has instead of fresh pages from
// the system, whose first touches cost more than the decoding itself. Each
// buffer grows to the largest load seen and is freed with its keeper (the
// program's one panorama view).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class PanoramaBuffers {
public:
    enum Kind { kPicture, kCodebook, kBaseImage, kNode, kChannel, kCount };

    // The kept buffer of the kind, lent out until it is given back; empty
    // when there is none (never made, or lent out already).
    std::vector<std::uint8_t> Take(Kind kind);
    // Keeps a buffer for the next load: the larger of two, the one given
    // last when they are alike.
    void Give(Kind kind, std::vector<std::uint8_t>&& buffer);
    // Bytes held now, all kinds together.
    std::size_t Capacity() const;

    // A rectangle of a node's picture, in pixels: columns [x0, x1), rows
    // [y0, y1).
    struct Area {
        std::int32_t x0, y0, x1, y1;
    };
    // Notes the changes to the pixels of the nodes that keep their buffers
    // here, so that the view can tell a picture it has drawn already. A
    // change with an area touches only those pixels (a level merged); one
    // without may touch any (a load or a free).
    void NoteChange() { wholeChanged_ = true; }
    void NoteChange(const Area& area) {
        if (changed_.size() < kAreas)
            changed_.push_back(area);
        else
            wholeChanged_ = true;
    }
    // The changes since the last Forget: whether any may lie anywhere, and
    // the areas of the others.
    bool WholeChanged() const { return wholeChanged_; }
    const std::vector<Area>& ChangedAreas() const { return changed_; }
    void ForgetChanges() {
        wholeChanged_ = false;
        changed_.clear();
    }

private:
    // Past this many areas between two frames, a change counts as whole.
    static constexpr std::size_t kAreas = 64;

    std::array<std::vector<std::uint8_t>, kCount> kept_;
    bool wholeChanged_ = true;
    std::vector<Area> changed_;
};
