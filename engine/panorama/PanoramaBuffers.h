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

    // Counts the changes to the pixels of the nodes that keep their buffers
    // here (a load, a level merged, a free), so that the view can tell a
    // picture it has drawn already.
    void NoteChange() { ++revision_; }
    std::uint64_t Revision() const { return revision_; }

private:
    std::array<std::vector<std::uint8_t>, kCount> kept_;
    std::uint64_t revision_ = 0;
};
