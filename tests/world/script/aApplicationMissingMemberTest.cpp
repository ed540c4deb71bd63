// The script interface's rows while the members they forward to are missing
// (the application being built or torn down, and the bag until it exists):
// each gives its neutral result and exactly its own line, or none.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/world/script/ScriptRowsFixture.h"

using namespace script_rows;

namespace {

struct MissingMemberRow {
    const char* call;
    std::function<double(aApplication&)> run;
    double result;
    Lines lines;
};

}  // namespace

TEST_F(ScriptRows, MissingMembersGiveTheRowsLinesAndNeutralResults) {
    AddObject(7);
    const MissingMemberRow rows[] = {
        // Bag: a zero id before the object, the object before the bag.
        {"BagAdd(0)", [](aApplication& a) { return a.BagAdd(0); }, 0,
         {Line("aApplication::BagAdd -> Wrong ID -> Can not be zero")}},
        {"BagAdd(8)", [](aApplication& a) { return a.BagAdd(8); }, 0,
         {Line("aApplication::BagAdd -> Object ID des not  exist ->", 8)}},
        {"BagAdd(7)", [](aApplication& a) { return a.BagAdd(7); }, 0, {Line("aApplication::BagAdd -> AGV_bag == NULL")}},
        {"BagRem(0)", [](aApplication& a) { return a.BagRem(0); }, 0,
         {Line("aApplication::BagRem -> Object ID des not  exist ->", 0)}},
        {"BagRem(7)", [](aApplication& a) { return a.BagRem(7); }, 0, {Line("aApplication::BagRem -> AGV_bag == NULL")}},
        {"BagRemAll", [](aApplication& a) { return a.BagRemAll(); }, 0,
         {Line("aApplication::BagRemAll -> AGV_bag == NULL")}},
        {"BagRemAllII", [](aApplication& a) { return a.BagRemAllII(); }, 0,
         {Line("aApplication::BagRemAllII -> AGV_bag == NULL")}},
        {"BagIsIn(-3)", [](aApplication& a) { return a.BagIsIn(-3); }, 0,
         {Line("aApplication::BagIsIn -> Object ID des not  exist ->", -3)}},
        {"BagIsIn(7)", [](aApplication& a) { return a.BagIsIn(7); }, 0, {Line("aApplication::BagIsIn -> AGV_bag == NULL")}},
        {"BagIsHel", [](aApplication& a) { return a.BagIsHel(); }, 0, {}},
        {"BagGetHel", [](aApplication& a) { return a.BagGetHel(); }, 0, {}},
        // Neither a bag nor cursors: nothing to release, still true.
        {"BagRelHel", [](aApplication& a) { return a.BagRelHel(); }, 1, {}},
        // Variables: silent, except the removal of all.
        {"VarDefByte", [](aApplication& a) { return a.VarDefByte(1, 5); }, 0, {}},
        {"VarSetByte", [](aApplication& a) { return a.VarSetByte(1, 5); }, 0, {}},
        {"VarGetByte", [](aApplication& a) { return a.VarGetByte(1); }, 0, {}},
        {"VarDefWord", [](aApplication& a) { return a.VarDefWord(1, -5); }, 0, {}},
        {"VarSetWord", [](aApplication& a) { return a.VarSetWord(1, -5); }, 0, {}},
        {"VarGetWord", [](aApplication& a) { return a.VarGetWord(1); }, 0, {}},
        {"VarDefDwrd", [](aApplication& a) { return a.VarDefDwrd(1, 5); }, 0, {}},
        {"VarSetDwrd", [](aApplication& a) { return a.VarSetDwrd(1, 5); }, 0, {}},
        {"VarGetDwrd", [](aApplication& a) { return a.VarGetDwrd(1); }, 0, {}},
        {"VarDefFloa", [](aApplication& a) { return a.VarDefFloa(1, 2.5f); }, 0, {}},
        {"VarSetFloa", [](aApplication& a) { return a.VarSetFloa(1, 2.5f); }, 0, {}},
        {"VarGetFloa", [](aApplication& a) { return a.VarGetFloa(1); }, 0, {}},
        {"VarRemAll", [](aApplication& a) { return a.VarRemAll(); }, 0,
         {Line("aApplication::VarRemAll -> ASV_var == NULL")}},
        {"VarLisAdd", [](aApplication& a) { a.VarLisAdd(30); return 0.0; }, 0, {}},
        // Timers: the stop writes the start's text.
        {"TimSta", [](aApplication& a) { return a.TimSta(4, 100); }, 0, {Line("aApplication::TimSta -> ASV_timer == NULL")}},
        {"TimSto", [](aApplication& a) { return a.TimSto(4); }, 0, {Line("aApplication::TimSta -> ASV_timer == NULL")}},
        {"TimStoAll", [](aApplication& a) { return a.TimStoAll(); }, 0,
         {Line("aApplication::TimStoAll -> ASV_timer == NULL")}},
        {"TimIsOn", [](aApplication& a) { return a.TimIsOn(4); }, 0, {}},
        // Sounds without a device or a registration: the mixer's cases, no
        // line of the application's own.
        {"SouIsDev", [](aApplication& a) { return a.SouIsDev(); }, 0, {}},
        {"SouKinIsPla", [](aApplication& a) { return a.SouKinIsPla(5); }, 0, {}},
        {"SouSto", [](aApplication& a) { return a.SouSto(3, 1024); }, 1, {}},
        {"SouSetVol", [](aApplication& a) { return a.SouSetVol(3, 50); }, 1, {}},
        {"SouKinSto", [](aApplication& a) { return a.SouKinSto(5, 4098); }, 1, {}},
        {"SouStoAll", [](aApplication& a) { return a.SouStoAll(1024); }, 1, {}},
        {"SouPla", [](aApplication& a) { return a.SouPla(3, 1); }, 1, {}},
    };
    for (const MissingMemberRow& row : rows) {
        errors.Clear();
        EXPECT_EQ(row.run(*app), row.result) << row.call;
        EXPECT_EQ(errors.Lines(), row.lines) << row.call;
    }
}

TEST_F(ScriptRows, AZeroBagIdIsRefusedBeforeTheObjectListIsRead) {
    // No object list at all: the zero test still comes first, then every
    // other id is an unknown object.
    EXPECT_FALSE(app->BagAdd(0));
    EXPECT_FALSE(app->BagAdd(5));
    EXPECT_EQ(errors.Lines(), (Lines{Line("aApplication::BagAdd -> Wrong ID -> Can not be zero"),
                                     Line("aApplication::BagAdd -> Object ID des not  exist ->", 5)}));
}
