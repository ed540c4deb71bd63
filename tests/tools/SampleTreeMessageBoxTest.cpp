// The placeholder game's message box, as a failed load shows it over the
// load screen: the system space binds Enter to its OK, so Enter closes it
// and the load screen is back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/VirtualKey.h"
#include "tests/tools/SampleTreeGame.h"
#include "world/model/aObject.h"
#include "world/model/aObjectPresentation.h"
#include "world/model/aPuzzle.h"

namespace {

using Lines = std::vector<std::string>;
using SampleTreeMessageBox = SampleTreeGame;

TEST_F(SampleTreeMessageBox, EnterClosesTheCannotBeLoadedBox) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(app->PuzSetAct(90001, 1, 1));
    // As a failed load shows it.
    ASSERT_TRUE(app->GetMultiLanMesStr("CanNotLoadGame", "Slot one"));
    ASSERT_TRUE(app->MesBoxSho(0));
    aPuzzle& overlay = *app->GetPuz(1);
    const aObjectPresentation& box = *app->GetObj(3)->GetPresentation(0);
    ASSERT_EQ(overlay.GetModeObject(), 3u);
    ASSERT_TRUE(box.IsShown());
    errors->Clear();

    app->KeyEvent(plat::key::Return, aKeyTag::Char);
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(overlay.GetMode(), aPuzzle::kFree);
    EXPECT_EQ(app->GetActPuzId(), 90001);
    EXPECT_EQ(errors->Lines(), Lines{});
}

}  // namespace
