// Long random call sequences over the script test world: random ids (known
// and unknown), indexes and levels (negative too), rectangles and removals.
// Under the sanitizers nothing may read freed or foreign memory; every call
// writes at most the lines of its row, and the id maps always agree with a
// scan of the lists.
#include "tests/world/script/ScriptWorldFixture.h"

#include <functional>
#include <random>

#include "engine/core/aPtrArray.h"
#include "world/model/aAccesibility.h"
#include "world/model/aObject.h"
#include "world/model/aPuzzle.h"
#include "world/model/aRotation.h"
#include "world/script/aDragControl.h"

namespace {
// Looks an id up through the list itself, to be compared with what the application's own getters
// answer. A missing list counts as an empty one and gives null, so an id that is in neither place
// still compares equal.
template <class T>
T* Scan(const aPtrArray* list, std::int32_t id) {
    return list ? list->FindById<T>(id) : nullptr;
}
}  // namespace

TEST_F(ScriptWorld, RandomCallSequencesStayClean) {
    // The fixed seed lets a failing step be run again. The repetition holds for one toolchain
    // only: the standard leaves open how the distributions use the generator, and in which order
    // the arguments of one call are drawn.
    std::mt19937 rng(20261212);
    // Draws one of the listed values with equal chance and returns a copy, since the list is gone
    // after the call. The list must not be empty: size() - 1 would wrap round to a huge upper
    // bound.
    auto pick = [&](std::initializer_list<std::int32_t> values) {
        return *(values.begin() + std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(rng));
    };
    // Both ends are included, so num(0, 3) can give 0, 1, 2 or 3.
    auto num = [&](std::int32_t lo, std::int32_t hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
    // The choice is kept small so that calls meet: an id that AddObj registers is soon filled,
    // shown, dragged and removed by other calls. 77 stands among the screens of both kinds below,
    // so one number may be in use as a puzzle and a rotation together.
    auto obj = [&] { return pick({W::kLamp, W::kKey, W::kOverlayButton, 500, 501, 9}); };
    auto puz = [&] { return pick({W::kOverlay, W::kDesk, W::kDrawer, 600, 77}); };
    auto rot = [&] { return pick({W::kHall, W::kRoom, 700, 77}); };
    // Reaches below zero and, for the short lists of this world, past the end.
    auto idx = [&] { return num(-2, 4); };

    // Set by the call that steps the screens and read by the loop, which then leaves out its line
    // limit for that step.
    bool framed = false;
    // Arguments are drawn when an entry runs, not when the table is built. Adding, removing or
    // moving an entry changes the whole sequence that follows from the seed, because the same
    // draws then choose other calls.
    const std::vector<std::function<void()>> calls = {
        [&] { app->AddObj(obj(), "o", "o", static_cast<std::uint8_t>(num(0, 15))); },
        [&] { app->RemObj(obj()); },
        [&] { app->AddPuz(puz()); },
        [&] { app->AddRot(rot(), "n", 0, num(0, 3)); },
        [&] { app->ObjAddPre(obj()); },
        [&] { app->ObjAddPuzAcc(obj(), puz(), num(-50, 700), num(-50, 500), num(-50, 700), num(-50, 500), 1, 0, 0); },
        [&] { app->ObjAddRotAcc(obj(), rot(), num(0, 3600), num(-500, 500), num(0, 3600), num(-500, 500), 1, 0, 0); },
        [&] { app->ObjSetPuzAccKey(obj(), idx(), 13); },
        [&] { app->ObjSetAccOnOrOff(obj(), static_cast<std::uint8_t>(num(0, 2))); },
        [&] { app->ObjSetAccOnOrOff(obj(), 1, idx(), idx()); },
        [&] { app->ObjPreAddImgToPuz(obj(), idx(), puz(), "r.tga", num(0, 640), num(0, 480), 1, 1, num(-3, 3)); },
        [&] { app->ObjPreAddAniToPuz(obj(), idx(), puz(), "r", 1, 0, 0, 1, num(0, 3), num(1, 4), 10.0f, 16); },
        [&] { app->ObjPreAddImgToRot(obj(), idx(), rot(), num(-2, 3)); },
        [&] { app->ObjPreAddAniToRot(obj(), idx(), rot(), num(-2, 3), num(1, 4), 10.0f, 16); },
        [&] { app->ObjPreAddTxtToPuz(obj(), idx(), puz(), "t", 0, 0, 1, 0, 0, 0, -1, -1, -1); },
        [&] { app->ObjPreSho(obj(), idx()); },
        [&] { app->ObjPreHid(obj(), idx()); },
        [&] { app->ObjPreHidDeaPuz(obj(), idx()); },
        [&] { app->ObjPreSho(obj()); },
        [&] { app->ObjPreSetImgCooOnPuz(obj(), idx(), num(0, 640), num(0, 480)); },
        [&] { app->ObjPreGetImgCooOnPuzX(obj(), idx(), idx()); },
        [&] { app->ObjPreSetAniIdeOnPuz(obj(), idx(), idx(), 5); },
        [&] { app->ObjPreSetAniIdeOnRot(obj(), idx(), idx(), 5); },
        [&] { app->ObjPreAniSetActFra(obj(), idx(), num(-1, 5)); },
        [&] { app->ObjPrePauTimAni(obj(), idx(), 100); },
        [&] { app->ObjPreSetTxtToPuz(obj(), idx(), idx(), "u"); },
        [&] { app->ObjPreGetTxtWid(obj(), idx(), idx()); },
        [&] { app->PuzSetMod(puz(), num(1, 2), obj()); },
        [&] { app->RotSetAlp(rot(), static_cast<float>(num(-720, 720))); },
        [&] { app->RotAddMovToRot(rot(), rot(), "m", num(0, 3600), -100, num(0, 3600), 100, 1, 0, 0); },
        [&] { app->PuzAddMovToPuz(puz(), puz(), "", num(0, 640), 0, num(0, 640), 480, 1, 0, 0); },
        [&] { app->RotSetMovToRot(rot(), idx(), 1, 2, 3, 0, 1, 4, 5, 6); },
        [&] { app->PuzSetMovToRot(puz(), idx(), 1, 2, 3); },
        [&] { app->RotSetMovOnOrOff(rot(), 1, idx(), idx()); },
        [&] { app->PuzSetMovOnOrOff(puz(), static_cast<std::uint8_t>(num(0, 1))); },
        [&] {
            // A drag needs a registered object with at least one hot spot; otherwise this step
            // does nothing. A later RemObj can hit the object while it is being dragged, which is
            // the case the check after each step is there for.
            aObject* o = app->GetObj(obj());
            aAccesibility* a = o ? o->GetAccesibility(0) : nullptr;
            if (a) app->GetDragControl()->Start(1, 2, static_cast<std::int32_t>(o->Id()), 0, a->GetHotSpot(), 0, 0, 1);
        },
        [&] { app->GetDragControl()->Move(num(0, 640), num(0, 480)); },
        [&] {
            framed = true;  // the pictures are not on the disc: a line each
            for (std::int32_t i = 0; i < app->GetPuzList()->count; ++i) app->GetPuzList()->Get<aPuzzle>(i)->Update(nullptr);
            for (std::int32_t i = 0; i < app->GetRotList()->count; ++i) app->GetRotList()->Get<aRotation>(i)->FrameStep();
        },
    };

    // With 38 entries, 6000 steps give each call about 158 turns on average.
    for (int step = 0; step < 6000; ++step) {
        // The upper bound is the size less one, because num includes it.
        calls[static_cast<std::size_t>(num(0, static_cast<std::int32_t>(calls.size()) - 1))]();
        if (!framed) {
            // A failed limit is reported and the run goes on, whereas the asserts below end the
            // test at the first mismatch.
            EXPECT_LE(errors.Lines().size(), 4u) << "step " << step;
        }
        // The flag and the log start afresh at each step, so the lines of one call are not counted
        // against the next.
        framed = false;
        errors.Clear();
        // A dragged object is a registered one, or none.
        if (aObject* dragged = app->GetDragControl()->object) {
            // Id() is read through the drag's own pointer, so a freed object shows up here under
            // the address sanitizer. Comparing pointers also catches an object that was removed
            // and registered again under the same id.
            ASSERT_EQ(app->GetObj(static_cast<std::int32_t>(dragged->Id())), dragged) << "step " << step;
        }
        // Runs 120 times, at steps 0, 50 and so on up to 5950. The lists below repeat the ids that
        // obj, puz and rot draw from; an id added there must be added here too, or its lookup goes
        // unchecked.
        if (step % 50 == 0) {
            for (std::int32_t id : {W::kLamp, W::kKey, W::kOverlayButton, 500, 501, 9})
                ASSERT_EQ(app->GetObj(id), Scan<aObject>(app->GetObjList(), id)) << "step " << step;
            for (std::int32_t id : {W::kOverlay, W::kDesk, W::kDrawer, 600, 77})
                ASSERT_EQ(app->GetPuz(id), Scan<aPuzzle>(app->GetPuzList(), id));
            for (std::int32_t id : {W::kHall, W::kRoom, 700, 77})
                ASSERT_EQ(app->GetRot(id), Scan<aRotation>(app->GetRotList(), id));
        }
    }
}
