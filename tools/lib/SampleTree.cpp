/*
 * Builds a placeholder install in memory and writes it to a folder. SampleTreeFiles is the centre:
 * it takes the fixed files, has the world recorded through SampleTreeRecord, then turns the
 * recorded pictures, nodes and sounds, and the cinemas of the space definitions, into bytes
 * appended to one list of path and content. Fixed files join after these and give way to a made
 * file of the same path, fl.ini goes last, and folder spellings are then unified. WriteSampleFiles
 * puts that list on disk, skipping what is already right. The progress total is counted
 * beforehand, so each generating step must report exactly one piece per record entry.
 */
#include "tools/lib/SampleTree.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <system_error>

#include "content/PlaceholderNames.h"
#include "tools/lib/At3Writer.h"
#include "tools/lib/Ci2Writer.h"
#include "tools/lib/CinemaFrameEncoder.h"
#include "tools/lib/CinemaPicture.h"
#include "tools/lib/HostFileWrite.h"
#include "tools/lib/LabelCanvas.h"
#include "tools/lib/MinimalInstall.h"
#include "tools/lib/PanoramaEncoder.h"
#include "tools/lib/SampleSpaces.h"
#include "tools/lib/WavWriter.h"

namespace {

constexpr LabelColour kBlack{0, 0, 0}, kWhite{255, 255, 255}, kLabelRed{200, 30, 30}, kLabelBlue{30, 60, 200};

std::vector<std::uint8_t> Text(const std::string& s) { return {s.begin(), s.end()}; }

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lowers the tail of `s` but not `end`, so the suffix has to be passed in lower case.
bool EndsWith(const std::string& s, const char* end) {
    const std::string e(end);
    return s.size() >= e.size() && Lower(s.substr(s.size() - e.size())) == e;
}

std::string FlIni(const SampleOptions& o) {
    const std::string pairs[][2] = {
        {"CDPATH:", "CDROM"},         {"LANGUAGE:", o.language},    {"CHECKCD:", std::to_string(o.checkCd)},
        {"SOUNDCHUNCK_BGRMUS:", "9"}, {"LOADFROM_BGRMUS:", "1"},    {"SOUNDCHUNCK_AMBMUS:", "9"},
        {"LOADFROM_AMBMUS:", "1"},    {"SOUNDCHUNCK_AMBEFE:", "9"}, {"LOADFROM_AMBEFE:", "1"},
        {"SOUNDCHUNCK_EFE:", "9"},    {"LOADFROM_EFE:", "1"},       {"SOUNDCHUNCK_DIA:", "9"},
        {"LOADFROM_DIA:", "1"},       {"ART_BAG:", "0"},            {"ART_CURSOR:", "0"},
        {"ART_SY:", std::to_string(o.artSy)},                       {"CHECKLOADSAVE:", "0"},
    };
    // The first line is the number of pairs that follow, here 17, taken from the array so that it
    // stays right when a pair is added.
    std::string s = std::to_string(std::size(pairs)) + "\n";
    for (const auto& pair : pairs) s += pair[0] + " " + pair[1] + "\n";
    return s;
}

// Every message key the game asks for, with the same text in every
// language; "InsertCD" formats the disc number into its second line.
std::string AmesIni() {
    const char* const messages[][3] = {
        {"InsertCD", "Please insert disc", "Disc %d"},
        {"CanNotLoadGame", "The game cannot be loaded", ""},
        {"CanNotSaveGame", "The game cannot be saved", ""},
        {"DoYouWantToDeleteSavedGame", "Delete this saved game?", ""},
    };
    std::string s;
    // Each key stands on its own line, followed by one line per language of the form
    // language#first#second. An empty second text still leaves its closing #, so the field count
    // never changes.
    for (const auto& m : messages) {
        s += std::string(m[0]) + "\n";
        for (const char* language : minimal_install::kLanguages)
            s += std::string(language) + "#" + m[1] + "#" + m[2] + "\n";
    }
    return s;
}

std::string KeywordsIni() {
    std::string s;
    for (const SampleSpace& space : sample_spaces::kSpaces)
        for (const SampleKeywordSet& set : space.keywordSets) {
            // A set is a head line with its number and size, one line per keyword, and a closing
            // dot. Set 3 with keywords 10 and 11 gives "# 3 2", "10 Keyword 10", "11 Keyword 11"
            // and ".".
            s += "# " + std::to_string(set.set) + " " + std::to_string(set.keywords.size()) + "\r\n";
            for (std::int32_t k : set.keywords) s += std::to_string(k) + " Keyword " + std::to_string(k) + "\r\n";
            s += ".\r\n";
        }
    return s;
}

// A picture that names what it stands for: each label on its own line,
// as large as the width allows, on a field whose colour follows the first.
LabelCanvas Labelled(std::int32_t width, std::int32_t height, const std::vector<std::string>& given,
                     std::uint32_t seed, const std::string& corner = {}) {
    LabelCanvas c(width, height, LabelShade(seed));
    // A label too wide even at the smallest scale goes on two lines, the id
    // above the name.
    std::vector<std::string> labels;
    for (const std::string& l : given) {
        const std::size_t space = l.find(' ');
        // The 6 keeps three pixels free at either side. A wide label without a space cannot be
        // split and stays whole, even if it runs over the edge.
        if (LabelCanvas::TextWidth(l) <= width - 6 || space == std::string::npos) {
            labels.push_back(l);
            continue;
        }
        labels.push_back(l.substr(0, space));
        labels.push_back(l.substr(space + 1));
    }
    c.Frame(0, 0, width, height, kBlack, width > 40 && height > 40 ? 2 : 1);
    const int lines = static_cast<int>(labels.size());
    // Ten rows a line at scale 1, held between 1 and 4: two labels on a height of 60 give 60 / 20
    // = 3. The inner max avoids a division by zero when there are no labels.
    int largest = std::max(1, std::min(4, height / (std::max(1, lines) * 10)));
    int scale = largest;
    // The widest label decides the scale of them all, so the lines keep one size and the block can
    // be centred with a single line height.
    for (const std::string& l : labels) scale = std::min(scale, LabelCanvas::FitScale(l, width - 6, largest));
    const int lineHeight = (LabelCanvas::kGlyphHeight + 2) * scale;
    int y = (height - lineHeight * lines) / 2;
    for (const std::string& l : labels) {
        c.Text((width - LabelCanvas::TextWidth(l, scale)) / 2, y, l, kBlack, scale, scale);
        y += lineHeight;
    }
    if (!corner.empty()) {
        const int s = LabelCanvas::FitScale(corner, width - 4, 3);
        c.Fill(2, 2, 4 + LabelCanvas::TextWidth(corner, s), 4 + LabelCanvas::kGlyphHeight * s, kWhite);
        c.Text(3, 3, corner, kLabelRed, s, s);
    }
    return c;
}

// One still picture as an art archive holds it: a one-frame cinema record.
std::vector<std::uint8_t> CinemaStill(const LabelCanvas& canvas) {
    const std::uint32_t w = static_cast<std::uint32_t>(canvas.Width()), h = static_cast<std::uint32_t>(canvas.Height());
    std::vector<std::uint32_t> bottomFirst;
    canvas.BottomUpPixels(bottomFirst);
    CinemaPictureCode code;
    if (!CinemaPictureToCodebook(bottomFirst, w, h, 4, false, code)) return {};
    Ci2Header header{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    Ci2Writer writer(header);
    writer.AddFrame(BuildCinemaFrame(w, h, 4, false, code.grid, &code.codebook,
                                     static_cast<std::uint16_t>(code.codebook.size() - 1)));
    return writer.Bytes();
}

// A short movie: its name on a field, a bar moving across it.
std::vector<std::uint8_t> LabelledCinema(const std::string& name) {
    constexpr std::uint32_t kWidth = 320, kHeight = 224, kFrames = 15;
    Ci2Header header{static_cast<std::int32_t>(kWidth), static_cast<std::int32_t>(kHeight)};
    Ci2Writer writer(header);
    // Every frame is the same field with the bar elsewhere; the buffers are
    // reused from frame to frame.
    const LabelCanvas field = Labelled(kWidth, kHeight, {"CINEMA", name}, 7);
    LabelCanvas c = field;
    std::vector<std::uint32_t> bottomFirst;
    for (std::uint32_t k = 0; k < kFrames; ++k) {
        // Copying the clean field back wipes the bar of the frame before.
        c = field;
        // The bar is 16 wide and travels 304 pixels in 14 steps: frame 0 starts at 0, frame 7 at
        // 152 and frame 14 at 304, where its right edge meets the picture's.
        const int x = static_cast<int>(k * (kWidth - 16) / (kFrames - 1));
        c.Fill(x, kHeight - 24, x + 16, kHeight - 8, kLabelRed);
        c.BottomUpPixels(bottomFirst);
        CinemaPictureCode code;
        if (!CinemaPictureToCodebook(bottomFirst, kWidth, kHeight, 4, false, code)) return {};
        writer.AddFrame(BuildCinemaFrame(kWidth, kHeight, 4, false, code.grid, &code.codebook,
                                         static_cast<std::uint16_t>(code.codebook.size() - 1)));
    }
    return writer.Bytes();
}

// Rounds down to a multiple of `step` but never below one step: with step 4, 201 becomes 200 and 3
// becomes 4.
std::int32_t Even(std::int32_t v, std::int32_t step) { return std::max(step, v / step * step); }

// A close-up's hot spots and exits drawn over its background, as a node
// draws its own: a frame at the rectangle, named in its top left corner.
// Hot spots that share a corner (one button for several questions, places
// that take turns) have their names one under the other.
void DrawSpots(LabelCanvas& c, const std::vector<SampleRect>& spots) {
    // The next free text row for each top left corner, keyed by the corner after clamping, so
    // spots pushed to the same edge also stack their names.
    std::map<std::pair<int, int>, int> below;
    for (const SampleRect& r : spots) {
        const bool exit = r.label.find(": EXIT") != std::string::npos;
        const LabelColour colour = exit ? kLabelRed : kLabelBlue;
        // The near corner is clamped first and stops two short of the edge, which leaves room for
        // the far corner's lower bound of x1 + 2. On a canvas 200 wide, a spot from 250 to 300
        // becomes 198 to 200 and still shows as a frame.
        const int x1 = std::clamp(r.x1, 0, c.Width() - 2), y1 = std::clamp(r.y1, 0, c.Height() - 2);
        const int x2 = std::clamp(r.x2, x1 + 2, c.Width()), y2 = std::clamp(r.y2, y1 + 2, c.Height());
        c.Frame(x1, y1, x2, y2, colour, 2);
        const int scale = LabelCanvas::FitScale(r.label, std::max(8, x2 - x1 - 6), 2);
        // try_emplace sets the start row for a new corner and leaves a known one as it is. `y`
        // refers into the map, so the advance below is what the next spot at this corner finds.
        int& y = below.try_emplace({x1, y1}, y1 + 4).first->second;
        // A name wider than the rest of the picture ends at its right edge.
        const int x = std::max(0, std::min(x1 + 3, c.Width() - LabelCanvas::TextWidth(r.label, scale) - 1));
        c.Text(x, y, r.label, colour, scale, scale);
        y += (LabelCanvas::kGlyphHeight + 2) * scale;
    }
}

void Pictures(const SampleRecord& record, std::vector<SampleFile>& files, const std::function<void()>& made) {
    std::map<std::string, At3Writer> archives;
    // Archive paths in the order they are first met. The map would give them sorted by name, and
    // this list keeps the output in record order.
    std::vector<std::string> order;
    std::uint32_t seed = 0;
    for (const SamplePicture& p : record.pictures) {
        ++seed;
        const std::string corner = p.kind == SamplePicture::Kind::Frame ? "FRAME " + std::to_string(p.frame) : "";
        // Pictures with the same first label share a field colour; one without labels takes its
        // running number instead.
        const std::uint32_t colour = p.labels.empty() ? seed : static_cast<std::uint32_t>(std::hash<std::string>{}(p.labels[0]));
        if (!p.record.empty()) {
            // Archive pictures are cinema records, so their width is cut to a multiple of 4 and
            // their height to a multiple of 2. Loose pictures below keep their exact size.
            LabelCanvas c = Labelled(Even(p.width, 4), Even(p.height, 2), p.labels, colour, corner);
            DrawSpots(c, p.spots);
            if (!archives.count(p.path)) order.push_back(p.path);
            archives[p.path].Add(p.record, CinemaStill(c));
            made();
            continue;
        }
        LabelCanvas c = Labelled(p.width, p.height, p.labels, colour, corner);
        DrawSpots(c, p.spots);
        files.push_back({p.path, EndsWith(p.path, ".tga") ? c.Tga() : c.Bmp()});
        made();
    }
    // Archives are closed after the loop, because entries for one archive may be spread over the
    // whole record.
    for (const std::string& path : order) files.push_back({path, archives[path].Bytes()});
}

// A packed node: a code grid a quarter of the panorama's width, one code
// a colour; each exit and hot spot framed and named, each level's states
// numbered.
constexpr std::int32_t kNodeHeight = 1024, kCodesPerRow = 512;

// Angles come in tenths of a degree. A full turn is 2048 pixels or 512 codes of four pixels, so
// 900 (90 degrees) lands on column 128.
std::int32_t CodeColumn(std::int32_t tenths) {
    return static_cast<std::int32_t>(std::lround(tenths / 10.0 / 360.0 * 2048.0 / 4.0));
}
// Zero is the middle row and the 1024 rows span 140 degrees: -700 gives row 0, 350 gives 768 and
// 700 gives 1024.
std::int32_t Row(std::int32_t tenths) {
    return static_cast<std::int32_t>(std::lround(tenths / 10.0 / 140.0 * kNodeHeight + kNodeHeight / 2.0));
}

// Gives each distinct colour a code in order of first use and fills in the codebook as it goes. A
// code stands for four pixels of one colour, which is why a canvas pixel can become a code
// directly.
class Palette {
public:
    std::uint16_t Code(LabelColour c) {
        const std::uint32_t key = static_cast<std::uint32_t>(c.red) << 16 | c.green << 8 | c.blue;
        // Pictures come in runs of one colour.
        if (key == lastKey_) return lastCode_;
        lastKey_ = key;
        const auto it = codes_.find(key);
        if (it != codes_.end()) return lastCode_ = it->second;
        const auto code = static_cast<std::uint16_t>(codes_.size());
        codes_[key] = code;
        lastCode_ = code;
        // Packed as 5 bits red, 6 green and 5 blue: 200, 30, 30 becomes 25, 7 and 3, or 0xC8E3.
        // The lookup key keeps the full 24 bits, so two colours that pack alike still get separate
        // codes.
        const std::uint16_t pixel =
            static_cast<std::uint16_t>((c.red >> 3) << 11 | (c.green >> 2) << 5 | (c.blue >> 3));
        for (int s = 0; s < 4; ++s) book_[static_cast<std::size_t>(code) * 4 + static_cast<std::size_t>(s)] = pixel;
        return code;
    }
    std::vector<std::uint16_t>& Book() { return book_; }

private:
    std::map<std::uint32_t, std::uint16_t> codes_;
    // Colour keys use 24 bits, so this start value matches none of them and the first call goes
    // through the map.
    std::uint32_t lastKey_ = 0xFFFFFFFFu;
    std::uint16_t lastCode_ = 0;
    // Fixed at 64800 pixels, four a code, which gives codes 0 to 16199. Entries not yet handed out
    // stay zero.
    std::vector<std::uint16_t> book_ = std::vector<std::uint16_t>(64800, 0);
};

// Canvas and image must have the same size counted in codes, since column x of the one is read
// straight into column x of the other.
void Codes(const LabelCanvas& c, PanoramaImage& image, Palette& palette) {
    const std::int32_t rows = image.Rows(), columns = image.CodesPerRow();
    for (std::int32_t y = 0; y < rows; ++y) {
        std::uint16_t* row = image.codes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(columns);
        for (std::int32_t x = 0; x < columns; ++x) row[x] = palette.Code(c.Get(x, y));
    }
}

// The canvas holds one pixel per code, so it is four times narrower than the panorama it becomes.
// Texts are therefore drawn at scale 1 across and 4 or 5 down, which brings their letters back to
// about normal proportions.
std::vector<std::uint8_t> Node(const SampleNode& n) {
    LabelCanvas c(kCodesPerRow, kNodeHeight, LabelShade(static_cast<std::uint32_t>(n.id)));
    const LabelColour grid{90, 90, 90};
    c.Fill(0, kNodeHeight / 2, kCodesPerRow, kNodeHeight / 2 + 2, kWhite);
    for (int deg = 0; deg < 360; deg += 30) {
        const int x = CodeColumn(deg * 10);
        c.Fill(x, kNodeHeight / 2 - 200, x + 1, kNodeHeight / 2 + 200, grid);
        c.Text(x + 2, kNodeHeight / 2 + 160, std::to_string(deg), grid, 1, 4);
    }
    const std::string name = "NODE " + std::to_string(n.id);
    // One name per quarter turn, 128 codes apart, so the number can be read whichever way the view
    // faces.
    for (int q = 0; q < 4; ++q) c.Text(q * 128 + 20, kNodeHeight / 2 - 120, name, kBlack, 1, 5);
    for (const SampleRect& r : n.spots) {
        const bool exit = r.label.rfind("EXIT", 0) == 0;
        const int x1 = CodeColumn(r.x1), x2 = CodeColumn(r.x2), y1 = Row(r.y1), y2 = Row(r.y2);
        // The far corner is held at least two codes and two rows from the near one, so that a tiny
        // spot still has a visible frame.
        c.Frame(x1, y1, std::max(x1 + 2, x2), std::max(y1 + 2, y2), exit ? kLabelRed : kLabelBlue, 2);
        // A label such as "EXIT 3 > 12" is written on two lines, "EXIT 3" and "TO 12"; the 3 added
        // to `split` skips the separator. Without a separator the label stays on one line.
        const std::size_t split = r.label.find(" > ");
        const std::string first = split == std::string::npos ? r.label : r.label.substr(0, split);
        const std::string second = split == std::string::npos ? "" : "TO " + r.label.substr(split + 3);
        c.Text(x1 + 3, y1 + 6, first, exit ? kLabelRed : kLabelBlue, 1, 4);
        if (!second.empty()) c.Text(x1 + 3, y1 + 40, second, exit ? kLabelRed : kLabelBlue, 1, 4);
    }
    // One palette serves the base and all level states, because the node carries a single codebook
    // for them.
    Palette palette;
    PanoramaNode node;
    node.base.height = kNodeHeight;
    node.base.codes.resize(static_cast<std::size_t>(kNodeHeight) * kCodesPerRow);
    Codes(c, node.base, palette);
    for (std::int32_t l = 0; l < n.levels; ++l) {
        PanoramaLevelFile level;
        // A level beyond the end of the `states` list gets one state.
        const std::int32_t states = l < static_cast<std::int32_t>(n.states.size()) ? n.states[static_cast<std::size_t>(l)] : 1;
        // Levels sit below the horizon, nine to a row, 56 codes apart and 48 wide: level 10 starts
        // at column 60 and row 652. The ninth ends at column 500, inside the 512 of a row.
        const std::int32_t x0 = (l % 9) * 56 + 4, y0 = kNodeHeight / 2 + 20 + (l / 9) * 120;
        for (std::int32_t s = 0; s < states; ++s) {
            // The rectangle is given in pixels across, hence the factor of 4. Its 192 by 100
            // pixels match the 48 by 100 canvas that Codes reads.
            PanoramaImage state = PanoramaImage::Rect(x0 * 4, y0, (x0 + 48) * 4, y0 + 100);
            LabelCanvas sc(48, 100, LabelShade(static_cast<std::uint32_t>(n.id * 100 + l * 20 + s)));
            sc.Frame(0, 0, 48, 100, kBlack, 2);
            sc.Text(4, 8, "L" + std::to_string(l), kBlack, 1, 4);
            sc.Text(4, 50, "S" + std::to_string(s + 1), kBlack, 1, 4);
            Codes(sc, state, palette);
            level.states.push_back(std::move(state));
        }
        node.levels.push_back(std::move(level));
    }
    // The book is taken after the last Codes call, since each of those can still add colours.
    node.codebook = palette.Book();
    // A node that cannot be encoded becomes an empty file content rather than an error.
    return EncodePanoramaPacked(node).value_or(std::vector<std::uint8_t>{});
}

// A tone for each sound: loops of music a few seconds, effects and
// dialogue a fraction of one. The pitch follows the id.
std::vector<std::uint8_t> Tone(const SampleSound& s) {
    constexpr std::uint32_t kRate = 22050;
    const std::uint32_t samples = s.kind == 2 ? kRate * 3 : s.kind == 5 ? kRate / 2 : kRate / 4;
    // Pitches run from 220 to 680 in steps of 20 and repeat after 24 ids; id 30 gives 6 * 20 + 220
    // = 340.
    const double frequency = 220.0 + (s.id % 24) * 20.0;
    std::vector<std::int16_t> pcm(samples);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Faded in and out, so that loops do not click.
        const double edge = std::min({1.0, i / 400.0, (samples - i) / 400.0});
        pcm[i] = static_cast<std::int16_t>(std::lround(4000.0 * edge * std::sin(2.0 * 3.14159265358979 * frequency * i / kRate)));
    }
    WavSpec spec;
    spec.channels = 1;
    spec.rate = kRate;
    return WriteWav(spec, PcmBytes(pcm));
}

// The speaker role a dialogue file's name starts with.
std::string Role(const std::string& path) {
    const std::string file = path.substr(path.find_last_of('/') + 1);
    for (const aPlaceholderSpeaker& s : kPlaceholderSpeakers)
        if (Lower(file).rfind(Lower(s.code), 0) == 0) return s.role;
    return "voice";
}

// The subtitle, then the end: the dialogue lasts two seconds unless Escape
// cuts it short.
std::string Lyrics(const SampleSound& s) {
    return "0 " + std::to_string(s.id) + " " + Role(s.path) + "\r\n2000\r\n";
}

void Sounds(const SampleRecord& record, std::vector<SampleFile>& files, const std::function<void()>& made) {
    // Sounds and lyrics share this set of lower-case paths. Several sounds may name one file, and
    // the first of them decides its content.
    std::map<std::string, bool> seen;
    for (const SampleSound& s : record.sounds) {
        if (seen.emplace(Lower(s.path), true).second) files.push_back({s.path, Tone(s)});
        if (!s.lyrics.empty() && seen.emplace(Lower(s.lyrics), true).second) files.push_back({s.lyrics, Text(Lyrics(s))});
        // Reported for repeats too, because the total counts sounds and not files.
        made();
    }
}

// Space 5 gives "a05"; 100 is the system space and has a folder name of its own.
std::string SpaceDir(std::int32_t space) {
    if (space == 100) return "SY";
    char dir[8];
    std::snprintf(dir, sizeof dir, "a%02d", static_cast<int>(space));
    return dir;
}

// Must walk the same lists as Cinemas, or the progress total no longer matches the pieces made.
std::size_t CinemaCount() {
    std::size_t count = 0;
    for (const SampleSpace& space : sample_spaces::kSpaces) count += space.cinemas.size();
    return count;
}

void Cinemas(const SampleOptions& o, std::vector<SampleFile>& files, const std::function<void()>& made) {
    for (const SampleSpace& space : sample_spaces::kSpaces)
        for (const char* name : space.cinemas) {
            files.push_back({"DATA/" + SpaceDir(space.space) + "/PLA/" + o.language + "/" + name + ".ci2",
                             LabelledCinema(name)});
            made();
        }
}

bool Same(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // The size is compared first, so a file of another length is never read. A missing file sets
    // `ec` and counts as different, which leads to a write.
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> have((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return have == bytes;
}

// Compared with a file's path in exact case, so it has to keep the spelling that the tree gives
// this file.
constexpr const char* kPreIni = "DATA/SAVE/aPre.ini";

}  // namespace

bool SampleFixedFiles(const SampleOptions& options, std::vector<SampleFile>& files, std::string& error) {
    std::vector<minimal_install::File> minimal;
    // `files` is cleared after this succeeds, so a failure leaves the caller's list untouched.
    if (!minimal_install::Files(minimal, error)) return false;
    files.clear();
    // The minimal install's font, cursors and bag; its sounds, menu
    // pictures and configuration are made here from the definitions.
    for (minimal_install::File& f : minimal) {
        // Under DATA/ just the SAVE and SY/VISUAL files stay. Outside it everything stays except
        // the two configuration files that are rebuilt below.
        const bool data = f.path.rfind("DATA/", 0) == 0;
        const bool kept = f.path.rfind("DATA/SAVE/", 0) == 0 || f.path.rfind("DATA/SY/VISUAL/", 0) == 0;
        if (f.path == "fl.ini" || f.path == "aObj.ini" || (data && !kept)) continue;
        files.push_back({f.path, std::move(f.bytes)});
    }
    std::string objects;
    for (const aPlaceholderPerson& p : kPlaceholderPersons) objects += minimal_install::ObjEntry(p.object, p.name, p.icon);
    files.push_back({"aObj.ini", Text(objects)});
    files.push_back({"ames.ini", Text(AmesIni())});
    files.push_back({"keywords.ini", Text(KeywordsIni())});
    files.push_back({"data/cd.ini", Text(std::to_string(options.disc) + "\n")});
    // Has to stay the last entry: SampleTreeFiles takes it from the back of the list.
    files.push_back({"fl.ini", Text(FlIni(options))});
    return true;
}

bool SampleTreeRecord(const SampleOptions& options, SampleRecord& record, std::string& error) {
    // The world is recorded with loose system pictures, whose every read
    // the file layer sees; with ART_SY they move into the system archive
    // under the same folder and name.
    {
        SampleOptions loose = options;
        loose.artSy = 0;
        std::vector<SampleFile> looseFixed;
        if (!SampleFixedFiles(loose, looseFixed, error)) return false;
        if (!RecordSample(loose, looseFixed, record, error)) return false;
    }
    if (options.artSy)
        for (SamplePicture& p : record.pictures) {
            // Pictures that already sit in an archive are left where they are.
            if (!p.record.empty() || Lower(p.path).rfind("data/sy/", 0) != 0) continue;
            // Cutting off "DATA/SY" leaves the separator in front, so "DATA/SY/VISUAL/x.tga"
            // becomes "\VISUAL\x.tga" inside the archive.
            std::string inside = p.path.substr(std::string("DATA/SY").size());
            std::replace(inside.begin(), inside.end(), '/', '\\');
            p.record = inside;
            p.path = "DATA/SY.at3";
        }
    // Pictures that move into an act's archive; one that a close-up's
    // background already put there is written once.
    if (options.artSy) {
        // Filled before anything moves, so a picture already in the archive wins over one moving
        // there, wherever the two stand in the list. Among the moving ones the first wins, and
        // letter case is ignored.
        std::set<std::string> records;
        for (const SamplePicture& p : record.pictures)
            if (!p.record.empty() && p.artSyPath.empty()) records.insert(Lower(p.path) + "|" + Lower(p.record));
        std::vector<SamplePicture> kept;
        for (SamplePicture& p : record.pictures) {
            if (!p.artSyPath.empty()) {
                p.path = p.artSyPath;
                p.record = p.artSyRecord;
                if (!records.insert(Lower(p.path) + "|" + Lower(p.record)).second) continue;
            }
            kept.push_back(std::move(p));
        }
        record.pictures = std::move(kept);
    }
    // The keyword box's picture, which no registration names, is read from
    // the system archive when the system pictures are.
    if (options.artSy) {
        SamplePicture box;
        box.path = "DATA/SY.at3";
        box.record = "\\VISUAL\\keywords.tga";
        box.labels = {"KEYWORDS"};
        box.width = 200;
        box.height = 120;
        record.pictures.push_back(box);
    }
    return true;
}

bool SampleTreeFiles(const SampleOptions& options, std::vector<SampleFile>& files, SampleRecord& record,
                     std::string& error, const SampleMakeProgress& progress) {
    std::vector<SampleFile> fixed;
    if (!SampleFixedFiles(options, fixed, error)) return false;
    if (!SampleTreeRecord(options, record, error)) return false;
    // One piece for each call of `made` in the steps below; a new kind of output needs its count
    // here as well.
    const std::size_t pieces = record.pictures.size() + record.nodes.size() + record.sounds.size() + CinemaCount();
    std::size_t done = 0;
    const std::function<void()> made = [&] {
        if (progress) progress(++done, pieces);
    };
    files.clear();
    Pictures(record, files, made);
    for (const SampleNode& n : record.nodes) {
        files.push_back({n.path, Node(n)});
        made();
    }
    Sounds(record, files, made);
    Cinemas(options, files, made);
    // Other files the screens asked for: the encyclopedia's words.
    for (const std::string& path : record.missing)
        if (std::vector<std::uint8_t> bytes = SampleStandIn(path); !bytes.empty() && !EndsWith(path, ".bmp") &&
                                                                   !EndsWith(path, ".tga"))
            files.push_back({path, std::move(bytes)});
    // fl.ini last, so that a folder holding it holds the rest.
    SampleFile flIni = std::move(fixed.back());
    fixed.pop_back();
    for (SampleFile& f : fixed) {
        // A file made from the record replaces a fixed one whose path differs at most in case.
        const bool made = std::any_of(files.begin(), files.end(), [&f](const SampleFile& g) { return Lower(g.path) == Lower(f.path); });
        if (!made) files.push_back(std::move(f));
    }
    files.push_back(std::move(flIni));
    // One spelling per folder: the game finds files in any case, the host's
    // file system would make "data" and "DATA" two folders.
    std::map<std::string, std::string> folders;
    // The first spelling met of each folder, keyed by its lower-case path from the root. After
    // "DATA/SY/a.bmp", a later "data/cd.ini" becomes "DATA/cd.ini". File names keep their own
    // case.
    for (SampleFile& f : files) {
        std::string out;
        std::size_t at = 0;
        for (std::size_t slash; (slash = f.path.find('/', at)) != std::string::npos; at = slash + 1) {
            const std::string folder = out + f.path.substr(at, slash - at);
            const auto known = folders.emplace(Lower(folder), folder).first;
            out = known->second + "/";
        }
        f.path = out + f.path.substr(at);
    }
    return true;
}

bool WriteSampleFiles(const std::filesystem::path& dir, const std::vector<SampleFile>& files,
                      SampleWriteStats& stats, std::string& error, const SampleWriteProgress& progress) {
    stats = {};
    for (const SampleFile& f : files) {
        const std::filesystem::path path = dir / f.path;
        // Files and bytes are counted before the write, so the totals include files left alone and
        // also one whose write fails.
        ++stats.files;
        stats.bytes += f.bytes.size();
        std::error_code ec;
        // The preference file is kept whatever it holds as long as it exists; other files are kept
        // when their bytes match.
        const bool kept = (f.path == kPreIni && std::filesystem::exists(path, ec)) || Same(path, f.bytes);
        if (!kept) {
            // Stops at the first failure and leaves the earlier files in place. As fl.ini comes
            // last in a made tree, a write broken off in a fresh folder leaves none there.
            if (!host_file::Write(path, f.bytes, error)) return false;
            ++stats.written;
        }
        if (progress) progress(stats.files, stats.bytes);
    }
    return true;
}

bool WriteSampleTree(const std::filesystem::path& dir, const SampleOptions& options, SampleWriteStats& stats,
                     std::string& error, SampleRecord* record) {
    // Cleared here too, because making the tree can fail before WriteSampleFiles resets it.
    stats = {};
    std::vector<SampleFile> files;
    SampleRecord own;
    if (!SampleTreeFiles(options, files, record ? *record : own, error)) return false;
    return WriteSampleFiles(dir, files, stats, error);
}
