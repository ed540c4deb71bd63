// The application's cursors: the two forms of CurAdd, and the hand and drag
// cursors named after an object (the hand cursors after its icon, the drag
// cursors after its name, "dummy" when it has none).
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/aCursorHandler.h"
#include "tests/world/app/AppFixture.h"
#include "world/model/aObject.h"

namespace {

// Registers cursors through the application and reads them back from the cursor handler, looking
// at name, type, flag and hot point. Cursors 1 and 2 are the passive and active hand, 3 and 4 the
// passive and active drag cursor. SetHandCursors and SetDragCursors build them from an object's
// descriptors and names, so a test adds the object and adjusts its descriptors before calling
// them.
class AppCursors : public AppFixture {
protected:
    void SetUp() override {
        app->SetInstallPath(WorkDir().c_str());
        ASSERT_TRUE(Access::InitWorldLists(*app));
        Access::Cur(*app) = std::make_unique<aCursorHandler>();
        // Flags 2 and 3 load nothing at Add: a file that exists is enough.
        for (const char* name : {"lamp_i_p", "lamp_i_a", "Old lamp_dp", "Old lamp_da", "dummy_dp", "dummy_da"})
            p.WriteHostFile(std::string("CURSOR/") + name + ".tga", "");
        errors.Clear();
    }

    // Looks a cursor up by ID, since Get takes a position in the list. Gives null when the ID was
    // never added, which the tests assert on before using the result.
    aCursor* Cursor(std::int32_t id) {
        aCursorHandler& h = *Access::Cur(*app);
        for (std::int32_t i = 0; i < h.Count(); ++i)
            if (h.Get(i)->GetID() == id) return h.Get(i);
        return nullptr;
    }
    std::string Picture(const char* name) { return app->GetInstallPath() + "CURSOR\\" + name + ".tga"; }
};

TEST_F(AppCursors, EachFormTakesItsOwnTypes) {
    // Type 3 is a still cursor and type 4 an animated one. Each form of CurAdd refuses the other's
    // type, so ID 60 is still free for the valid call that follows.
    EXPECT_FALSE(app->CurAdd(60, "x", 4, 2, 3, 'e'));
    EXPECT_FALSE(app->CurAdd(60, "x", 3, 2, 1, 15.0f, 4, 3, 'e'));
    EXPECT_TRUE(app->CurAdd(60, "lamp_i_p", 3, 2, 3, 'e'));
    EXPECT_TRUE(app->CurSetOff(60, 4, 5));
    EXPECT_TRUE(app->CurSet(60));
    EXPECT_EQ(Access::Cur(*app)->GetType(), 3);
    // With the handler gone both forms of CurAdd log a line, while CurSet and CurSetOff fail
    // silently. That is why six refusals leave four lines.
    Access::Cur(*app).reset();
    EXPECT_FALSE(app->CurAdd(61, "x", 3, 2, 3, 'e'));
    EXPECT_FALSE(app->CurAdd(61, "x", 4, 2, 1, 15.0f, 4, 3, 'e'));
    EXPECT_FALSE(app->CurSet(60));
    EXPECT_FALSE(app->CurSetOff(60, 1, 1));
    EXPECT_EQ(errors.Lines(), (Lines{"Error 10000: aApplication::CurAdd -> This is NOT function for ADD ANIMATED CURSOR",
                                     "Error 10000: aApplication::CurAdd -> This is function for ADD ANIMATED CURSOR",
                                     "Error 10000: aApplication::CurAdd -> ASV_cur == NULL",
                                     "Error 10000: aApplication::CurAdd -> ASV_cur == NULL"}));
}

TEST_F(AppCursors, HandCursorsAreNamedAfterTheIconDragCursorsAfterTheName) {
    app->AddObj(7, "Old lamp", "lamp_i", aObject::kTake);
    ASSERT_NE(app->GetObj(7), nullptr);
    // Gives the passive drag cursor its own hot point, (5, 6), so that it can be told from the
    // default (20, 20).
    app->GetObj(7)->SetPasDraCur(5, 6, 0, 3, 0, 0, 3, 'e');
    app->SetHandCursors(7);
    app->SetDragCursors(7);
    EXPECT_EQ(errors.Lines(), Lines{});

    struct Want {
        std::int32_t id;
        const char* file;
        std::uint8_t flag;
        std::int32_t hotX, hotY;
    };
    // The constructor's descriptors: hot point (20, 20), a still picture;
    // the active drag cursor's hot point is always (24, 2).
    const Want wants[] = {{1, "lamp_i_p", 2, 20, 20},
                          {2, "lamp_i_a", 2, 20, 20},
                          {3, "Old lamp_dp", 3, 5, 6},
                          {4, "Old lamp_da", 3, 24, 2}};
    for (const Want& w : wants) {
        aCursor* c = Cursor(w.id);
        ASSERT_NE(c, nullptr) << w.id;
        EXPECT_EQ(c->GetName(), Picture(w.file)) << w.id;
        EXPECT_EQ(c->GetFlag(), w.flag) << w.id;
        EXPECT_EQ(c->HotX(), w.hotX) << w.id;
        EXPECT_EQ(c->HotY(), w.hotY) << w.id;
    }
}

TEST_F(AppCursors, AnUnnamedObjectDragsTheDummyCursors) {
    app->AddObj(8, "", "", aObject::kDrag);
    app->SetDragCursors(8);
    ASSERT_NE(Cursor(3), nullptr);
    ASSERT_NE(Cursor(4), nullptr);
    EXPECT_EQ(Cursor(3)->GetName(), Picture("dummy_dp"));
    EXPECT_EQ(Cursor(4)->GetName(), Picture("dummy_da"));
    EXPECT_EQ(errors.Lines(), Lines{});
}

TEST_F(AppCursors, OtherTypesAddNothingButSetTheHotSpotAndAbsentObjectsNothing) {
    app->SetHandCursors(99);
    app->SetDragCursors(99);
    EXPECT_EQ(Access::Cur(*app)->Count(), 0);
    EXPECT_EQ(errors.Lines(), Lines{});

    app->AddObj(9, "Rope", "rope_i", aObject::kDrag);
    // Type 7 is neither still nor animated, so SetDragCursors has nothing it can add for this
    // object.
    app->GetObj(9)->SetPasDraCur(1, 2, 0, 7, 0, 0, 3, 'e');
    app->GetObj(9)->SetActDraCur(1, 2, 0, 7, 0, 0, 3, 'e');
    // Cursor 3 is registered by hand first. The count staying at 1 shows that nothing was added,
    // and its hot point becoming (1, 2) shows that the descriptor's point was still applied.
    app->CurAdd(3, "dummy_dp", 3, 3, 3, 'e');
    app->SetDragCursors(9);
    EXPECT_EQ(Access::Cur(*app)->Count(), 1);
    EXPECT_EQ(Cursor(3)->HotX(), 1);
    EXPECT_EQ(Cursor(3)->HotY(), 2);
}

TEST_F(AppCursors, AnimatedHandCursorsLoadTheIconAnimation) {
    app->AddObj(10, "Old lamp", "lamp_i", aObject::kTake);
    app->SetHandCursors(10);  // still pictures: the descriptors' default
    errors.Clear();
    // The first call already filled the old handler with still cursors, so a new one makes sure
    // that cursor 1 comes from the animated descriptor.
    Access::Cur(*app) = std::make_unique<aCursorHandler>();
    aObject& object = *app->GetObj(10);
    const aCursorDescriptor animated{20, 20, 3, 4, 15, 4, 3, 'e'};
    // PassiveHand gives read access, so the cast writes over the object's own descriptor. The
    // active hand keeps its still default.
    const_cast<aCursorDescriptor&>(object.PassiveHand()) = animated;
    app->SetHandCursors(10);
    ASSERT_NE(Cursor(1), nullptr);
    EXPECT_EQ(Cursor(1)->GetType(), 4);
    // An animated cursor keeps the bare icon name, without the "_p" ending, folder or extension
    // that a still one gets.
    EXPECT_EQ(std::string(Cursor(1)->GetName()), "lamp_i");
}

}  // namespace
