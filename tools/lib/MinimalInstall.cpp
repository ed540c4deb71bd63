#include "tools/lib/MinimalInstall.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <system_error>

#include "content/aDefinitionTables.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/HostFileWrite.h"
#include "tools/lib/TgaWriter.h"
#include "tools/lib/WavWriter.h"

namespace minimal_install {
namespace {

struct Colour {
    std::uint8_t red, green, blue;
};

// A picture being drawn: 32-bit blue, green, red, alpha, top row first,
// transparent until painted.
class Canvas {
public:
    Canvas(int width, int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {}

    void Set(int x, int y, Colour c, std::uint8_t alpha) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = c.blue, p[1] = c.green, p[2] = c.red, p[3] = alpha;
    }
    void Fill(int left, int top, int right, int bottom, Colour c, std::uint8_t alpha) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) Set(x, y, c, alpha);
    }
    void Frame(int left, int top, int right, int bottom, Colour c) {
        for (int x = left; x < right; ++x) Set(x, top, c, 255), Set(x, bottom - 1, c, 255);
        for (int y = top; y < bottom; ++y) Set(left, y, c, 255), Set(right - 1, y, c, 255);
    }
    // A shape in `fill` with a one-pixel black rim, so that it shows on
    // light and dark scenes alike.
    void Shape(const std::function<bool(int, int)>& inside, Colour fill) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (inside(x, y)) {
                    Set(x, y, fill, 255);
                    continue;
                }
                bool rim = false;
                for (int dy = -1; dy <= 1 && !rim; ++dy)
                    for (int dx = -1; dx <= 1 && !rim; ++dx) rim = inside(x + dx, y + dy);
                if (rim) Set(x, y, Colour{0, 0, 0}, 255);
            }
    }

    std::vector<std::uint8_t> Tga() const {
        return WriteTga(static_cast<std::int16_t>(width_), static_cast<std::int16_t>(height_), 32, pixels_);
    }
    // The bitmap has no alpha: transparent pixels come out black.
    std::vector<std::uint8_t> Bmp() const {
        std::vector<std::uint8_t> rows;
        rows.reserve(static_cast<std::size_t>(width_) * height_ * 3);
        for (std::size_t i = 0; i < pixels_.size(); i += 4) rows.insert(rows.end(), &pixels_[i], &pixels_[i] + 3);
        return WriteBmp24(width_, height_, rows);
    }

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// An arrow pointing up with its tip on the cursor's hot spot.
std::function<bool(int, int)> Pointer(int tipX, int tipY) {
    return [=](int x, int y) {
        const int dy = y - tipY, dx = std::abs(x - tipX);
        if (dy < 0) return false;
        if (dy < 12) return dx * 4 <= dy * 3;
        return dy < 26 && dx <= 2;
    };
}

// A ring around the hot spot; with a handle it is a magnifying glass, with
// a bar across it the sign for "not here".
std::function<bool(int, int)> Ring(int cx, int cy, int radius, bool handle, bool bar) {
    return [=](int x, int y) {
        const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
        const int inner = radius - 2;
        if (d2 <= radius * radius && d2 >= inner * inner) return true;
        if (bar && d2 <= radius * radius && std::abs(dx - dy) <= 1) return true;
        if (handle && dx > 0 && std::abs(dx - dy) <= 1 && dx > radius - 1 && dx < radius + 8) return true;
        return false;
    };
}

std::vector<std::uint8_t> PointerPicture(int width, int height, int tipX, int tipY, Colour c) {
    Canvas canvas(width, height);
    canvas.Shape(Pointer(tipX, tipY), c);
    return canvas.Tga();
}

std::vector<std::uint8_t> RingPicture(int width, int height, int cx, int cy, int radius, bool handle, bool bar,
                                      Colour c) {
    Canvas canvas(width, height);
    canvas.Shape(Ring(cx, cy, radius, handle, bar), c);
    return canvas.Tga();
}

Colour Shade(Colour c, int step) {
    auto dim = [step](std::uint8_t v) { return static_cast<std::uint8_t>(v - v * step / 4); };
    return Colour{dim(c.red), dim(c.green), dim(c.blue)};
}

// The picture cursors the game adds at start-up, with their hot spots: the
// tip of the arrow, the centre of the ring.
void Cursors(std::vector<File>& files) {
    const Colour white{255, 255, 255}, red{220, 40, 40}, yellow{250, 220, 60}, orange{250, 150, 40},
        grey{200, 200, 200}, cyan{80, 220, 230}, magenta{230, 80, 200}, purple{160, 100, 240}, blue{90, 140, 250},
        green{90, 230, 110}, sky{150, 200, 255};
    files.push_back({"CURSOR/CUR_no.tga", RingPicture(32, 32, 16, 16, 12, false, true, red)});
    files.push_back({"CURSOR/CUR_busy.tga", RingPicture(16, 16, 8, 8, 6, false, false, yellow)});
    files.push_back({"CURSOR/cur_idle.tga", PointerPicture(48, 32, 24, 2, white)});
    files.push_back({"CURSOR/cur_back.tga", PointerPicture(48, 32, 24, 2, orange)});
    files.push_back({"CURSOR/CUR_MenuIdle.tga", PointerPicture(32, 32, 15, 2, grey)});
    files.push_back({"CURSOR/CUR_MenuActive.tga", PointerPicture(32, 32, 15, 2, yellow)});
    files.push_back({"CURSOR/cur_take.tga", PointerPicture(48, 32, 24, 2, cyan)});
    files.push_back({"CURSOR/cur_action.tga", PointerPicture(48, 32, 24, 2, magenta)});
    files.push_back({"CURSOR/cur_actionobject.tga", PointerPicture(48, 32, 24, 2, purple)});
    files.push_back({"CURSOR/cur_drag.tga", PointerPicture(48, 32, 24, 2, blue)});
    // The animated ones: a frame folder named after the cursor, the frames
    // numbered from 1, pulsing from bright to dim.
    for (int k = 1; k <= 3; ++k)
        files.push_back({"CURSOR/cur_muv/cur_muv.000" + std::to_string(k) + ".tga",
                         PointerPicture(48, 32, 24, 2, Shade(green, k - 1))});
    for (int k = 1; k <= 2; ++k)
        files.push_back({"CURSOR/cur_zoom/cur_zoom.000" + std::to_string(k) + ".tga",
                         RingPicture(32, 32, 17, 14, 9 - k, true, false, Shade(sky, k - 1))});
}

// A picture holding one framed rectangle, clear around it.
Canvas Box(int width, int height, int left, int top, int right, int bottom, Colour fill, std::uint8_t alpha,
           Colour frame) {
    Canvas canvas(width, height);
    canvas.Fill(left, top, right, bottom, fill, alpha);
    canvas.Frame(left, top, right, bottom, frame);
    return canvas;
}

// The bag: a bar along the top of the screen with ten item slots from x 20,
// 60 pixels apart, at y 35 to 75; the menu button at (512, 10, 630, 30) and
// the item-screen button at (393, 10, 504, 30), whose highlights are whole
// bar-sized pictures drawn over it; the button at (107, 0) lit by a
// 92 x 23 bitmap; the action menu's background and its four slot pictures.
void Bag(std::vector<File>& files) {
    constexpr int kWidth = 640, kHeight = 80;
    const Colour panel{40, 36, 32}, edge{150, 130, 90}, lit{250, 220, 120}, slot{70, 64, 56};

    Canvas background = Box(kWidth, kHeight, 0, 0, kWidth, kHeight, panel, 200, edge);
    for (int i = 0; i < 10; ++i) background.Frame(20 + 60 * i + 1, 35, 20 + 60 * (i + 1), 76, slot);
    background.Frame(512, 10, 630, 30, edge);
    background.Frame(393, 10, 504, 30, edge);
    background.Frame(107, 0, 199, 23, edge);
    files.push_back({"LIST/bagbgr.tga", background.Tga()});
    files.push_back({"LIST/bag_h.tga", Box(kWidth, kHeight, 512, 10, 630, 30, lit, 96, lit).Tga()});
    files.push_back({"LIST/actbgr.tga", Box(120, 120, 0, 0, 120, 120, panel, 200, edge).Tga()});
    files.push_back({"LIST/bag_h2.tga", Box(kWidth, kHeight, 393, 10, 504, 30, lit, 96, lit).Tga()});
    files.push_back({"LIST/but_b2h.bmp", Box(92, 23, 0, 0, 92, 23, Shade(lit, 1), 255, edge).Bmp()});
    for (int k = 1; k <= 4; ++k)
        files.push_back(
            {"LIST/but_sh" + std::to_string(k) + ".tga", Box(30, 30, 0, 0, 30, 30, Shade(slot, k - 1), 160, edge).Tga()});
}

// A tenth of a second of silence for every sound the world definitions
// register, where the game looks for it with this install's fl.ini: both
// roots are the install folder, dialogue (kind 5) lies in the language's
// folder. Without them every registration would write its line.
void Sounds(std::vector<File>& files) {
    struct Space {
        const char* dir;
        aDefinitionTable (*table)();
    };
    const Space spaces[] = {
        {"SY", SysDefinitionTable},   {"a01", A01DefinitionTable}, {"a02", A02DefinitionTable},
        {"a03", A03DefinitionTable},  {"a04", A04DefinitionTable}, {"a05", A05DefinitionTable},
        {"a06", A06DefinitionTable},  {"a07", A07DefinitionTable}, {"a08", A08DefinitionTable},
        {"a09", A09DefinitionTable},  {"a10", A10DefinitionTable},
    };
    WavSpec spec;
    spec.channels = 1;
    const std::vector<std::uint8_t> silence = WriteWav(spec, std::vector<std::uint8_t>(4410, 0));
    std::set<std::string> written;
    for (const Space& space : spaces) {
        for (const aDefinitionRow& row : space.table()) {
            const std::string name = row.name ? row.name : "";
            // The game replaces the name's last four characters.
            if (row.op != Op::SouAdd || name.size() < 4) continue;
            std::string path = std::string("DATA/") + space.dir + "/SOUND/";
            if (row.kind == 5) path += std::string(kLanguages[0]) + "/";
            path += name.substr(0, name.size() - 4) + ".wav";
            if (written.insert(path).second) files.push_back({path, silence});
        }
    }
}

// The main menu, which start-up opens, and the keyword box on the overlay
// above it, as the system space's definition places them: the menu's
// background with a frame where each entry lies, and each entry's highlight
// the size of its hot spot, over which it is drawn. Without them every frame
// of the menu would log its missing pictures.
void Menu(std::vector<File>& files) {
    constexpr std::int32_t kMenu = 90000;
    const Colour panel{30, 26, 40}, edge{150, 130, 90}, lit{250, 220, 120};
    const aDefinitionTable rows = SysDefinitionTable();
    auto spot = [&rows](std::int32_t object) -> const aDefinitionRow* {
        for (const aDefinitionRow& row : rows)
            if (row.op == Op::ObjAddPuzAcc && row.id == object && row.to == kMenu && row.x2 > row.x && row.y2 > row.y)
                return &row;
        return nullptr;
    };
    Canvas background = Box(640, 480, 0, 0, 640, 480, panel, 255, edge);
    std::string backgroundName;
    for (const aDefinitionRow& row : rows) {
        if (row.op == Op::PuzAddBgrImg && row.id == kMenu) backgroundName = row.name;
        if (row.op != Op::ObjPreAddImgToPuz || row.to != kMenu) continue;
        const aDefinitionRow* s = spot(row.id);
        if (!s) continue;
        background.Frame(s->x, s->y, s->x2, s->y2, edge);
        const int width = s->x2 - s->x, height = s->y2 - s->y;
        files.push_back({std::string("DATA/SY/IMAGE/") + row.name,
                         Box(width, height, 0, 0, width, height, lit, 255, edge).Bmp()});
    }
    if (!backgroundName.empty()) files.push_back({"DATA/SY/IMAGE/" + backgroundName, background.Bmp()});
    files.push_back({"DATA/SY/VISUAL/keywords.tga", Box(200, 120, 0, 0, 200, 120, panel, 220, edge).Tga()});
}

std::vector<std::uint8_t> Text(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }

constexpr const char* kPreIni = "DATA/SAVE/aPre.ini";

}  // namespace

std::string ObjEntry(int id, const std::string& name, const std::string& icon) {
    std::string s = std::to_string(id) + "\n";
    for (const char* language : kLanguages) s += std::string(language) + "#" + name + "#" + icon + "\n";
    return s;
}

std::string FlIni() {
    const char* const pairs[][2] = {
        {"CDPATH:", "CDROM"},           {"LANGUAGE:", "ENG"},           {"CHECKCD:", "0"},
        {"SOUNDCHUNCK_BGRMUS:", "9"},   {"LOADFROM_BGRMUS:", "1"},      {"SOUNDCHUNCK_AMBMUS:", "9"},
        {"LOADFROM_AMBMUS:", "1"},      {"SOUNDCHUNCK_AMBEFE:", "9"},   {"LOADFROM_AMBEFE:", "1"},
        {"SOUNDCHUNCK_EFE:", "9"},      {"LOADFROM_EFE:", "1"},         {"SOUNDCHUNCK_DIA:", "9"},
        {"LOADFROM_DIA:", "1"},         {"ART_BAG:", "0"},              {"ART_CURSOR:", "0"},
        {"ART_SY:", "0"},               {"CHECKLOADSAVE:", "0"},
    };
    std::string s = std::to_string(std::size(pairs)) + "\n";
    for (const auto& pair : pairs) s += std::string(pair[0]) + " " + pair[1] + "\n";
    return s;
}

bool Files(std::vector<File>& files, std::string& error, const std::filesystem::path& font) {
    files.clear();
    std::ifstream in(font, std::ios::binary);
    std::vector<std::uint8_t> fontBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) fontBytes.clear();
    if (fontBytes.empty()) {
        error = "cannot read the font " + font.string() + " (Debian package fonts-dejavu-core)";
        return false;
    }
    files.push_back({"Zandorel.FON", std::move(fontBytes)});
    Cursors(files);
    Bag(files);
    Sounds(files);
    Menu(files);
    // No objects yet: the file only has to open.
    files.push_back({"aObj.ini", {}});
    // Full volumes, left and right as they are, subtitles on.
    files.push_back({kPreIni, Text("100 100 1 1\n")});
    files.push_back({"fl.ini", Text(FlIni())});
    return true;
}

bool Write(const std::filesystem::path& dir, std::string& error, const std::filesystem::path& font) {
    std::vector<File> files;
    if (!Files(files, error, font)) return false;
    for (const File& file : files) {
        const std::filesystem::path path = dir / file.path;
        std::error_code ec;
        if (file.path == kPreIni && std::filesystem::exists(path, ec)) continue;
        if (!host_file::Write(path, file.bytes, error)) return false;
    }
    return true;
}

}  // namespace minimal_install
