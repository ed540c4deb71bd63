// Anything the player can click, press, drag or take: its flags, the
// rectangles where it can be used, its presentations, its four cursor
// descriptors and the animated icon the bag shows for it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aPtrArray.h"
#include "engine/core/aString.h"

class aAccesibility;
class aAnimationImage;
class aFileIo;
class aObjectPresentation;
class aPuzzle;
class aRotation;

// How a cursor is built for an object: a still picture (type 3) or an
// animation (type 4), its hot point and options.
struct aCursorDescriptor {
    static constexpr std::int32_t kRecordSize = 29;

    std::int32_t hotX = 0;
    std::int32_t hotY = 0;
    std::int32_t a = 0;
    std::int32_t type = 3;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t option = 3;
    std::uint8_t readFrom = 'e';
};

class aObject {
public:
    // Flag bits.
    static constexpr std::uint8_t kClick = 1;
    static constexpr std::uint8_t kPress = 2;
    static constexpr std::uint8_t kDrag = 4;
    static constexpr std::uint8_t kTake = 8;
    static constexpr std::int32_t kDescriptorBytes = 4 * aCursorDescriptor::kRecordSize;

    aObject(std::uint32_t id, const char* name, const char* icon, std::uint8_t flags);
    ~aObject();
    aObject(const aObject&) = delete;
    aObject& operator=(const aObject&) = delete;

    bool addAccesibility(aPuzzle* puzzle, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, std::uint8_t active, std::int32_t cursorId, std::int32_t extra);
    bool addAccesibility(aRotation* rotation, std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, std::uint8_t active, std::int32_t cursorId, std::int32_t extra);
    bool SetAccesibilityKey(std::int32_t index, std::int32_t key);
    bool addPresentation();

    // Forwarders to presentation number index; an index out of range logs
    // "aObject::<name> -> Wrong Presentation ID -> " and gives false or 0.
    bool addObjectImageToPuz(std::int32_t index, aPuzzle* puzzle, const char* name, std::int32_t x, std::int32_t y,
                             std::uint8_t active, std::uint8_t drawMode, std::int32_t order, std::uint8_t flag,
                             std::uint8_t loadFrom);
    bool addAnimationToPuz(std::int32_t index, aPuzzle* puzzle, const char* name, std::int32_t format,
                           std::int32_t x, std::int32_t y, std::uint8_t drawMode, std::int32_t order,
                           std::int32_t frameCount, float framesPerSecond, std::uint32_t playFlags,
                           std::uint8_t loadFrom);
    bool addImageToRot(std::int32_t index, aRotation* rotation, std::int32_t layer);
    bool addAnimationToRot(std::int32_t index, aRotation* rotation, std::int32_t layer, std::int32_t frameCount,
                           float framesPerSecond, std::uint32_t playFlags);
    bool ObjPreSetImgCooOnPuz(std::int32_t index, std::int32_t x, std::int32_t y);
    std::int32_t ObjPreGetImgCooOnPuzX(std::int32_t index, std::int32_t image);
    std::int32_t ObjPreGetImgCooOnPuzY(std::int32_t index, std::int32_t image);
    bool ShowPresentation(std::int32_t index);
    bool HidePresentation(std::int32_t index);
    bool HideWithDeallocPuzzle(std::int32_t index);
    bool ObjPreAniSetActFra(std::int32_t index, std::int32_t frame);
    bool ObjPreSetAniCooOnPuz(std::int32_t index, std::int32_t x, std::int32_t y);
    bool ObjPrePauAni(std::int32_t index);
    bool ObjPreUnPauAni(std::int32_t index);
    bool ObjPrePauTimAni(std::int32_t index, std::uint32_t duration);
    bool ObjPreSetAniIdeOnPuz(std::int32_t index, std::int32_t animation, std::uint32_t id);
    bool ObjPreSetAniIdeOnRot(std::int32_t index, std::int32_t animation, std::uint32_t id);
    bool ObjPreAddTxtToPuz(std::int32_t index, aPuzzle* puzzle, const char* text, std::int32_t x, std::int32_t y,
                           std::uint32_t fontId, std::int32_t red, std::int32_t green, std::int32_t blue,
                           std::int32_t bgRed, std::int32_t bgGreen, std::int32_t bgBlue);
    bool ObjPreSetTxtToPuz(std::int32_t index, std::int32_t text, const char* value);
    std::int32_t ObjPreGetTxtWid(std::int32_t index, std::int32_t text);
    bool ObjPreSetTxtCooToPuz(std::int32_t index, std::int32_t text, std::int32_t x, std::int32_t y);

    bool ShowAllPresentations();
    bool HideAllPresentations();
    bool HideAllWithDeallocPuzzle();

    // Seven values in the descriptor's order, then the read source.
    bool SetPasDraCur(std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type, std::int32_t b,
                      std::int32_t c, std::int32_t option, std::uint8_t readFrom);
    bool SetActDraCur(std::int32_t hotX, std::int32_t hotY, std::int32_t a, std::int32_t type, std::int32_t b,
                      std::int32_t c, std::int32_t option, std::uint8_t readFrom);
    aAnimationImage* GetBagAnimation() const { return bagAnimation_.get(); }
    // Takes the animated icon the bag shows for the object.
    void SetBagAnimation(std::unique_ptr<aAnimationImage> animation);

    // The four descriptors (116 bytes), each accessibility's record, each
    // presentation's, then the bag animation's when there is one. A failed
    // read leaves the record that failed as it was.
    bool LoadSave(aFileIo* fp, std::uint8_t mode, std::int32_t passThrough);

    // Set on what the world definitions registered at start-up: only such
    // elements have a record in a save file, so that what is added while the
    // game runs does not shift the records after it.
    bool IsRegistered() const { return registered_ != 0; }
    void SetRegistered(bool on) { registered_ = on ? 1 : 0; }

    std::uint32_t Id() const { return id_; }
    std::uint8_t GetFlags() const { return flags_; }
    // "" when none.
    const char* GetName() const;
    const char* GetIcon() const;
    aPtrArray& Accesibilities() { return accesibilities_; }
    std::int32_t AccesibilityCount() const { return accesibilities_.count; }
    aAccesibility* GetAccesibility(std::int32_t index) const { return accesibilities_.Get<aAccesibility>(index); }
    std::int32_t PresentationCount() const { return presentations_.count; }
    aObjectPresentation* GetPresentation(std::int32_t index) const {
        return presentations_.Get<aObjectPresentation>(index);
    }
    const aCursorDescriptor& PassiveHand() const { return passiveHand_; }
    const aCursorDescriptor& ActiveHand() const { return activeHand_; }
    const aCursorDescriptor& PassiveDrag() const { return passiveDrag_; }
    const aCursorDescriptor& ActiveDrag() const { return activeDrag_; }

private:
    // The presentation of index, or null after the forwarder's line.
    aObjectPresentation* Presentation(std::int32_t index, const char* forwarder) const;
    bool AddAccesibility(aAccesibility* accesibility);

    std::uint32_t id_;
    std::unique_ptr<aString> name_;
    std::unique_ptr<aString> icon_;
    std::uint8_t flags_;
    aPtrArray accesibilities_;  // owned
    aPtrArray presentations_;   // owned
    aCursorDescriptor passiveHand_, activeHand_, passiveDrag_, activeDrag_;
    std::unique_ptr<aAnimationImage> bagAnimation_;
    std::uint8_t registered_ = 0;
};
