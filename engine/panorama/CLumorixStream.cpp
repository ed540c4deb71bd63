/*
 * Loads a base panorama and its levels, then keeps a decoded picture in step with the levels that
 * are switched on. SetLevels gives the name and level count that InitFull needs to read either
 * loose files or one packed container. The setters only record a wish and mark a level dirty;
 * MergeLevels later writes the chosen codes into the base code map and decodes the rectangles that
 * changed. Each level keeps a background copy of the base codes under it, which is what switching
 * it off restores. A keeper, when present, carries large buffers from one load to the next.
 */
#include "engine/panorama/CLumorixStream.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "engine/core/ByteReader.h"
#include "engine/panorama/CLumorixFile.h"
#include "engine/core/aErrorLog.h"
#include "engine/compression/aSecComLxi.h"

namespace {

// Kinds of bad level and state numbers, each logged once per load.
enum Reported {
    // These values serve as bit numbers in reported_ and as indexes into the message table in
    // CheckLevel, so their order must match that table.
    kSetStateLevel,
    kSetImageLevel,
    kSetImageState,
    kGetStateLevel,
    kGetEnabledLevel,
};

// A level file holds at least a 52-byte header a state.
constexpr std::int64_t kMaxStates = CLumorixImageHeader::kMaxBytes / CLumorixImageHeader::kHeaderBytes;

// Formats twice, first to measure and then to write. The extra byte is room for the terminator and
// is cut off at the end. A negative level means the format takes only the name.
std::string Printf(const char* format, const char* name, int level = -1) {
    int n = level < 0 ? std::snprintf(nullptr, 0, format, name) : std::snprintf(nullptr, 0, format, name, level);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
    if (level < 0)
        std::snprintf(out.data(), out.size(), format, name);
    else
        std::snprintf(out.data(), out.size(), format, name, level);
    out.resize(out.size() - 1);
    return out;
}

int ClampShift(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }

}  // namespace

void CLumorixLevel::FreeImages() {
    states.clear();
    background.Free();
}

CLumorixStream::CLumorixStream() = default;

CLumorixStream::~CLumorixStream() = default;

// Drops the old levels first. The count is stored only once the array exists, so the level check
// cannot let an index through to a null array.
bool CLumorixStream::SetLevels(std::int32_t count, const char* name) {
    name_ = name;
    levels_.reset();
    levelCount_ = 0;
    if (count <= 0) return true;
    levels_.reset(new (std::nothrow) CLumorixLevel[static_cast<std::size_t>(count)]);
    if (!levels_) return false;
    levelCount_ = count;
    return true;
}

void CLumorixStream::InitFull(std::uint32_t mode, int blueShift, int blueBits, int greenShift, int greenBits,
                              int redShift, int redBits, std::uint32_t bufferLength, int pixelBytes) {
    CLumorixPixelFormat format;
    format.blueShift = blueShift;
    format.blueBits = blueBits;
    format.greenShift = greenShift;
    format.greenBits = greenBits;
    format.redShift = redShift;
    format.redBits = redBits;
    format.pixelBytes = pixelBytes;
    InitFull(mode, format, bufferLength);
}

void CLumorixStream::InitFull(std::uint32_t mode, const CLumorixPixelFormat& format, std::uint32_t bufferLength) {
    format_ = format;
    // Anything other than 4 is treated as 2 here, so the buffer sizes and the codebook conversion
    // agree on the pixel size.
    if (format_.pixelBytes != 4) format_.pixelBytes = 2;
    // Clearing the bits lets each kind of bad number be logged once more for this load.
    reported_ = 0;
    // The base map is about to be replaced. With the old write list kept, an equal merge would be
    // skipped and its codes would never reach the new map.
    merged_.clear();
    if (mode == 0)
        InitLoose();
    else
        InitPacked(bufferLength);
    Changed();
}

// The lend must come before the read, which is where the buffer is allocated. Format must be set
// already, since it fixes the size of both the codebook and the picture.
bool CLumorixStream::ReadBase(CLumorixFileBase* file) {
    if (keeper_) base_.Lend(keeper_->Take(PanoramaBuffers::kBaseImage));
    if (!base_.Read(file, true)) return false;
    const std::size_t pixel = static_cast<std::size_t>(format_.pixelBytes);
    const std::size_t codebookBytes = kPanoramaCodebookPixels * pixel;
    // For a base 1024 rows high at 4 bytes a pixel this is (1024 * 2048 + spare) * 4 bytes.
    const std::size_t pictureBytes = (static_cast<std::size_t>(base_.height) * kPanoramaWidth + kPanoramaPictureSpare) * pixel;
    if (keeper_) {
        codebook_ = keeper_->Take(PanoramaBuffers::kCodebook);
        picture_ = keeper_->Take(PanoramaBuffers::kPicture);
    }
    try {
        // Only grown: what lies past this load's size is never read.
        if (codebook_.size() < codebookBytes) codebook_.resize(codebookBytes);
        if (picture_.size() < pictureBytes) picture_.resize(pictureBytes);
    } catch (const std::bad_alloc&) {
        FreeBuffers();
        return false;
    }
    // Zero past the file's entries, as a fresh buffer was.
    std::memset(codebook_.data(), 0, codebookBytes);
    ConvertCodebook(base_.Codebook(), format_, codebook_.data());
    // Only the spare pixels at the end of this load's size are cleared; the decode below covers
    // the picture rows themselves.
    std::memset(picture_.data() + pictureBytes - kPanoramaPictureSpare * pixel, 0, kPanoramaPictureSpare * pixel);
    // Source() gives an empty description until the base and the codebook are in place, so the
    // first full decode comes last.
    PanoramaDecode(Source(), picture_.data(), 0, static_cast<std::int32_t>(base_.height), 0, kPanoramaWidth);
    return true;
}

void CLumorixStream::InitLoose() {
    ErrorLog.Error(0, "CLumorixStream::InitFull pre init background");
    if (!name_) return;
    const std::string basePath = Printf("%s.lxi", name_);
    {
        // The inner scope closes the base file before the level files are opened.
        CLumorixFile file(basePath.c_str());
        if (!file.IsOpen()) {
            ErrorLog.ErrorString(0, "CLumorixStream::InitFull -> Can not open file -> ", basePath.c_str());
            FreeBuffers();
            return;
        }
        if (!ReadBase(&file)) {
            ErrorLog.ErrorString(0, "CLumorixStream::InitFull -> Can not load base image -> ", basePath.c_str());
            FreeBuffers();
            return;
        }
    }
    for (std::int32_t i = 0; i < levelCount_; ++i) {
        // Level 7 of a node named abc is read from abc_007.lxc.
        const std::string path = Printf("%s_%03i.lxc", name_, i);
        CLumorixFile file(path.c_str());
        if (!file.IsOpen()) ErrorLog.ErrorString(0, "CLumorixStream::InitFull -> Can not open file -> ", path.c_str());
        // A level file that can not be opened refuses that level alone; the base and the other
        // levels still load.
        LoadLevel(i, file.IsOpen() ? &file : nullptr);
    }
}

// Records are taken from the container in sequence: the node first, then one channel for each
// level in index order. The requested buffer length is capped at 10,000,000 before it becomes a
// signed number.
void CLumorixStream::InitPacked(std::uint32_t bufferLength) {
    if (!name_) return;
    const std::string path = Printf("%s.lxc", name_);
    aSecComLxi reader;
    // Kind 2: the node record and every channel record are one chunk.
    if (!reader.Init(path.c_str(), 2, static_cast<std::int32_t>(bufferLength > 10000000u ? 10000000u : bufferLength))) {
        ErrorLog.Error(0, "CLumorixStream::InitFull -> Can not Init");
        reader.Close();
        FreeBuffers();
        return;
    }
    std::vector<std::uint8_t> node =
        reader.DecompressNode(keeper_ ? keeper_->Take(PanoramaBuffers::kNode) : std::vector<std::uint8_t>{});
    if (node.empty()) {
        ErrorLog.ErrorString(0, "CLumorixStream::InitFull -> b == NULL -> ", path.c_str());
        reader.Close();
        FreeBuffers();
        return;
    }
    {
        // The decoder's output size, not the size of the vector, bounds the reads, because reused
        // memory may be larger than its data.
        CLumorixFileMem mem(std::move(node), static_cast<std::size_t>(reader.GetOutSize()));
        const bool read = ReadBase(&mem);
        // Done before the result is looked at, so the memory goes back to the keeper on failure
        // too. ReadBase has copied what it needs by then.
        if (keeper_) keeper_->Give(PanoramaBuffers::kNode, mem.Release());
        if (!read) {
            ErrorLog.ErrorString(0, "CLumorixStream::InitFull -> Can not load base image -> ", path.c_str());
            reader.Close();
            FreeBuffers();
            return;
        }
    }
    for (std::int32_t i = 0; i < levelCount_; ++i) {
        std::vector<std::uint8_t> channel =
            reader.DecompressChannel(keeper_ ? keeper_->Take(PanoramaBuffers::kChannel) : std::vector<std::uint8_t>{});
        if (channel.empty()) {
            // With no data the level is refused, and the loop moves on to the next channel.
            LoadLevel(i, nullptr);
            continue;
        }
        CLumorixFileMem mem(std::move(channel), static_cast<std::size_t>(reader.GetOutSize()));
        LoadLevel(i, &mem);
        if (keeper_) keeper_->Give(PanoramaBuffers::kChannel, mem.Release());
    }
    reader.Close();
}

// A level starts with 12 bytes: state count, enable value as a float and default state. The state
// images follow one after another. The base must be loaded first, as it bounds each state's
// rectangle and supplies the background.
void CLumorixStream::LoadLevel(std::int32_t index, CLumorixFileBase* file) {
    CLumorixLevel& r = levels_[static_cast<std::size_t>(index)];
    r.FreeImages();
    r.stateCount = 0;
    r.enabled = 0;
    r.dirty = 0;
    // Leaves the level empty and disabled, which makes MergeLevels pass over it. The on flag and
    // the selected state are not touched and so outlive a reload.
    auto refuse = [&r]() {
        r.FreeImages();
        r.stateCount = 0;
        r.enabled = 0;
        r.dirty = 0;
    };
    if (!file) return refuse();

    std::uint8_t head[12];
    if (file->fread(head, sizeof head, 1) != 1) {
        ErrorLog.ErrorLong(0, "CLumorixStream::LoadLevel -> Can not read level", index);
        return refuse();
    }
    const std::uint32_t count = LoadLE32(head);
    r.enableValue = std::bit_cast<float>(LoadLE32(head + 4));
    r.defaultState = static_cast<std::int32_t>(LoadLE32(head + 8));
    // The limit is 10,000,000 / 52 = 192307 states.
    if (count == 0 || count > kMaxStates) {
        ErrorLog.Error2Int(0, "CLumorixStream::LoadLevel -> Wrong state count", index,
                           static_cast<std::int32_t>(count > kMaxStates ? kMaxStates + 1 : count));
        return refuse();
    }
    // Read one by one: a short file fails before the count is allocated.
    for (std::uint32_t s = 0; s < count; ++s) {
        auto image = std::make_unique<CLumorixImageHeader>();
        if (!image->Read(file, false, &base_)) {
            ErrorLog.Error2Int(0, "CLumorixStream::LoadLevel -> Can not read state image", index,
                               static_cast<std::int32_t>(s));
            return refuse();
        }
        r.states.push_back(std::move(image));
    }
    if (count == 1) r.defaultState = -1;
    // The background takes the rectangle of the first state.
    if (!r.background.SetFromHeader(*r.states[0])) return refuse();
    // This must happen before any merge writes to the base, or the background would hold a level's
    // codes instead of the plain ones.
    r.background.CopyOut(base_);
    r.stateCount = static_cast<std::int32_t>(count);
    r.enabled = r.enableValue != 0.0f ? 1 : 0;
    // A level that was already on when the load began is drawn by the next merge.
    r.dirty = r.on;
}

void CLumorixStream::FreeBuffers() {
    Changed();
    merged_.clear();
    for (std::int32_t i = 0; i < levelCount_; ++i) {
        levels_[static_cast<std::size_t>(i)].FreeImages();
        // With a count of 0, SetLevelImage refuses every index until the next load.
        levels_[static_cast<std::size_t>(i)].stateCount = 0;
    }
    if (keeper_) {
        // Buffers go to the keeper before the members are reset below; without a keeper those
        // resets free the memory.
        keeper_->Give(PanoramaBuffers::kBaseImage, base_.TakeBack());
        keeper_->Give(PanoramaBuffers::kCodebook, std::move(codebook_));
        keeper_->Give(PanoramaBuffers::kPicture, std::move(picture_));
    }
    base_.Free();
    codebook_ = {};
    picture_ = {};
}

bool CLumorixStream::CheckLevel(std::int32_t level, int kind) {
    if (level >= 0 && level < levelCount_) return true;
    static const char* const kLines[] = {
        "CLumorixStream::SetLevelState -> Wrong level", "CLumorixStream::SetLevelImage -> Wrong level", "",
        "CLumorixStream::GetLevelState -> Wrong level", "CLumorixStream::GetLevelEnabled -> Wrong level"};
    // Kind 3, for example, uses bit value 8. A later bad number of the same kind still returns
    // false but is not logged.
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << kind);
    if (!(reported_ & bit)) {
        reported_ |= bit;
        ErrorLog.ErrorLong(0, kLines[kind], level);
    }
    return false;
}

void CLumorixStream::SetLevelImage(std::int32_t level, std::int32_t index) {
    if (!CheckLevel(level, kSetImageLevel)) return;
    CLumorixLevel& r = levels_[static_cast<std::size_t>(level)];
    if (index < 0 || index >= r.stateCount) {
        const std::uint8_t bit = 1u << kSetImageState;
        if (!(reported_ & bit)) {
            reported_ |= bit;
            ErrorLog.Error2Int(0, "CLumorixStream::SetLevelImage -> Wrong state", level, index);
        }
        return;
    }
    // Choosing the state already selected does not mark the level, which spares a needless merge.
    if (static_cast<std::uint32_t>(index) == r.selected) return;
    r.selected = static_cast<std::uint32_t>(index);
    r.dirty = r.on;
}

void CLumorixStream::SetLevelState(std::int32_t level, std::uint32_t on) {
    if (!CheckLevel(level, kSetStateLevel)) return;
    CLumorixLevel& r = levels_[static_cast<std::size_t>(level)];
    // The values are compared as they are, so going from 1 to 2 counts as a change although both
    // mean on.
    if (r.on == on) return;
    r.on = on;
    // Dirty in both directions: switching on writes the selected state, switching off writes the
    // background.
    r.dirty = 1;
}

std::uint32_t CLumorixStream::GetLevelState(std::int32_t level) {
    if (!CheckLevel(level, kGetStateLevel)) return 0;
    return levels_[static_cast<std::size_t>(level)].on;
}

std::uint32_t CLumorixStream::GetLevelEnabled(std::int32_t level) {
    if (!CheckLevel(level, kGetEnabledLevel)) return 0;
    return levels_[static_cast<std::size_t>(level)].enabled;
}

// Returns null for a bad number without logging it, unlike the getters above.
const CLumorixLevel* CLumorixStream::Level(std::int32_t level) const {
    if (level < 0 || level >= levelCount_) return nullptr;
    return &levels_[static_cast<std::size_t>(level)];
}

// With level 2 just switched off and level 5 switched on showing state 3, the list is (2,
// background), (5, 3). Within each pass levels go in index order, so where two overlap the higher
// index wins.
void CLumorixStream::MergeLevels() {
    if (!base_.IsLoaded()) return;
    // Backgrounds first, so that a level switched on in the same frame
    // always overwrites a neighbour's restored background.
    merge_.clear();
    for (std::int32_t i = 0; i < levelCount_; ++i) {
        CLumorixLevel& r = levels_[static_cast<std::size_t>(i)];
        if (r.enabled && r.dirty && !r.on) merge_.push_back({i, kBackground});
    }
    for (std::int32_t i = 0; i < levelCount_; ++i) {
        CLumorixLevel& r = levels_[static_cast<std::size_t>(i)];
        if (r.enabled && r.dirty && r.on) merge_.push_back({i, static_cast<std::int64_t>(r.selected)});
    }
    if (merge_.empty()) return;
    // A level animation switches its level off and on again every frame. A
    // merge that writes the images of the last one, in its order, leaves
    // every code as that one left it (each code holds its last writer's),
    // so a node at rest is neither decoded nor drawn again.
    const bool again = merge_ == merged_;
    for (const Write& w : merge_) {
        CLumorixLevel& r = levels_[static_cast<std::size_t>(w.level)];
        // Cleared even when the writes are skipped, or the level would be listed again in the next
        // merge.
        r.dirty = 0;
        if (again) continue;
        // Stays null when the selected state lies beyond those loaded, which can happen because
        // the selection survives a reload. Nothing is written then.
        const CLumorixImageHeader* image = nullptr;
        if (w.image == kBackground)
            image = &r.background;
        else if (static_cast<std::size_t>(w.image) < r.states.size())
            image = r.states[static_cast<std::size_t>(w.image)].get();
        // Overlapping levels write over each other: only a rectangle whose
        // codes changed is decoded again.
        if (image && image->CopyIn(base_)) Decode(*image);
    }
    // Keeps this list for the next comparison. The older one lands in merge_, which is cleared
    // before use and keeps its storage.
    merge_.swap(merged_);
}

// The result points into the stream's own buffers, so it must be built anew after they are resized
// or freed.
PanoramaSource CLumorixStream::Source() const {
    PanoramaSource src;
    if (!base_.IsLoaded() || codebook_.empty()) return src;
    src.codeMap = base_.CodeMap();
    src.codebook = codebook_.data();
    src.picture = picture_.data();
    src.pixelBytes = format_.pixelBytes;
    return src;
}

void CLumorixStream::Decode(const CLumorixImageHeader& image) {
    Changed(image);
    if (picture_.empty() || image.y0 >= image.y1 || image.x0 >= image.x1) return;
    // The picture has exactly the base's rows and the fixed panorama width, so a rectangle
    // reaching past either is not decoded.
    if (static_cast<std::int64_t>(image.y1) > base_.height || image.x1 > kPanoramaWidth) return;
    PanoramaDecode(Source(), picture_.data(), image.y0, image.y1, image.x0, image.x1);
    // Counts rectangles decoded after the load; the full decode in ReadBase is not included.
    ++decodes_;
}

// File pixels are 5-6-5 with blue lowest. 0x8410 widens to 128 in all three channels; shifts of 0,
// 8 and 16 with 8 bits each give 0x808080, while a 5-6-5 display gets 0x8410 back.
void CLumorixStream::ConvertCodebook(const std::uint8_t* fileCodebook, const CLumorixPixelFormat& format,
                                     std::uint8_t* out) {
    // A shift of 32 or more on a 32-bit value is undefined in C++, hence the upper limit of 31.
    const int bs = ClampShift(format.blueShift, 31), gs = ClampShift(format.greenShift, 31),
              rs = ClampShift(format.redShift, 31);
    // The number of low bits to drop from an 8-bit value. A channel with 0 bits drops all 8 and
    // contributes nothing; one wider than 8 is treated as 8.
    const int bd = 8 - ClampShift(format.blueBits, 8), gd = 8 - ClampShift(format.greenBits, 8),
              rd = 8 - ClampShift(format.redBits, 8);
    const std::size_t pixels = CLumorixImageHeader::kCodebookBytes / 2;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t v = LoadLE16(fileCodebook + i * 2);
        const std::uint32_t blue8 = (v & 31) * 8;
        const std::uint32_t red8 = (v >> 8) & 248;
        const std::uint32_t green8 = (v >> 3) & 252;
        const std::uint32_t p = ((blue8 >> bd) << bs) | ((red8 >> rd) << rs) | ((green8 >> gd) << gs);
        if (format.pixelBytes == 4) {
            std::memcpy(out + i * 4, &p, 4);
        } else {
            const std::uint16_t q = static_cast<std::uint16_t>(p);
            std::memcpy(out + i * 2, &q, 2);
        }
    }
}
