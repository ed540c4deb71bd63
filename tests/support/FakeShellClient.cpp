/*
 * Turns calls on the fake application and its parts into lines of a ShellCallLog. A logging method
 * first adds its name and arguments, then changes its fields or runs the test's hook, so whatever
 * a hook logs comes after the call that caused it. The node, puzzles and bag write to the same log
 * as the client, which keeps the calls in one order. The log is held by reference and must outlive
 * the fake, whose destructor still writes to it.
 */
#include "tests/support/FakeShellClient.h"

#include <cstring>

#include "platform/Platform.h"

namespace {

// Puts a space before the first value and a comma before the others, because out is empty only at
// the first: {3, 4} gives " 3,4". An empty list gives an empty text.
std::string Args(std::initializer_list<std::int32_t> values) {
    std::string out;
    for (std::int32_t v : values) {
        out += out.empty() ? " " : ",";
        out += std::to_string(v);
    }
    return out;
}

}  // namespace

void ShellCallLog::Add(std::string text) { calls.push_back(Call{plat::TickCount(), std::move(text)}); }

// The ticks are lost here; a test that needs them must read calls before it takes the texts.
std::vector<std::string> ShellCallLog::Take() {
    std::vector<std::string> out;
    for (auto& c : calls) out.push_back(c.text);
    calls.clear();
    return out;
}

std::vector<std::string> ShellCallLog::Matching(const std::string& prefix) const {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the start of the text, so an empty
    // prefix matches every call.
    for (const auto& c : calls)
        if (c.text.rfind(prefix, 0) == 0) out.push_back(c.text);
    return out;
}

// Compares whole texts, arguments included: "Init" does not count "InitContent", and "TimerEvent
// 1" does not count "TimerEvent 12".
int ShellCallLog::Count(const std::string& text) const {
    int n = 0;
    for (const auto& c : calls) n += c.text == text;
    return n;
}

void FakeShellNode::SetState(std::int32_t s) {
    log_.Add("Node.SetState" + Args({s}));
    state = s;
}
void FakeShellNode::DeAlloc() { log_.Add("Node.DeAlloc"); }
void FakeShellNode::StepView(std::int32_t& viewX, std::int32_t& viewY) {
    // Logs the view point as it came in, before the shift: with viewShiftY at -16, a viewY of 100
    // is logged as 100 and leaves as 84.
    log_.Add("Node.StepView" + Args({viewX, viewY}));
    viewY += viewShiftY;
}
void FakeShellNode::RenderPanorama(const plat::SurfaceLock& picture) {
    log_.Add("Node.RenderPanorama" + Args({picture.width, picture.height}));
    // Copies the first two bytes of paint, which are its low half on a little-endian machine; the
    // picture must have room for at least one 16-bit pixel.
    std::memcpy(picture.pixels, &paint, 2);
}
void FakeShellNode::Alloc() { log_.Add("Node.Alloc"); }
void FakeShellNode::Update() { log_.Add("Node.Update"); }
void FakeShellNode::DrawTexts() { log_.Add("Node.DrawTexts"); }

bool FakeShellPuzzle::Alloc() {
    log_.Add(name_ + ".Alloc");
    return true;
}
void FakeShellPuzzle::Update() {
    log_.Add(name_ + ".Update");
    if (onUpdate) onUpdate();
}

void FakeShellBag::Update() { log_.Add("Bag.Update"); }
void FakeShellBag::Close() {
    log_.Add("Bag.Close");
    open = false;
}

// The parts are given the parameter log and not log_, since log_ is declared after them and is not
// yet bound when they are built.
FakeShellClient::FakeShellClient(ShellCallLog& log)
    : node(log), puzzle(log, "Puz"), overlay(log, "Overlay"), bag(log), log_(log) {
    log_.Add("Construct");
}
FakeShellClient::~FakeShellClient() { log_.Add("Destroy"); }

bool FakeShellClient::Init(plat::Window&) {
    log_.Add("Init");
    return initResult;
}
void FakeShellClient::InitSpacesAndCursors() { log_.Add("InitSpacesAndCursors"); }
void FakeShellClient::InitContent() { log_.Add("InitContent"); }
void FakeShellClient::GoToStartMenu() {
    log_.Add("GoToStartMenu");
    if (onStartMenu) onStartMenu(*this);
}
// Logs nothing, like the plain getters in the class; any id but 1 gives null even when there is an
// overlay.
aShellPuzzle* FakeShellClient::GetPuz(std::int32_t id) { return id == 1 && hasOverlay ? &overlay : nullptr; }
void FakeShellClient::SetShiftHeld(std::uint8_t held) {
    // Args widens held to a 32-bit integer, so 1 is logged as the digit 1 and not as a character.
    log_.Add("SetShiftHeld" + Args({held}));
    shiftHeld = held;
}
void FakeShellClient::KeyEvent(std::int32_t code, aKeyTag tag) {
    log_.Add("KeyEvent" + Args({code}) + (tag == aKeyTag::Key ? " key" : " char"));
}
void FakeShellClient::CurToNexObj(std::int32_t value) { log_.Add("CurToNexObj" + Args({value})); }
void FakeShellClient::CurToPreObj(std::int32_t value) { log_.Add("CurToPreObj" + Args({value})); }
void FakeShellClient::MouseLeftDownEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseLeftDownEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseLeftUpEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseLeftUpEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseLeftUpCtrlEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseLeftUpCtrlEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseTopBarEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseTopBarEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseRightEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseRightEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseDragEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseDragEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::MouseMoveEvent(std::int32_t vx, std::int32_t vy, std::int32_t x, std::int32_t y) {
    log_.Add("MouseMoveEvent" + Args({vx, vy, x, y}));
}
void FakeShellClient::TimerEvent(std::int32_t id) { log_.Add("TimerEvent" + Args({id})); }
void FakeShellClient::MediaEndEvent(std::int32_t id, std::int32_t kind, std::int32_t code) {
    log_.Add("MediaEndEvent" + Args({id, kind, code}));
    if (onMediaEnd) onMediaEnd(id, kind, code);
}
// The first call with id 1 and mode 2 succeeds and sets the flag; later ones return false until a
// test clears overlayInMode2. Any other pair succeeds. Refused calls are logged too.
bool FakeShellClient::PuzSetMod(std::int32_t id, std::int32_t m, std::int32_t a) {
    log_.Add("PuzSetMod" + Args({id, m, a}));
    if (id == 1 && m == 2) {
        if (overlayInMode2) return false;
        overlayInMode2 = true;
    }
    return true;
}
bool FakeShellClient::ObjPreSho(std::int32_t objectId, std::int32_t presentation) {
    log_.Add("ObjPreSho" + Args({objectId, presentation}));
    return true;
}
bool FakeShellClient::ObjSetAccRanOn(std::int32_t objectId, std::int32_t index, std::int32_t on) {
    log_.Add("ObjSetAccRanOn" + Args({objectId, index, on}));
    return true;
}
void FakeShellClient::LoadGame(std::int32_t s, std::int32_t code) { log_.Add("LoadGame" + Args({s, code})); }
aDialogHandler* FakeShellClient::GetDiaHan() {
    // Unlike the other getters this one is logged, so a test can see when the shell asks for the
    // handler.
    log_.Add("GetDiaHan");
    return dialogs;
}
void FakeShellClient::DrawCursor(std::int32_t x, std::int32_t y) {
    log_.Add("DrawCursor" + Args({x, y}));
    if (drawCursor) drawCursor(x, y);
}

std::function<std::unique_ptr<aShellClient>()> FakeShellFactory(ShellCallLog& log,
                                                                 std::function<void(FakeShellClient&)> shape) {
    // The log is captured by reference and shape by copy, so the factory may outlive the caller's
    // function object but not the log. Each call builds a new fake, and "Construct" is logged
    // before shape runs.
    return [&log, shape]() -> std::unique_ptr<aShellClient> {
        auto fake = std::make_unique<FakeShellClient>(log);
        if (shape) shape(*fake);
        return fake;
    };
}
