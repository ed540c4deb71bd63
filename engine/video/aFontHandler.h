// The fonts of the game by id, and the font files it added.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/aHandler.h"
#include "engine/core/aPtrArray.h"
#include "platform/Font.h"

class aFontHandler : public aHandler {
public:
    aFontHandler();
    ~aFontHandler() override;
    aFontHandler(const aFontHandler&) = delete;
    aFontHandler& operator=(const aFontHandler&) = delete;

    bool AddResource(const char* path);
    bool RemoveAllResources();
    bool Add(std::uint32_t id, const char* face, std::int32_t height, std::int32_t weight, std::int32_t underline,
             std::int32_t italic, std::int32_t strikeOut);
    bool RemoveAll();
    // The font of an id, or null (logged).
    plat::Font* GetFontHandler(std::uint32_t id);
    // The same without the line, for a draw that has told of the id already.
    plat::Font* FindFont(std::uint32_t id);

    std::int32_t FontCount() const { return fon_ ? fon_->count : 0; }
    std::int32_t ResourceCount() const { return res_ ? res_->count : 0; }

    // The application's handler, through which texts are measured and drawn;
    // null while there is none. The application sets it when it builds its
    // handler; a handler that is destroyed clears it.
    static aFontHandler* Current();
    static void SetCurrent(aFontHandler* handler);

private:
    std::unique_ptr<aPtrArray> fon_;  // aFont
    std::unique_ptr<aPtrArray> res_;  // aString, the added file paths
};
