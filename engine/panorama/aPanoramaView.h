// The panorama view: projects the corners of a 40 x 28 grid of tiles from
// the camera onto panorama coordinates, maps screen points back, and draws
// the picture area through the rasteriser. The camera values themselves
// live with each node.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/panorama/PanoramaBuffers.h"
#include "engine/panorama/PanoramaRaster.h"

class CLumorixStream;

// The camera fields a node keeps, in their order.
struct aPanoramaCamera {
    float amplitude = 1.0f;  // effect amplitude
    float phaseRange = 0.3f;
    float rippleWeightRange = 3.0f;
    float wobbleSpeed = 1.0f;
    float rippleSpeed = 1.0f;
    float random[8] = {};
    std::uint8_t wobble = 0;
    std::uint8_t ripple = 0;
    std::uint8_t freeze = 0;
    float yaw = 225.0f;  // degrees, 135 less than the angles the scripts give
    float pitch = 0.0f;
    float fov = 85.0f;
};

// Field of view limits of the camera set-up.
constexpr float kPanoramaMinFov = 30.0f;
constexpr float kPanoramaMaxFov = 87.0f;

// The view parameters: one set for the program, refreshed from the node
// drawn and its camera every frame.
class aPanoramaView {
public:
    struct Vec {
        double x, y, z;
    };

    aPanoramaView();

    // Starts the effects of a freshly loaded node: effect ticks, ripple
    // weights and the camera's eight random values, from the C run-time
    // generator; forgets the wrap errors already logged.
    void StartEffects(aPanoramaCamera& camera, std::uint32_t now);
    // Image parameters and the code map and codebook of the node drawn.
    void SetImage(const CLumorixStream& stream);
    // Field of view, yaw and pitch brought into range (the camera is
    // changed), basis, corners, projection grid and ripple.
    void SetUpCamera(aPanoramaCamera& camera);
    // A view point (x, y) to panorama coordinates in tenths of a degree.
    void Lookup(std::int32_t& x, std::int32_t& y) const;
    // Clamps the grid rows and draws the 40 x 28 tiles; dst is the top-left
    // of the picture area. Nothing happens while no node is set.
    void Render(std::uint8_t* dst, std::ptrdiff_t pitch);
    // The same with the plain scalar tile loop (tests and benchmarks).
    void RenderReference(std::uint8_t* dst, std::ptrdiff_t pitch);
    // Render for a node whose stream keeps its buffers in this view's
    // keeper, so that every change to its pixels is noted there: a frame
    // with the grid of the frame drawn last, whose picture changed nowhere
    // the grid reads since, is that frame, copied rather than drawn again.
    void RenderRetained(std::uint8_t* dst, std::ptrdiff_t pitch);
    // Frames rasterised since the view was made (a copied frame is not).
    std::uint64_t Rasterised() const { return rasterised_; }

    // Ticks of the frame step, in milliseconds.
    std::uint32_t frameTick = 0;
    std::uint32_t effectStart = 0;
    float frameSeconds = 0.0f;

    // Image parameters, from the node's base image header.
    float verticalSpan = 140.0f;
    float verticalCentre = 0.0f;
    float horizontalSpan = 360.0f;
    float horizontalCentre = 180.0f;
    std::int32_t height = 1024;
    float heightF = 1024.0f;
    std::int32_t lowestRow = 0;
    std::int32_t highestRow = (1024 - 2) * 65536;

    // Computed by the camera set-up.
    float horizontalFov = 0.0f;
    float verticalFov = 0.0f;
    float cosHalfFov = 0.0f;
    float halfExtentX = 0.0f;
    float halfExtentY = 0.0f;
    Vec basis[3] = {};    // right, up, forward
    Vec corners[4] = {};  // top-left, top-right, bottom-left, bottom-right

    PanoramaSource source;
    PanoramaGrid grid = {};
    // [corner column][corner row]
    float rippleWeights[44][32] = {};
    PanoramaWrapLog wrapLog;
    // The large buffers of the node loads, kept from one node to the next.
    PanoramaBuffers buffers;

private:
    void BuildGrid();

    // What the grid is projected from, and the grid it gave: a camera at
    // rest gives the same grid each frame, without its trigonometry.
    struct GridFrom {
        Vec corners[4];
        double verticalCentre, verticalSpan, horizontalCentre, horizontalSpan, height;
    };
    struct BuiltGrid {
        bool held = false;
        GridFrom from = {};
        std::int32_t x[kPanoramaTilesDown + 1][kPanoramaTilesAcross + 1] = {};
        std::int32_t y[kPanoramaTilesDown + 1][kPanoramaTilesAcross + 1] = {};
    };
    BuiltGrid built_;

    // The last frame RenderRetained drew, with what it was drawn from; its
    // pixels are held only while the camera stays where it was drawn.
    struct Retained {
        bool drawn = false;
        bool held = false;
        PanoramaSource source;
        PanoramaGrid grid = {};
        std::vector<std::uint8_t> pixels;
    };
    Retained retained_;
    std::uint64_t rasterised_ = 0;
};

// The program's one view.
aPanoramaView& ThePanoramaView();
