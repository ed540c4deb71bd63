// The ids the act 1 and act 2 scripts name, checked against the world that
// the definitions register on the minimal install.
#include "tests/content/ActIdManifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/GameWorldDefinitions.h"
#include "content/aDefinitionTables.h"
#include "tests/support/ActsTestInstall.h"

namespace {

using Lines = std::vector<std::string>;

aDefinitionTable TableOf(std::int32_t space) {
    switch (space) {
    case 100: return SysDefinitionTable();
    case 1: return A01DefinitionTable();
    case 2: return A02DefinitionTable();
    case 3: return A03DefinitionTable();
    case 4: return A04DefinitionTable();
    case 5: return A05DefinitionTable();
    case 6: return A06DefinitionTable();
    case 7: return A07DefinitionTable();
    case 8: return A08DefinitionTable();
    case 9: return A09DefinitionTable();
    case 10: return A10DefinitionTable();
    }
    return {};
}

std::span<const ActIdRow> RowsOf(std::int32_t space) {
    for (const ActIdManifestPart& part : ActIdManifest())
        if (part.space == space) return part.rows;
    return {};
}

class ActIds : public ActsTestInstall {
protected:
    // The system space and acts 1 and 2, in the start-up's order.
    void RunSystemAndActs1And2() {
        const ActsSpaceTable tables[] = {{100, TableOf(100)}, {1, TableOf(1)}, {2, TableOf(2)}};
        std::string error;
        ASSERT_TRUE(Prepare(tables, error)) << error;
        const aWorldDefinitions& all = GameWorldDefinitions();
        aWorldDefinitions three;
        three.system = all.system;
        three.acts[0] = all.acts[0];
        three.acts[1] = all.acts[1];
        app->SetWorldDefinitions(three);
        app->InitContent();
    }
};

}  // namespace

TEST_F(ActIds, EveryRowOfActs1And2HoldsAndNothingIsLogged) {
    ASSERT_NO_FATAL_FAILURE(RunSystemAndActs1And2());
    EXPECT_EQ(errors.Lines(), Lines{});
    EXPECT_EQ(CheckActIds(*app, RowsOf(1)), Lines{});
    EXPECT_EQ(CheckActIds(*app, RowsOf(2)), Lines{});
}

// The system space's and act 9's elements come with their own definitions;
// their rows are checked once those definitions register anything.
TEST_F(ActIds, RowsOfOtherSpacesHoldOnceTheirDefinitionsExist) {
    std::vector<ActsSpaceTable> tables = {{100, TableOf(100)}};
    for (std::int32_t act = 1; act <= aWorldDefinitions::kActs; ++act) tables.push_back({act, TableOf(act)});
    std::string error;
    ASSERT_TRUE(Prepare(tables, error)) << error;
    app->SetWorldDefinitions(GameWorldDefinitions());
    app->InitContent();
    for (const ActIdManifestPart& part : ActIdManifest()) {
        if (TableOf(part.space).empty()) continue;
        EXPECT_EQ(CheckActIds(*app, part.rows), Lines{}) << "space " << part.space;
    }
}

TEST_F(ActIds, ABrokenCopyFailsWithALineNamingEachBrokenRow) {
    ASSERT_NO_FATAL_FAILURE(RunSystemAndActs1And2());
    std::span<const ActIdRow> act1 = RowsOf(1);
    std::vector<ActIdRow> rows(act1.begin(), act1.end());
    ASSERT_GE(rows.size(), 3u);
    // A presentation the object does not have, a sound nobody registered, an
    // animation id on another presentation than the one that carries it,
    // exits past the node's, a hot spot area the object lacks.
    const ActIdRow broken[] = {
        {ActElement::Object, 10032, ActUse::Presentation, 4, 4, 0, "broken: presentation"},
        {ActElement::Sound, 11999, ActUse::SoundKind, 5, 5, 0, "broken: sound"},
        {ActElement::AnimationId, 10003, ActUse::OnPresentation, 0, 0, 10014, "broken: animation id"},
        {ActElement::Node, 1010103, ActUse::Exits, 0, 2, 0, "broken: exits"},
        {ActElement::Object, 10014, ActUse::Area, 1, 1, 0, "broken: area"},
        {ActElement::Sound, 19001, ActUse::SoundKind, 5, 5, 0, "broken: kind"},
    };
    rows.insert(rows.begin() + 1, std::begin(broken), std::end(broken));
    EXPECT_EQ(CheckActIds(*app, rows),
              (Lines{
                  "object 10032 presentation 4 (broken: presentation): the object has 4 presentations",
                  "sound 11999 of kind 5 (broken: sound): no such sound",
                  "animation id 10003 on object 10014 presentation 0 (broken: animation id): no animation of that "
                  "presentation has the id",
                  "node 1010103 exits 0-2 (broken: exits): exits 0 to 2 used, the node has 2",
                  "object 10014 area 1 (broken: area): no hot spot of the object has that area",
                  "sound 19001 of kind 5 (broken: kind): registered with kind 2",
              }));
}
