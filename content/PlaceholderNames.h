// Names that the game's own texts do not give and that we choose: the four
// persons of act 1's board and act 7's star key, the main conversation
// partner's three-letter code in act 2's file names, and one four-letter
// speaker code per role in the dialogue file names. The definitions build
// their names from these, and the placeholder-data generator reads the same
// table, so a name changed here changes the registered names and the
// generated files together.
#pragma once

#include <cstdint>

// String-literal macros, so the definition tables can join them to the
// dialogue numbers at compile time ("PLYR" "_Dia005.wac").
#define KESTRIN_SPEAKER_PLAYER "PLYR"
// The one dialogue file written wholly in lower case uses this form.
#define KESTRIN_SPEAKER_PLAYER_LOWER "plyr"
#define KESTRIN_SPEAKER_PARTNER "PTNR"
#define KESTRIN_SPEAKER_OPENER "OPNR"
#define KESTRIN_SPEAKER_VOICE1 "VOXA"
#define KESTRIN_SPEAKER_VOICE2 "VOXB"
#define KESTRIN_PARTNER_CODE "ptn"
// Act 5: the one speaker of the dome and mosque lines and the remarks.
#define KESTRIN_SPEAKER_A05 "EDOM"
// Act 3: the writers of the three letters (30010-30012: "<writer>sletter.bmp",
// the readings 37000-37002 and the letter items 30023-30025) and the person
// whose picture is close-up 33293's background ("<code>vbgr.bmp").
#define KESTRIN_A03_WRITER1 "wra"
#define KESTRIN_A03_WRITER2 "wrb"
#define KESTRIN_A03_WRITER3 "wrc"
#define KESTRIN_A03_CHARACTER "chr"
// Act 4: one code for the voices of each group of close-ups the dialogues
// play on, all beginning with 'D'.
#define KESTRIN_A04_SPEAKER_N02 "DNTW"
#define KESTRIN_A04_SPEAKER_N03 "DNTH"
#define KESTRIN_A04_SPEAKER_N04 "DNFO"
#define KESTRIN_A04_SPEAKER_N05 "DNFI"
#define KESTRIN_A04_SPEAKER_N06 "DNSI"
#define KESTRIN_A04_SPEAKER_S04 "DSFO"
#define KESTRIN_A04_SPEAKER_HIDDEN "DHID"
// Act 3's thirteen speakers, one code a stretch of dialogue lines.
#define KESTRIN_A03_SPEAKER1 "CSPA"
#define KESTRIN_A03_SPEAKER2 "CSPB"
#define KESTRIN_A03_SPEAKER3 "CSPC"
#define KESTRIN_A03_SPEAKER4 "CSPD"
#define KESTRIN_A03_SPEAKER5 "CSPE"
#define KESTRIN_A03_SPEAKER6 "CSPF"
#define KESTRIN_A03_SPEAKER7 "CSPG"
#define KESTRIN_A03_SPEAKER8 "CSPH"
#define KESTRIN_A03_SPEAKER9 "CSPI"
#define KESTRIN_A03_SPEAKER10 "CSPJ"
#define KESTRIN_A03_SPEAKER11 "CSPK"
#define KESTRIN_A03_SPEAKER12 "CSPL"
#define KESTRIN_A03_SPEAKER13 "CSPM"
// Act 7's three speakers; act 8 hears the keeper again.
#define KESTRIN_SPEAKER_A07_SEEKER "HSKR"
#define KESTRIN_SPEAKER_A07_KEEPER "HKPR"
#define KESTRIN_SPEAKER_A07_CALLER "HCLR"
// Act 10's two speakers.
#define KESTRIN_SPEAKER_A10_PARTNER "LPTN"
#define KESTRIN_SPEAKER_A10_VISITOR "LVST"
// Act 6's five speakers. The visitor asks every keyword's line and so
// speaks in every conversation; the finale's partner writes "__Dia" in
// all his files but the first.
#define KESTRIN_SPEAKER_A06_VISITOR "WVST"
#define KESTRIN_SPEAKER_A06_FIRST "WFST"
#define KESTRIN_SPEAKER_A06_SECOND "WSND"
#define KESTRIN_SPEAKER_A06_THIRD "WTHD"
#define KESTRIN_SPEAKER_A06_FINALE "WFIN"
// Act 9's two groups of voices: the opening conversation with the questions
// and the crossing (93001-93033), and the final conversation (93034-93058).
#define KESTRIN_SPEAKER_A09_ROAD "QOPN"
#define KESTRIN_SPEAKER_A09_END "QFIN"
// Act 8's speakers, by the number each has in the act's list of dialogues:
// speaker 2 is act 7's keeper; 4 the partner of scene 1, 5 to 7 the voices
// of the scenes at the rag's spot and the figures, 8 the partner of the
// closing chain, 9 the one line of the start point from the tour map.
#define KESTRIN_A08_SPEAKER2 KESTRIN_SPEAKER_A07_KEEPER
#define KESTRIN_A08_SPEAKER4 "GSPD"
#define KESTRIN_A08_SPEAKER5 "GSPE"
#define KESTRIN_A08_SPEAKER6 "GSPF"
#define KESTRIN_A08_SPEAKER7 "GSPG"
#define KESTRIN_A08_SPEAKER8 "GSPH"
#define KESTRIN_A08_SPEAKER9 "GSPI"

struct aPlaceholderPerson {
    std::int32_t object;
    const char* name;
    const char* icon;
};

// The display and icon names of the items that the game names after
// historical persons: act 1's board items and act 7's star key.
inline constexpr aPlaceholderPerson kPlaceholderPersons[] = {
    {10023, "First sage", "sage1"},
    {10024, "Second sage", "sage2"},
    {10025, "Third sage", "sage3"},
    {10026, "Fourth sage", "sage4"},
    // With the original data no icon of this name exists: the bag shows its
    // dummy icon and the hand cursor for the key, and logs the missing files.
    {70009, "Star Key", "a07s02s03_keyStar"},
};

struct aPlaceholderSpeaker {
    const char* role;
    const char* code;
};

inline constexpr aPlaceholderSpeaker kPlaceholderSpeakers[] = {
    {"player", KESTRIN_SPEAKER_PLAYER},
    {"partner", KESTRIN_SPEAKER_PARTNER},
    {"opener", KESTRIN_SPEAKER_OPENER},
    {"first voice of close-up 10039", KESTRIN_SPEAKER_VOICE1},
    {"second voice of close-up 10039", KESTRIN_SPEAKER_VOICE2},
    {"act 4, voices of close-ups 41200-41211", KESTRIN_A04_SPEAKER_N02},
    {"act 4, voices of close-ups 41300-41309", KESTRIN_A04_SPEAKER_N03},
    {"act 4, voices of close-ups 41400-41403", KESTRIN_A04_SPEAKER_N04},
    {"act 4, voices of close-ups 41500-41509 and the coin game's results", KESTRIN_A04_SPEAKER_N05},
    {"act 4, voices of close-ups 41600-41612", KESTRIN_A04_SPEAKER_N06},
    {"act 4, voices of close-ups 44100-44105", KESTRIN_A04_SPEAKER_S04},
    {"act 4, the hidden conversation (49000-49018)", KESTRIN_A04_SPEAKER_HIDDEN},
    {"first speaker of act 3", KESTRIN_A03_SPEAKER1},
    {"second speaker of act 3", KESTRIN_A03_SPEAKER2},
    {"third speaker of act 3", KESTRIN_A03_SPEAKER3},
    {"fourth speaker of act 3", KESTRIN_A03_SPEAKER4},
    {"fifth speaker of act 3", KESTRIN_A03_SPEAKER5},
    {"sixth speaker of act 3", KESTRIN_A03_SPEAKER6},
    {"seventh speaker of act 3", KESTRIN_A03_SPEAKER7},
    {"eighth speaker of act 3", KESTRIN_A03_SPEAKER8},
    {"ninth speaker of act 3", KESTRIN_A03_SPEAKER9},
    {"tenth speaker of act 3", KESTRIN_A03_SPEAKER10},
    {"eleventh speaker of act 3", KESTRIN_A03_SPEAKER11},
    {"twelfth speaker of act 3", KESTRIN_A03_SPEAKER12},
    {"thirteenth speaker of act 3", KESTRIN_A03_SPEAKER13},
    {"guide", KESTRIN_SPEAKER_A05},
    {"act 7's seeker, who speaks at the act's clicks", KESTRIN_SPEAKER_A07_SEEKER},
    {"act 7's keeper of the closing conversation, heard again in act 8", KESTRIN_SPEAKER_A07_KEEPER},
    {"act 7's caller of dialogue 73018", KESTRIN_SPEAKER_A07_CALLER},
    {"act 10's partner", KESTRIN_SPEAKER_A10_PARTNER},
    {"act 10's visitor, who asks the partner", KESTRIN_SPEAKER_A10_VISITOR},
    {"act 6's visitor, who asks every keyword's line", KESTRIN_SPEAKER_A06_VISITOR},
    {"act 6's first partner of scene 1 (62001-62014, 62032-62046)", KESTRIN_SPEAKER_A06_FIRST},
    {"act 6's second partner of scene 1 (62015-62031)", KESTRIN_SPEAKER_A06_SECOND},
    {"act 6's partner of scene 2 and the partner who takes Talith (62047-62097)", KESTRIN_SPEAKER_A06_THIRD},
    {"act 6's partner of the finale (69000-69018)", KESTRIN_SPEAKER_A06_FINALE},
    {"act 9's voices of the opening conversation, the questions and the crossing", KESTRIN_SPEAKER_A09_ROAD},
    {"act 9's voices of the final conversation", KESTRIN_SPEAKER_A09_END},
    {"act 8's partner of scene 1 and of the scene 2 keywords", KESTRIN_A08_SPEAKER4},
    {"act 8's fifth speaker, at the rag's spot and the first figure", KESTRIN_A08_SPEAKER5},
    {"act 8's sixth speaker, at the rag's spot and the second figure", KESTRIN_A08_SPEAKER6},
    {"act 8's seventh speaker, at the rag's spot and the third figure", KESTRIN_A08_SPEAKER7},
    {"act 8's partner of the closing chain (89000-89018)", KESTRIN_A08_SPEAKER8},
    {"act 8's voice of dialogue 84057, from the tour map", KESTRIN_A08_SPEAKER9},
};

inline constexpr const char* kPlaceholderPartnerCode = KESTRIN_PARTNER_CODE;

// The person registered as object `id`; null for any other object.
constexpr const aPlaceholderPerson* PlaceholderPerson(std::int32_t id) {
    for (const aPlaceholderPerson& p : kPlaceholderPersons)
        if (p.object == id) return &p;
    return nullptr;
}
