// One way an object is shown: images, animations and texts on close-ups
// and layers and level animations on nodes, shown and hidden together. The
// presentation owns what it put on the screens; the close-ups and nodes
// keep pointers to it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/video/aText.h"

class aAnimation;
class aAnimationImage;
class aFileIo;
class aImageHandle;
class aObject;
class aPuzzle;
class aRotation;

class aObjectPresentation final : public aTextOwner {
public:
    explicit aObjectPresentation(aObject* object);
    ~aObjectPresentation();
    aObjectPresentation(const aObjectPresentation&) = delete;
    aObjectPresentation& operator=(const aObjectPresentation&) = delete;

    // A still image with the current space, format 4 and the application's
    // read source, put on the close-up by its drawing order.
    bool addImageToPuzzle(aPuzzle* puzzle, const char* name, std::int32_t x, std::int32_t y, std::uint8_t active,
                          std::uint8_t drawMode, std::int32_t order, std::uint8_t flag, std::uint8_t loadFrom);
    // An animation from frame 1, its frames loaded on demand; its start
    // frame goes among the close-up's images.
    bool addAnimationToPuzzle(aPuzzle* puzzle, const char* name, std::int32_t format, std::int32_t x,
                              std::int32_t y, std::uint8_t drawMode, std::int32_t order, std::int32_t frameCount,
                              float framesPerSecond, std::uint32_t playFlags, std::uint8_t loadFrom);
    bool addImageToRotation(aRotation* rotation, std::int32_t layer);
    bool addAnimationToRotation(aRotation* rotation, std::int32_t layer, std::int32_t frameCount,
                                float framesPerSecond, std::uint32_t playFlags);

    bool Show();
    bool Hide();
    // Hides, then frees the pixels of every close-up image and animation.
    bool HideWithDeallocPuzzle();

    bool SetImgCooOnPuz(std::int32_t x, std::int32_t y);
    // -1 for an image index out of range.
    std::int32_t GetImgCooOnPuzX(std::int32_t index);
    std::int32_t GetImgCooOnPuzY(std::int32_t index);
    bool SetActFra(std::int32_t frame);
    bool SetAniCooOnPuz(std::int32_t x, std::int32_t y);
    bool PauAni();
    bool UnPauAni();
    bool PauTimAni(std::uint32_t duration);
    bool ObjPreSetAniIdeOnPuz(std::int32_t index, std::uint32_t id);
    bool ObjPreSetAniIdeOnRot(std::int32_t index, std::uint32_t id);
    bool ObjPreAddTxtToPuz(aPuzzle* puzzle, const char* text, std::int32_t x, std::int32_t y, std::uint32_t fontId,
                           std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t bgRed,
                           std::int32_t bgGreen, std::int32_t bgBlue);
    bool ObjPreSetTxtToPuz(std::int32_t index, const char* text);
    bool ObjPreSetCooToPuz(std::int32_t index, std::int32_t x, std::int32_t y);
    // 0 for an index out of range.
    std::int32_t ObjPreGetTxtWid(std::int32_t index);

    // Steps every close-up animation, then every node animation.
    void StepAnimations(std::uint32_t now);
    // Each close-up image's record, each close-up animation's, each
    // close-up text's and node text's, then the shown byte.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough);

    std::uint8_t IsShown() const override { return shown_; }
    aObject* GetObject() const { return object_; }
    std::int32_t ImageCount() const { return static_cast<std::int32_t>(images_.size()); }
    aImageHandle* GetImage(std::int32_t index) const;
    std::int32_t PuzzleAnimationCount() const { return static_cast<std::int32_t>(puzzleAnimations_.size()); }
    aAnimationImage* GetPuzzleAnimation(std::int32_t index) const;
    std::int32_t RotationAnimationCount() const { return static_cast<std::int32_t>(rotationAnimations_.size()); }
    aAnimation* GetRotationAnimation(std::int32_t index) const;
    std::int32_t TextCount() const { return static_cast<std::int32_t>(puzzleTexts_.size()); }
    aText* GetText(std::int32_t index) const;

private:
    // The data model's thirteen lists, each owned element kept with the
    // screen it was put on (the parallel lists).
    struct PuzzleImage {
        std::unique_ptr<aImageHandle> image;
        aPuzzle* puzzle;
    };
    struct PuzzleAnimation {
        std::unique_ptr<aAnimationImage> animation;
        aPuzzle* puzzle;
    };
    struct RotationLayer {
        std::int32_t layer;
        aRotation* rotation;
    };
    struct RotationAnimation {
        std::int32_t layer;
        aRotation* rotation;
        aAnimation* animation;  // the node owns it
    };
    struct PuzzleText {
        std::unique_ptr<aText> text;
        aPuzzle* puzzle;
    };
    struct RotationText {
        std::unique_ptr<aText> text;
        aRotation* rotation;
    };

    bool InRange(std::int32_t index, std::size_t count) const {
        return index >= 0 && static_cast<std::size_t>(index) < count;
    }

    aObject* object_ = nullptr;  // not owned
    std::uint8_t shown_ = 0;
    std::vector<PuzzleImage> images_;
    std::vector<PuzzleAnimation> puzzleAnimations_;
    std::vector<RotationLayer> layers_;
    std::vector<RotationAnimation> rotationAnimations_;
    std::vector<PuzzleText> puzzleTexts_;
    std::vector<RotationText> rotationTexts_;
};
