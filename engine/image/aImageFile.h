// The shared base of the image-file readers: each is a buffered file, so a
// reader of a loose file reads through its own cache, and each loads into or
// saves from an aImage.
#pragma once

#include <cstdint>

#include "engine/file/aFileIoBuf.h"

class aImage;

class aImageFile : public aFileIoBuf {
public:
    aImageFile() = default;
    ~aImageFile() override = default;

    // readFrom 'e' is a loose file (the image's name), 'f' a record of the
    // art archive of (spaceId, loadFrom); option is aImage::Load's.
    virtual bool LoadImage(aImage* image, char readFrom, std::int32_t spaceId, std::int32_t loadFrom,
                           std::uint8_t option) = 0;
    virtual bool SaveImage(aImage* image) = 0;

    // The save of every reader that writes nothing, and the palette step of
    // the Targa readers: nothing happens, and that counts as done.
    bool ImageSaveStub(aImage* image);

    // The image's Create with its owns flag cleared around it, so that the
    // name and a palette read just before survive; orientation 2 (the bottom
    // row stored first), as every reader creates.
    static bool CreateImage(aImage* image, std::int32_t format, std::int32_t width, std::int32_t height);
    // Stored row k, counted from the start of the buffer.
    static std::uint8_t* StoredRow(const aImage& image, std::int32_t k);

protected:
    // The packed readers give their decoders this much zeroed room past the
    // bytes a file announces, and let a decoder end up to kSlackBytes past
    // them before that counts as an error: a chunk whose code stream ends
    // within a byte decodes one more value from the padding.
    static constexpr std::int64_t kSpare = 1024;
    static constexpr std::int64_t kSlackBytes = 64;

public:

    // 32-bit pictures with alpha are pre-multiplied once, at load, for the
    // display they will be drawn on. On a 16-bit display each row becomes
    // screen pixels with alpha as it is read (ScreenPreAlpha). On a 32-bit
    // display the rows are stored in the opposite order, the file's first
    // row last, so that stored row 0 is the picture's top row as the 32-bit
    // blits draw it, and the whole picture is pre-multiplied once at the end.
    class PreAlpha32 {
    public:
        // The display's depth as the shell set it.
        explicit PreAlpha32(aImage& image);
        PreAlpha32(aImage& image, std::int32_t displayBits) : image_(image), display32_(displayBits == 32) {}

        // Where the file's row i goes.
        std::uint8_t* Row(std::int32_t i) const;
        // Called on each row once its bytes are in.
        void RowDone(std::uint8_t* row) const;
        // Called once every row is in.
        void Finish() const;

    private:
        aImage& image_;
        bool display32_;
    };
};
