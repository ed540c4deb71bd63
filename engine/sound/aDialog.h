// One play of a dialogue: the timed subtitle lines of its lyrics file and
// the lip-sync levels of its dialogue-animation file, on the tick count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/aString.h"

class aLyricLine {
public:
    std::uint32_t time = 0;  // milliseconds from the start of the dialogue
    std::unique_ptr<aString> text;
    std::unique_ptr<aString> text2;  // empty when the line has only one
};

class aDialog {
public:
    // At most this much of a lyrics file is read.
    static constexpr std::int32_t kLyricsBytes = 4096;

    struct Level {
        std::int32_t objectId = 0;
        std::int32_t presentation = 0;
        std::int32_t level = 0;
    };
    struct Range {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int32_t level = 0;
    };

    aDialog() = default;
    ~aDialog() = default;
    aDialog(const aDialog&) = delete;
    aDialog& operator=(const aDialog&) = delete;

    // The files lie under the install root, in the space's DIA directory for
    // the active language; the file name less its last three characters is
    // the base ("Name.wav" goes with "Name.dia" and "Name.dan").
    bool Init(std::uint32_t id, const char* name, std::int32_t space);
    // The same in the current space.
    bool Init(std::uint32_t id, const char* name);
    bool ReadLyrics(const char* path);
    bool ParseLyricLine(const char* line);
    bool ReadDialogAnimation(const char* path);

    // The line shown now, or -1 when the dialogue is over.
    std::int32_t GetCurrentLine() const;
    // "" past the end.
    const char* GetLineText(std::int32_t index) const;
    const char* GetLineText2(std::int32_t index) const;
    void StartClock();
    void UpdateLipSync();
    void ResetLipSync();

    std::uint32_t Id() const { return id_; }
    std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
    const aLyricLine* Line(std::int32_t i) const {
        return i >= 0 && i < LineCount() ? lines_[static_cast<std::size_t>(i)].get() : nullptr;
    }
    bool HasAnimation() const { return hasAnimation_ != 0; }
    std::uint32_t StartTick() const { return startTick_; }
    void SetStartTick(std::uint32_t t) { startTick_ = t; }
    std::uint32_t CurrentLevel() const { return currentLevel_; }
    const std::vector<Level>& Levels() const { return levels_; }
    const std::vector<Range>& Ranges() const { return ranges_; }

private:
    std::uint32_t id_ = 0;
    std::vector<std::unique_ptr<aLyricLine>> lines_;
    std::uint32_t startTick_ = 0;
    std::uint8_t hasAnimation_ = 0;
    std::uint32_t currentLevel_ = 0;
    std::vector<Level> levels_;
    std::vector<Range> ranges_;
};

// "%s%s\\%s\\%s\\%s\\%s<ending>" of the install root, DATA, the space's
// directory, DIA, the language's directory and the base; empty when the
// name is shorter than three characters.
std::string DialogFilePath(const char* name, std::int32_t space, const char* ending);
