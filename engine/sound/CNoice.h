// One family with the mixer (Noice.h): the sounds and the table that holds
// them include each other.
// The sounds of the mixer: one registered sound each, played whole from a
// static device buffer (CNoiceD) or streamed through a ring (CNoiceS), with
// its volume, its kind's volume and its pan.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sound/aSoundStream.h"
#include "engine/sound/aStaticSoundBuffer.h"

class CNoice {
public:
    static constexpr std::uint32_t kDialogue = 5;

    virtual ~CNoice() = default;
    CNoice(const CNoice&) = delete;
    CNoice& operator=(const CNoice&) = delete;

    // DirectSound volume (-10000..0) and pan (-10000..10000).
    virtual void SetBufferVolume(std::int32_t volume) = 0;
    virtual void SetBufferPan(std::int32_t pan) = 0;
    virtual bool IsPlaying() = 0;
    virtual void Close() = 0;
    virtual void Play(std::uint32_t loop) = 0;
    virtual void Stop() = 0;
    virtual void Preload() = 0;
    virtual void Unload() = 0;
    virtual bool IsPreloaded() = 0;

    // Each clamps its value (volumes 0..100, pan -100..100) and applies it.
    void SetVolume(std::int32_t volume);
    void SetKindVolume(std::int32_t volume);
    void SetPan(std::int32_t pan);
    void ApplyVolumeAndPan();
    // True once when a watched sound has stopped by itself; it is then
    // stopped for good (its buffer or stream freed).
    bool CheckFinished();
    // The file's path: the registered space's SOUND directory on the disc
    // or the install root, with the language's directory for dialogue.
    std::string BuildPath() const;

    // The mixer's values: the product of the three volumes, in hundredths of
    // a decibel, and the pan.
    static std::int32_t DeviceVolume(std::int32_t volume, std::int32_t kindVolume, float global);
    static std::int32_t DevicePan(std::int32_t pan);

    std::uint32_t id = 0;
    std::uint32_t kind = 0;
    char name[256] = {};
    std::uint32_t watch = 0;
    std::uint8_t loadFrom = 0;
    std::int32_t volume = 100;
    std::int32_t kindVolume = 100;
    std::int32_t pan = 0;
    std::uint32_t loop = 0;
    std::uint32_t type = 0;  // 0 RIFF wave, 1 ".wac", 2 ".was"
    std::uint32_t space = 0;
    std::uint8_t started = 0;
    // Set on the sounds the world definitions registered at start-up: only
    // these are in the save section, so that a sound added while the game
    // runs does not shift the records after it.
    std::uint8_t registered = 0;

protected:
    CNoice(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::uint32_t type);
};

class CNoiceD final : public CNoice {
public:
    CNoiceD(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::uint32_t type)
        : CNoice(id, kind, name, loadFrom, type) {}
    ~CNoiceD() override;

    void SetBufferVolume(std::int32_t volume) override;
    void SetBufferPan(std::int32_t pan) override;
    bool IsPlaying() override;
    void Close() override;
    void Play(std::uint32_t loop) override;
    void Stop() override;
    void Preload() override;
    void Unload() override;
    bool IsPreloaded() override { return preloaded_ != 0; }

    const aStaticSoundBuffer& Buffer() const { return buffer_; }

private:
    aStaticSoundBuffer buffer_;
    std::uint32_t preloaded_ = 0;
};

class CNoiceS final : public CNoice {
public:
    CNoiceS(std::uint32_t id, std::uint32_t kind, const char* name, std::uint8_t loadFrom, std::uint32_t type,
            std::int32_t chunk)
        : CNoice(id, kind, name, loadFrom, type), chunk_(chunk) {}
    ~CNoiceS() override;

    void SetBufferVolume(std::int32_t volume) override;
    void SetBufferPan(std::int32_t pan) override;
    bool IsPlaying() override;
    void Close() override;
    void Play(std::uint32_t loop) override;
    void Stop() override;
    void Preload() override {}
    void Unload() override {}
    bool IsPreloaded() override { return false; }

    aSoundStream& Stream() { return stream_; }
    std::int32_t Chunk() const { return chunk_; }

private:
    aSoundStream stream_;
    std::int32_t chunk_ = 0;
};
