/*
 * Keeps two owned arrays: the fonts, found by id, and the paths of font files registered with the
 * platform. Add fills the first, and the two lookups hand out pointers that its fonts still own. A
 * font file has to go through AddResource before the Add that names its face. Either array can be
 * null after a failed allocation, so the methods check before use. A file-wide pointer, not
 * owning, names the current handler.
 */
#include "engine/video/aFontHandler.h"

#include <new>

#include "engine/core/aErrorLog.h"
#include "engine/video/aFont.h"
#include "engine/core/aString.h"
#include "platform/Platform.h"

namespace {
aFontHandler* gCurrent = nullptr;
}  // namespace

aFontHandler* aFontHandler::Current() { return gCurrent; }
void aFontHandler::SetCurrent(aFontHandler* handler) { gCurrent = handler; }

aFontHandler::aFontHandler()
    : fon_(new (std::nothrow) aPtrArray()), res_(new (std::nothrow) aPtrArray()) {}

aFontHandler::~aFontHandler() {
    // Destroying a handler that is not the current one leaves the pointer alone. Fonts are then
    // released before the font files they may have been made from.
    if (gCurrent == this) gCurrent = nullptr;
    RemoveAll();
    if (fon_) fon_->DeleteAll<aFont>();
    fon_.reset();
    RemoveAllResources();
    if (res_) res_->DeleteAll<aString>();
    res_.reset();
}

bool aFontHandler::AddResource(const char* path) {
    if (!path || !plat::Fonts().AddFontFile(path)) {
        ErrorLog.ErrorString(10000, "aFontHandler::AddResource -> Font is not Added -> ", path);
        return false;
    }
    // Nothing listens for a font-change broadcast here: the new faces are
    // found by the next font created.
    aString* copy = new (std::nothrow) aString(path);
    if (copy && res_) res_->Add(copy);
    else delete copy;
    return true;
}

bool aFontHandler::RemoveAllResources() {
    if (!res_) {
        ErrorLog.Error(10000, "aFontHandler::RemoveAllResources -> res == NULL");
        return false;
    }
    // The files are unregistered while the strings holding their paths still exist; the loop below
    // then frees those strings.
    for (std::int32_t i = 0; i < res_->count; ++i) {
        auto* path = res_->Get<aString>(i);
        if (path && path->Text()) plat::Fonts().RemoveFontFile(path->Text());
    }
    while (res_->count > 0) {
        delete res_->Get<aString>(0);
        res_->RemoveAt(0);
    }
    return true;
}

bool aFontHandler::Add(std::uint32_t id, const char* face, std::int32_t height, std::int32_t weight,
                       std::int32_t underline, std::int32_t italic, std::int32_t strikeOut) {
    if (!fon_) {
        ErrorLog.Error(10000, "aFontHandler::Add -> fon == NULL");
        return false;
    }
    // A taken id is refused and the font already under it stays.
    if (fon_->FindById<aFont>(static_cast<std::int32_t>(id))) {
        ErrorLog.ErrorLong(10000, "aFontHandler::Add -> ID already exist -> ", static_cast<std::int32_t>(id));
        return false;
    }
    auto* font = new (std::nothrow) aFont();
    if (!font) {
        ErrorLog.Error(10000, "aFontHandler::Add -> new failed");
        return false;
    }
    // The font joins the array only after Init succeeds, so a failed one is never found by id.
    if (!font->Init(id, face, height, weight, underline, italic, strikeOut)) {
        delete font;
        ErrorLog.Error(10000, "aFontHandler::Add -> Init failed");
        return false;
    }
    fon_->Add(font);
    return true;
}

bool aFontHandler::RemoveAll() {
    if (!fon_) {
        ErrorLog.Error(10000, "aFontHandler::RemoveAll -> fon == NULL");
        return false;
    }
    while (fon_->count > 0) {
        delete fon_->Get<aFont>(0);
        fon_->RemoveAt(0);
    }
    return true;
}

plat::Font* aFontHandler::GetFontHandler(std::uint32_t id) {
    if (!fon_) {
        ErrorLog.Error(10000, "aFontHandler::GetFontHandler -> fon == NULL");
        return nullptr;
    }
    aFont* font = fon_->FindById<aFont>(static_cast<std::int32_t>(id));
    if (!font) {
        ErrorLog.ErrorLong(10000, "aFontHandler::GetFontHandler -> ID does not exist -> ",
                           static_cast<std::int32_t>(id));
        return nullptr;
    }
    // The pointer is borrowed: it dies with its aFont, for instance in RemoveAll, and the caller
    // must not delete it.
    return font->handle.get();
}

plat::Font* aFontHandler::FindFont(std::uint32_t id) {
    aFont* font = fon_ ? fon_->FindById<aFont>(static_cast<std::int32_t>(id)) : nullptr;
    return font ? font->handle.get() : nullptr;
}
