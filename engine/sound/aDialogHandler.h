// The playing dialogues of the application: draws the first one's current
// subtitle centred at the bottom of the screen each frame, steps its
// lip-sync, and reports its end to the scene scripts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aPtrArray.h"
#include "engine/video/aText.h"

class aDialog;

class aDialogHandler {
public:
    aDialogHandler();
    ~aDialogHandler();
    aDialogHandler(const aDialogHandler&) = delete;
    aDialogHandler& operator=(const aDialogHandler&) = delete;

    // A background of (-1, -1, -1) means none.
    bool Init(std::uint32_t fontId, std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t bgR,
              std::int32_t bgG, std::int32_t bgB, std::int32_t baseline, std::int32_t gap);
    bool SetColor(std::int32_t r, std::int32_t g, std::int32_t b);
    bool SetBackColor(std::int32_t r, std::int32_t g, std::int32_t b);
    // Takes the dialogue and starts its clock; a subtitle font that is
    // missing is reported again, once.
    bool AddDialog(aDialog* dialog);
    // Deletes the first dialogue of the id.
    bool RemoveDialog(std::uint32_t id);
    bool IsPlaying(std::uint32_t id);
    bool IsPlaying();
    // Each frame, before the software cursor.
    void Update();

    void SetVisible(bool visible) { visible_ = visible ? 1 : 0; }
    bool Visible() const { return visible_ != 0; }
    std::int32_t Count() const { return dia_ ? dia_->count : 0; }
    aDialog* Get(std::int32_t i) const { return dia_ ? dia_->Get<aDialog>(i) : nullptr; }
    aDialog* Find(std::uint32_t id) const;

private:
    std::uint32_t fontId_ = 0;
    std::int32_t red_ = 0, green_ = 0, blue_ = 0;
    std::int32_t bgRed_ = -1, bgGreen_ = -1, bgBlue_ = -1;
    std::int32_t baseline_ = 0;
    std::int32_t gap_ = 0;
    std::unique_ptr<aPtrArray> dia_;  // aDialog, owned
    // The subtitle's two lines, kept from frame to frame so that a missing
    // font is reported once a dialogue, not once a frame.
    aText first_, second_;
    std::uint8_t visible_ = 1;
};
