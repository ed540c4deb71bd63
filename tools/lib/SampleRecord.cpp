#include "tools/lib/SampleRecord.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "content/GameWorldDefinitions.h"
#include "engine/animation/aAnimation.h"
#include "engine/animation/aAnimationImage.h"
#include "engine/animation/aImageHandle.h"
#include "engine/cinema/aImageFileReaders.h"
#include "engine/image/aImageFileRegistry.h"
#include "engine/core/aPtrArray.h"
#include "engine/sound/CNoice.h"
#include "engine/sound/Noice.h"
#include "platform/Platform.h"
#include "tools/lib/EncWordsWriter.h"
#include "tools/lib/LabelCanvas.h"
#include "tools/lib/SampleFileSystem.h"
#include "tools/lib/SampleSpaces.h"
#include "world/app/aApplication.h"
#include "world/model/aAccesibility.h"
#include "world/model/aHotSpot.h"
#include "world/model/aMovability.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/save/aClosingSlides.h"

namespace {

// Presentations with no hot spot on their close-up get this size; one whose
// hot spot covers much of the screen is drawn no larger than the cap, so
// that the tree stays small.
constexpr std::int32_t kDefaultWidth = 96, kDefaultHeight = 72, kCapWidth = 320, kCapHeight = 240;

// Collects pictures by where they lie, joining the labels of elements that
// share one file.
class Pictures {
public:
    void Add(SamplePicture picture) {
        const std::string key = SampleFileSystem::Key(picture.path) + "|" + picture.record;
        const auto it = index_.find(key);
        if (it == index_.end()) {
            index_[key] = list_.size();
            list_.push_back(std::move(picture));
            return;
        }
        SamplePicture& known = list_[it->second];
        for (SampleRect& spot : picture.spots) known.spots.push_back(std::move(spot));
        for (std::string& label : picture.labels)
            if (std::find(known.labels.begin(), known.labels.end(), label) == known.labels.end())
                known.labels.push_back(std::move(label));
        known.width = std::max(known.width, picture.width);
        known.height = std::max(known.height, picture.height);
    }
    bool Has(const std::string& path) const { return index_.count(SampleFileSystem::Key(path) + "|") != 0; }
    // The picture at a file and record, null when none was added.
    SamplePicture* Find(const std::string& path, const std::string& record) {
        const auto it = index_.find(SampleFileSystem::Key(path) + "|" + record);
        return it == index_.end() ? nullptr : &list_[it->second];
    }
    std::vector<SamplePicture> Take() { return std::move(list_); }

private:
    std::map<std::string, std::size_t> index_;
    std::vector<SamplePicture> list_;
};

// The archive a record of this load-from and space lies in: the space's on
// the disc, or the system space's on the hard disc for everything else.
std::string ArchiveOf(aApplication& app, std::uint8_t loadFrom, std::int32_t space) {
    const std::string root = loadFrom == 1 ? app.GetCDPath() : app.GetInstallPath();
    return SampleFileSystem::Relative(root + "DATA\\" + app.GetSpaDirNam(loadFrom == 1 ? space : 100) + ".at3");
}

std::string ObjectLabel(const aObject& object) {
    std::string label = std::to_string(object.Id());
    if (object.GetName() && *object.GetName()) label += std::string(" ") + object.GetName();
    return label;
}

// The size of the object's first hot spot on the close-up.
bool SpotSize(aPuzzle& puzzle, const aObject* object, std::int32_t& width, std::int32_t& height) {
    const aPtrArray& list = *puzzle.GetAccesibility();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aHotSpot* h = a ? a->GetHotSpot() : nullptr;
        if (!h || a->GetObject() != object) continue;
        const std::int32_t w = h->GetRight() - h->GetLeft(), ht = h->GetBottom() - h->GetTop();
        if (w <= 0 || ht <= 0) continue;
        width = std::min(w, kCapWidth);
        height = std::min(ht, kCapHeight);
        return true;
    }
    return false;
}

// Where a still picture lies: its file, or its archive and record.
struct PictureAt {
    std::string path, record;
};

PictureAt StillPicture(aApplication& app, const aImageHandle& handle, SamplePicture::Kind kind, std::string label,
                       std::int32_t width, std::int32_t height, Pictures& out, std::vector<SampleRect> spots = {}) {
    std::uint8_t loadFrom = 0;
    const std::string path = handle.ComposePath(loadFrom);
    if (path.empty()) return {};
    SamplePicture p;
    p.kind = kind;
    if (handle.GetReadFrom() == 'f') {
        p.path = ArchiveOf(app, handle.GetLoadFrom(), handle.GetSpaceId());
        p.record = path;
    } else {
        p.path = SampleFileSystem::Relative(path);
    }
    p.labels.push_back(std::move(label));
    p.width = width;
    p.height = height;
    p.spots = std::move(spots);
    PictureAt at{p.path, p.record};
    out.Add(std::move(p));
    return at;
}

void Animation(aApplication& app, const aAnimationImage& animation, const std::string& label, std::int32_t width,
               std::int32_t height, Pictures& out) {
    for (std::int32_t i = 0; i < animation.GetFrameCount(); ++i) {
        const aImageHandle* frame = animation.GetFrame(i);
        if (!frame) continue;
        const std::string path = animation.FramePath(*frame, i);
        if (path.empty()) continue;
        SamplePicture p;
        p.kind = SamplePicture::Kind::Frame;
        if (frame->GetReadFrom() == 'f') {
            p.path = ArchiveOf(app, frame->GetLoadFrom(), frame->GetSpaceId());
            p.record = path;
        } else {
            p.path = SampleFileSystem::Relative(path);
        }
        p.labels.push_back(label);
        p.width = width;
        p.height = height;
        p.frame = i + 1;
        out.Add(std::move(p));
    }
}

// What a hot spot's keyboard key is called after its label.
std::string KeyName(std::int32_t key) {
    if (key == 13) return " ENTER";
    if (key == 27) return " ESC";
    return key < 0 ? "" : " KEY " + std::to_string(key);
}

// A place where a player can click on a close-up, in screen pixels, with
// the object whose hot spot it is (null for an exit).
struct ScreenSpot {
    SampleRect rect;
    const aObject* object = nullptr;
};

// Every object's hot spot on a close-up and every exit, each named by the
// close-up, its object and hot-spot index (and the key that clicks it) or
// by where the exit leads.
std::vector<ScreenSpot> CloseUpSpots(aPuzzle& puzzle) {
    std::vector<ScreenSpot> spots;
    const auto add = [&](const aHotSpot& h, std::string label, const aObject* object) {
        spots.push_back({SampleRect{h.GetLeft(), h.GetTop(), h.GetRight(), h.GetBottom(),
                                    std::to_string(puzzle.Id()) + ": " + std::move(label)},
                         object});
    };
    const aPtrArray& list = *puzzle.GetAccesibility();
    for (std::int32_t i = 0; i < list.count; ++i) {
        const aAccesibility* a = list.Get<aAccesibility>(i);
        const aObject* object = a ? a->GetObject() : nullptr;
        if (!object || !a->GetHotSpot()) continue;
        std::int32_t index = 0;
        while (index < object->AccesibilityCount() && object->GetAccesibility(index) != a) ++index;
        add(*a->GetHotSpot(),
            std::to_string(object->Id()) + " #" + std::to_string(index) + KeyName(a->GetHotSpot()->GetKey()), object);
    }
    const aPtrArray& exits = *puzzle.GetMovability();
    for (std::int32_t k = 0; k < exits.count; ++k) {
        const aMovability* m = exits.Get<aMovability>(k);
        if (m && m->GetHotSpot())
            add(*m->GetHotSpot(), "EXIT " + std::to_string(k) + " > " + std::to_string(m->GetTargetId()), nullptr);
    }
    return spots;
}

// The spots moved into the pixels of a picture drawn at (x, y).
std::vector<SampleRect> Moved(const std::vector<ScreenSpot>& spots, std::int32_t x, std::int32_t y) {
    std::vector<SampleRect> out;
    for (const ScreenSpot& s : spots)
        out.push_back({s.rect.x1 - x, s.rect.y1 - y, s.rect.x2 - x, s.rect.y2 - y, s.rect.label});
    return out;
}

// The size a picture gets when the screen needs another than its object's
// hot spot gives.
void TableSize(const char* name, std::int32_t& width, std::int32_t& height) {
    if (!name) return;
    for (const sample_spaces::SamplePictureSize& size : sample_spaces::kPictureSizes)
        if (SampleFileSystem::Key(name) == SampleFileSystem::Key(size.name)) {
            width = size.width;
            height = size.height;
            return;
        }
}

// A picture drawn on a close-up that has no background of its own.
struct Placed {
    PictureAt at;
    std::int32_t x = 0, y = 0;
    const aObject* object = nullptr;
};

// A close-up without a background (the overlay, whose boxes and panels are
// pictures of their own) shows its hot spots on the pictures drawn over
// them: each on the pictures of its own object that hold it whole, or,
// when none does, on every picture there that holds it (the counter's
// panel under its wheels and buttons). A hot spot no picture holds, as the
// overlay's whole-screen backstop, is drawn nowhere.
void SpotsOnPictures(const std::vector<ScreenSpot>& spots, const std::vector<Placed>& placed, Pictures& out) {
    for (const ScreenSpot& s : spots) {
        const SampleRect& r = s.rect;
        if (r.x2 <= r.x1 || r.y2 <= r.y1) continue;
        std::vector<const Placed*> own, any;
        for (const Placed& p : placed) {
            const SamplePicture* picture = out.Find(p.at.path, p.at.record);
            if (!picture || r.x1 < p.x || r.y1 < p.y || r.x2 > p.x + picture->width || r.y2 > p.y + picture->height)
                continue;
            any.push_back(&p);
            if (p.object == s.object) own.push_back(&p);
        }
        for (const Placed* p : own.empty() ? any : own) {
            SamplePicture& picture = *out.Find(p->at.path, p->at.record);
            const SampleRect moved{r.x1 - p->x, r.y1 - p->y, r.x2 - p->x, r.y2 - p->y, r.label};
            const bool known = std::any_of(picture.spots.begin(), picture.spots.end(), [&](const SampleRect& k) {
                return k.x1 == moved.x1 && k.y1 == moved.y1 && k.x2 == moved.x2 && k.y2 == moved.y2 &&
                       k.label == moved.label;
            });
            if (!known) picture.spots.push_back(moved);
        }
    }
}

void Puzzles(aApplication& app, Pictures& out) {
    const aPtrArray* list = app.GetPuzList();
    // The close-ups without a background, with the pictures drawn on them:
    // their hot spots go on the pictures once every picture has its size.
    std::vector<std::pair<std::vector<ScreenSpot>, std::vector<Placed>>> bare;
    for (std::int32_t i = 0; list && i < list->count; ++i) {
        aPuzzle* puzzle = list->Get<aPuzzle>(i);
        if (!puzzle) continue;
        const aImageHandle* background = puzzle->GetBackground();
        if (background) {
            const bool full = background->GetY() == 0;
            StillPicture(app, *background, SamplePicture::Kind::Background,
                         std::to_string(puzzle->Id()) + " " + (background->GetNameID() ? background->GetNameID() : ""),
                         640, full ? 480 : 448, out,
                         Moved(CloseUpSpots(*puzzle), background->GetX(), background->GetY()));
        } else {
            bare.emplace_back(CloseUpSpots(*puzzle), std::vector<Placed>{});
        }
        const aPtrArray& images = puzzle->Images();
        for (std::int32_t k = 0; k < images.count; ++k) {
            const aImageHandle* image = images.Get<aImageHandle>(k);
            if (!image) continue;
            const aObjectPresentation* pre = image->GetObjectPre();
            const aObject* object = pre ? pre->GetObject() : nullptr;
            std::int32_t w = kDefaultWidth, h = kDefaultHeight;
            SpotSize(*puzzle, object, w, h);
            TableSize(image->GetNameID(), w, h);
            const PictureAt at = StillPicture(app, *image, SamplePicture::Kind::Image,
                                              (object ? ObjectLabel(*object) : std::string("?")) + " " +
                                                  (image->GetNameID() ? image->GetNameID() : ""),
                                              w, h, out);
            if (!background && !at.path.empty()) bare.back().second.push_back({at, image->GetX(), image->GetY(), object});
        }
        const aPtrArray& animated = puzzle->AnimatedPresentations();
        for (std::int32_t k = 0; k < animated.count; ++k) {
            const aObjectPresentation* pre = animated.Get<aObjectPresentation>(k);
            if (!pre) continue;
            const aObject* object = pre->GetObject();
            std::int32_t w = kDefaultWidth, h = kDefaultHeight;
            SpotSize(*puzzle, object, w, h);
            for (std::int32_t a = 0; a < pre->PuzzleAnimationCount(); ++a)
                if (const aAnimationImage* animation = pre->GetPuzzleAnimation(a))
                    Animation(app, *animation,
                              (object ? ObjectLabel(*object) : std::string("?")) + " " +
                                  (animation->GetName() ? animation->GetName() : ""),
                              w, h, out);
        }
    }
    for (const auto& [spots, placed] : bare) SpotsOnPictures(spots, placed, out);
}

// Hand cursors and list icons of every object with an icon, the drag
// cursors of the draggable ones.
void Objects(aApplication& app, Pictures& out) {
    const aPtrArray* list = app.GetObjList();
    const std::string install = SampleFileSystem::Relative(app.GetInstallPath());
    const std::string prefix = install.empty() ? "" : install + "/";
    auto add = [&](SamplePicture::Kind kind, const std::string& path, const std::string& label, std::int32_t w,
                   std::int32_t h) {
        SamplePicture p;
        p.kind = kind;
        p.path = prefix + path;
        p.labels.push_back(label);
        p.width = w;
        p.height = h;
        out.Add(std::move(p));
    };
    bool dragged = false;
    for (std::int32_t i = 0; list && i < list->count; ++i) {
        const aObject* object = list->Get<aObject>(i);
        if (!object) continue;
        if (object->GetFlags() & 4) dragged = true;
        const std::string icon = object->GetIcon() ? object->GetIcon() : "";
        if (icon.empty()) continue;
        add(SamplePicture::Kind::Cursor, "CURSOR/" + icon + "_p.tga", ObjectLabel(*object), 48, 48);
        add(SamplePicture::Kind::Cursor, "CURSOR/" + icon + "_a.tga", ObjectLabel(*object), 48, 48);
        add(SamplePicture::Kind::Icon, "LSTICON/" + icon + ".tga", ObjectLabel(*object), 48, 36);
    }
    if (dragged) {
        add(SamplePicture::Kind::Cursor, "CURSOR/dummy_dp.tga", "drag", 32, 32);
        add(SamplePicture::Kind::Cursor, "CURSOR/dummy_da.tga", "drag", 32, 32);
    }
}

// The slides the game shows on its way out, which no registration names.
void ClosingSlides(aApplication& app, Pictures& out) {
    for (const aClosingSlide& slide : kClosingSlides)
        for (const char* name : {slide.from, slide.to}) {
            SamplePicture p;
            p.kind = SamplePicture::Kind::Background;
            p.path = SampleFileSystem::Relative(app.GetInstallPath() + "DATA\\" + app.GetSpaDirNam(100) + "\\IMAGE\\" + name);
            p.labels.push_back(std::string("CLOSING SLIDE ") + name);
            p.width = 640;
            p.height = 480;
            out.Add(std::move(p));
        }
}

// The pictures the acts' dissolves read, as loose files of the act's IMAGE
// folder on the disc, with the archive record that stands for each when
// ART_SY is set. The size of a close-up's background, so that a name both
// read shares one record.
void DissolvePictures(aApplication& app, Pictures& out) {
    for (const SampleSpace& space : sample_spaces::kSpaces)
        for (const char* name : space.dissolvePictures) {
            SamplePicture p;
            p.kind = SamplePicture::Kind::Background;
            p.path = SampleFileSystem::Relative(app.GetCDPath() + "DATA\\" + app.GetSpaDirNam(space.space) +
                                                "\\IMAGE\\" + name);
            p.artSyPath = ArchiveOf(app, 1, space.space);
            p.artSyRecord = std::string("\\IMAGE\\") + name;
            p.labels.push_back(std::string("DISSOLVE ") + name);
            p.width = 640;
            p.height = 448;
            out.Add(std::move(p));
        }
}

SampleRect Rect(const aHotSpot& h, std::string label) {
    return SampleRect{h.GetLeft(), h.GetTop(), h.GetRight(), h.GetBottom(), std::move(label)};
}

void Nodes(aApplication& app, std::vector<SampleNode>& out) {
    const aPtrArray* list = app.GetRotList();
    std::set<std::string> seen;
    for (std::int32_t i = 0; list && i < list->count; ++i) {
        aRotation* rotation = list->Get<aRotation>(i);
        if (!rotation) continue;
        SampleNode node;
        node.id = static_cast<std::int32_t>(rotation->Id());
        node.path = SampleFileSystem::Relative(rotation->NodePath() + ".lxc");
        node.levels = rotation->GetLevelCount();
        node.states.assign(static_cast<std::size_t>(node.levels > 0 ? node.levels : 0), 1);
        for (std::int32_t a = 0; a < rotation->LevelAnimationCount(); ++a) {
            const aAnimation* animation = rotation->GetLevelAnimation(a);
            const std::int32_t level = rotation->GetLevelAnimationLevel(a);
            if (!animation || level < 0 || level >= node.levels) continue;
            std::int32_t& states = node.states[static_cast<std::size_t>(level)];
            states = std::max(states, animation->GetFrameCount());
        }
        const aPtrArray& exits = *rotation->GetMovability();
        for (std::int32_t k = 0; k < exits.count; ++k) {
            const aMovability* m = exits.Get<aMovability>(k);
            if (m && m->GetHotSpot())
                node.spots.push_back(
                    Rect(*m->GetHotSpot(), "EXIT " + std::to_string(k) + " > " + std::to_string(m->GetTargetId())));
        }
        const aPtrArray& spots = *rotation->GetAccesibility();
        for (std::int32_t k = 0; k < spots.count; ++k) {
            const aAccesibility* a = spots.Get<aAccesibility>(k);
            if (a && a->GetHotSpot() && a->GetObject()) node.spots.push_back(Rect(*a->GetHotSpot(), ObjectLabel(*a->GetObject())));
        }
        // Two ids may name one node file: the file shows the first, with
        // as many levels as either has and, on each level, the states of
        // the longest animation either plays there (act 4's game-over
        // animation lies on a level that its twin node leaves still).
        const std::string key = SampleFileSystem::Key(node.path);
        if (!seen.insert(key).second) {
            for (SampleNode& known : out) {
                if (SampleFileSystem::Key(known.path) != key) continue;
                known.levels = std::max(known.levels, node.levels);
                known.states.resize(static_cast<std::size_t>(std::max(known.levels, 0)), 1);
                for (std::size_t l = 0; l < std::min(node.states.size(), known.states.size()); ++l)
                    known.states[l] = std::max(known.states[l], node.states[l]);
            }
            continue;
        }
        out.push_back(std::move(node));
    }
}

void Sounds(std::vector<SampleSound>& out) {
    const aPtrArray& table = NoiceTable();
    for (std::int32_t i = 0; i < table.count; ++i) {
        const CNoice* s = table.Get<CNoice>(i);
        if (!s) continue;
        SampleSound sound;
        sound.id = s->id;
        sound.kind = s->kind;
        sound.space = static_cast<std::int32_t>(s->space);
        sound.path = SampleFileSystem::Relative(s->BuildPath());
        if (s->kind == CNoice::kDialogue) {
            // Beside the sound's language folder, under DIA, with the name
            // less its last three characters and "dia".
            const std::string name = s->name;
            std::string dir = sound.path.substr(0, sound.path.find_last_of('/'));
            const std::size_t language = dir.find_last_of('/');
            const std::size_t soundDir = language == std::string::npos ? language : dir.find_last_of('/', language - 1);
            if (soundDir != std::string::npos && name.size() >= 3)
                sound.lyrics = dir.substr(0, soundDir) + "/DIA" + dir.substr(language) + "/" +
                               name.substr(0, name.size() - 3) + "dia";
        }
        out.push_back(std::move(sound));
    }
}

bool EndsWithTga(const std::string& path) {
    std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".tga";
}

bool IsPicture(const std::string& path) {
    std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : "";
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".bmp" || end == ".tga";
}

// Loose pictures asked for beyond what the registered elements name, each
// labelled with its file name.
void Extras(const std::vector<std::string>& missing, std::size_t from, const SampleRecord& record, Pictures& out) {
    std::set<std::string> known;
    for (const SampleNode& n : record.nodes) known.insert(SampleFileSystem::Key(n.path));
    for (const SampleSound& s : record.sounds) known.insert(SampleFileSystem::Key(s.path));
    for (std::size_t i = from; i < missing.size(); ++i) {
        const std::string& path = missing[i];
        if (!IsPicture(path) || known.count(SampleFileSystem::Key(path)) || out.Has(path)) continue;
        // Not a stand-in: the tree holds a labelled picture of a useful size.
        SamplePicture p;
        p.kind = SamplePicture::Kind::Image;
        p.path = path;
        p.labels.push_back(path.substr(path.find_last_of('/') + 1));
        p.width = 120;
        p.height = 32;
        out.Add(std::move(p));
    }
}

}  // namespace

std::vector<std::uint8_t> SampleStandIn(const std::string& path, std::int32_t width, std::int32_t height) {
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (IsPicture(path)) {
        LabelCanvas c(width, height, LabelShade(static_cast<std::uint32_t>(std::hash<std::string>{}(lower))));
        c.Frame(0, 0, width, height, LabelColour{}, 1);
        c.Text(3, (height - LabelCanvas::kGlyphHeight) / 2, name, LabelColour{});
        return EndsWithTga(path) ? c.Tga() : c.Bmp();
    }
    if (lower.size() > 4 && lower.substr(lower.size() - 4) == ".out") {
        EncWordsWriter words;
        const char* const lines[] = {"Encyclopedia", "A placeholder page:", name.c_str()};
        for (int i = 0; i < 3; ++i) {
            EncWordsEntry e;
            e.text = lines[i];
            e.line = i;
            e.size = i == 0 ? 20 : 14;
            e.bold = i == 0 ? 1 : 0;
            words.Add(e);
        }
        return words.Bytes();
    }
    return {};
}

bool RecordSample(const SampleOptions& options, const std::vector<SampleFile>& fixed, SampleRecord& record,
                  std::string& error) {
    (void)options;
    record = {};
    SampleFileSystem files;
    for (const SampleFile& f : fixed) files.Add(f.path, f.bytes);
    plat::Services services = plat::Current();
    services.files = &files;
    const plat::Services previous = plat::Install(services);
    NoiceRemoveAll();
    // Start-up reads the bag's pictures through the game's own readers; the
    // caller's are put back afterwards.
    constexpr int kKinds = static_cast<int>(aImageFileKind::Count);
    aImageFileRegistry::Entry readers[kKinds];
    for (int k = 0; k < kKinds; ++k) readers[k] = aImageFileRegistry::Get(static_cast<aImageFileKind>(k));
    RegisterImageFileReaders();
    bool ok = true;
    std::string startLog;
    {
        auto app = std::make_unique<aApplication>();
        if (!app->Init(plat::GameWindow())) {
            error = "the game's start-up failed on the generated configuration";
            ok = false;
        } else {
            app->InitSpacesAndCursors();
            app->SetWorldDefinitions(GameWorldDefinitions());
            app->InitContent();
            Pictures pictures;
            Puzzles(*app, pictures);
            Objects(*app, pictures);
            ClosingSlides(*app, pictures);
            DissolvePictures(*app, pictures);
            Nodes(*app, record.nodes);
            Sounds(record.sounds);
            // The start-up's and the definitions' own lines; the probes
            // below fail on purpose.
            startLog = files.Written("errlog.txt");
            // What the screens' own objects (lists, boxes) read when a
            // close-up is made ready: asked for through the file layer.
            // An object stops at its first missing picture, so each pass
            // stands a picture in for what it asked for, until nothing new
            // is asked.
            const std::size_t before = files.Missing().size();
            const aPtrArray* list = app->GetPuzList();
            for (int pass = 0; pass < 64; ++pass) {
                const std::size_t asked = files.Missing().size();
                // A close-up leaves an object that failed until its next
                // activation, which each pass stands in for.
                for (std::int32_t i = 0; list && i < list->count; ++i)
                    if (aPuzzle* puzzle = list->Get<aPuzzle>(i)) {
                        puzzle->ForgetLoadFailures();
                        puzzle->Alloc();
                    }
                const std::vector<std::string> missing = files.Missing();
                if (missing.size() == asked) break;
                for (std::size_t k = asked; k < missing.size(); ++k)
                    if (std::vector<std::uint8_t> bytes = SampleStandIn(missing[k], 4, 4); !bytes.empty())
                        files.Add(missing[k], std::move(bytes));
            }
            Extras(files.Missing(), before, record, pictures);
            record.pictures = pictures.Take();
        }
    }
    NoiceRemoveAll();
    for (int k = 0; k < kKinds; ++k) aImageFileRegistry::Set(static_cast<aImageFileKind>(k), readers[k]);
    plat::Install(previous);
    const std::string log = ok ? startLog : files.Written("errlog.txt");
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        std::string line = log.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        record.log.push_back(std::move(line));
        at = end + 1;
    }
    std::set<std::string> made;
    for (const SamplePicture& p : record.pictures) made.insert(SampleFileSystem::Key(p.path));
    for (const SampleNode& n : record.nodes) made.insert(SampleFileSystem::Key(n.path));
    for (const std::string& path : files.Missing())
        if (!made.count(SampleFileSystem::Key(path))) record.missing.push_back(path);
    if (!ok)
        for (const std::string& line : record.log) error += "\n  " + line;
    return ok;
}
