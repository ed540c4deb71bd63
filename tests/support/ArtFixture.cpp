/*
 * Writes the records as an archive file, opens it through a handler of its own and installs that
 * handler for the application.
 */
#include "tests/support/ArtFixture.h"

ArtFixture::ArtFixture(const TestPlatform& platform, const At3Writer& records) {
    const auto bytes = records.Bytes();
    platform.WriteHostFile("inst/DATA/SY.at3", std::string(bytes.begin(), bytes.end()));
    handler_ = std::make_unique<aArtHandler>(paths_);
    opened_ = handler_->Init() && handler_->Open(aArtHandler::kSystemSpace, 2);
    SetAppArtHandler(handler_.get());
}

ArtFixture::~ArtFixture() {
    // Uninstalled first, so the application never points at a closed handler.
    SetAppArtHandler(nullptr);
    handler_->DeInit();
}
