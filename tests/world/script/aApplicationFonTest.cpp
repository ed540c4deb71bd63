// What the script interface's font registration asks of the platform.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/aFontHandler.h"
#include "platform/Platform.h"
#include "tests/world/script/ScriptRowsFixture.h"

using namespace script_rows;

namespace {

// Records every font asked for and makes it with the headless service.
class RecordingFonts final : public plat::FontService {
public:
    // Keeps a reference to the wrapped service, which must therefore outlive this object.
    explicit RecordingFonts(plat::FontService& inner) : inner_(inner) {}
    bool AddFontFile(const std::string& path) override { return inner_.AddFontFile(path); }
    bool RemoveFontFile(const std::string& path) override { return inner_.RemoveFontFile(path); }
    std::unique_ptr<plat::Font> CreateFont(const plat::FontDesc& desc) override {
        // Noted before the font is made, so a request counts even if the wrapped service fails.
        asked.push_back(desc);
        return inner_.CreateFont(desc);
    }
    std::vector<plat::FontDesc> asked;

private:
    plat::FontService& inner_;
};

// Puts the recording service in place of the platform's for the length of one test. The platform
// and the application are members of the base class, so they exist before the constructor runs and
// are destroyed after the destructor.
class Fonts : public ScriptRows {
protected:
    Fonts() {
        // Starts from a copy of the current services, so only the fonts are exchanged.
        plat::Services s = plat::Current();
        s.fonts = &fonts;
        // Install returns the services it replaces; the destructor puts them back.
        previous_ = plat::Install(s);
        Access::FonHan(*app) = std::make_unique<aFontHandler>();
    }
    ~Fonts() override {
        // The fonts go before the service that made them.
        Access::FonHan(*app).reset();
        plat::Install(previous_);
    }
    RecordingFonts fonts{p.fonts};

private:
    plat::Services previous_;
};

// The first four fields go to FonAdd, the want fields are what the platform must be asked for.
struct FontCase {
    std::int32_t weight, underline, italic, strikeOut;
    std::int32_t wantWeight;
    bool wantUnderline, wantItalic, wantStrikeOut;
};

}  // namespace

TEST_F(Fonts, WeightOneIsNormalAndOnlyOneSwitchesAStyleOn) {
    // Only weight 1 asks for 400; 0, 2, -1 and even 400 itself ask for 700. A style is on at
    // exactly 1, so 2 and -1 leave it off.
    const FontCase cases[] = {
        {1, 0, 0, 0, 400, false, false, false},
        // The game's own font 1: 2 switches nothing on.
        {1, 2, 2, 2, 400, false, false, false},
        {2, 1, 0, 0, 700, true, false, false},
        {0, 0, 1, 0, 700, false, true, false},
        {400, 0, 0, 1, 700, false, false, true},
        {-1, -1, 1, 1, 700, false, true, true},
    };
    // A fresh id for each case, as a taken one would be refused.
    std::uint32_t id = 10;
    for (const FontCase& c : cases) {
        fonts.asked.clear();
        EXPECT_TRUE(app->FonAdd(id, "Orvek1", 14, c.weight, c.underline, c.italic, c.strikeOut)) << id;
        ASSERT_EQ(fonts.asked.size(), 1u) << id;
        const plat::FontDesc& d = fonts.asked[0];
        EXPECT_EQ(d.face, "Orvek1");
        EXPECT_EQ(d.height, 14);
        EXPECT_EQ(d.weight, c.wantWeight) << id;
        EXPECT_EQ(d.underline, c.wantUnderline) << id;
        EXPECT_EQ(d.italic, c.wantItalic) << id;
        EXPECT_EQ(d.strikeOut, c.wantStrikeOut) << id;
        EXPECT_NE(Access::FonHan(*app)->GetFontHandler(id), nullptr);
        ++id;
    }
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(Fonts, ATakenIdKeepsItsFontAfterTheHandlersLineAndTheRowsOwn) {
    ASSERT_TRUE(app->FonAdd(2, "Orvek1", 14, 2, 1, 0, 0));
    plat::Font* first = Access::FonHan(*app)->GetFontHandler(2);
    // Forgets the first request, so that a second one would show.
    fonts.asked.clear();
    EXPECT_FALSE(app->FonAdd(2, "Other", 9, 1, 0, 0, 0));
    // The id is refused before the platform is asked for a font.
    EXPECT_TRUE(fonts.asked.empty());
    EXPECT_EQ(Access::FonHan(*app)->GetFontHandler(2), first);
    EXPECT_EQ(errors.Lines(), (Lines{Line("aFontHandler::Add -> ID already exist -> ", 2),
                                     Line("aApplication::FonAdd -> Adding FAILED -> ", 2)}));
}
