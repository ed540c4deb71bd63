// The runner of the world definition tables: one registration call of the
// application a row, generator rows expanded, run-dependent values computed
// as the row runs.
#include <cstdio>
#include <string>

#include "content/aDefinitionRow.h"
#include "engine/shell/Shell.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

namespace {

// The rows' literal bytes are small numbers; the casts only narrow the field.
std::uint8_t U8(std::int32_t v) { return static_cast<std::uint8_t>(v); }

// A generator row's name: its one integer conversion ("%d" or "%0Nd", N up
// to 9) replaced by the number; any other text is copied as it stands, so a
// mistyped format gives a wrong file name in the log, never a bad read.
std::string FormatNumbered(const char* format, std::int32_t number) {
    // With "sandclock.%04d.tga" and 7, the text up to the percent sign is copied, width becomes 4,
    // "0007" is appended and ".tga" follows, giving "sandclock.0007.tga".
    std::string out;
    bool done = false;
    for (const char* p = format; *p; ++p) {
        // Once one number is in, later percent signs count as plain text, so "a%d_%d" with 3 gives
        // "a3_%d".
        if (done || p[0] != '%') {
            out += *p;
            continue;
        }
        const char* q = p + 1;
        int width = 0;
        // The tests run left to right and stop at the first mismatch, so no character beyond the
        // string's terminator is read. On a match q moves two places on and rests on the 'd', just
        // as it does for a plain "%d".
        if (*q == '0' && q[1] >= '1' && q[1] <= '9' && q[2] == 'd') {
            width = q[1] - '0';
            q += 2;
        }
        // Only the percent sign is copied here and the scan goes on with the next character, so
        // "%5d" comes out unchanged. A percent sign at the very end also lands here, because q
        // then points at the terminator.
        if (*q != 'd') {
            out += *p;
            continue;
        }
        // The longest 32-bit number takes 11 characters and the width is at most 9, so 24 bytes
        // hold any result with its terminator. Width 0 pads nothing, and a minus sign counts
        // towards the width: -5 at width 4 gives "-005".
        char digits[24];
        std::snprintf(digits, sizeof digits, "%0*d", width, static_cast<int>(number));
        out += digits;
        // Leaves p on the 'd', which the loop's own increment then steps over.
        p = q;
        done = true;
    }
    return out;
}

// A list row's arguments in the order of the call; a missing picture name
// is an empty one.
bool AddListRow(aApplication& app, const aDefinitionRow& r, const aDefinitionListArgs& l, char source) {
    // The call is given no null among the names: an entry the row left out becomes "" in this
    // local array, and the row's own table stays as it is.
    const char* n[13];
    for (int i = 0; i < 13; ++i) n[i] = l.names[i] ? l.names[i] : "";
    // The arguments go by position, so an element moved within one of the arrays silently changes
    // its meaning for the list. value1 and the last element of four are narrowed to a byte, while
    // the other numbers go at full width.
    return app.VisAddLisToPuz(r.id, r.to, static_cast<std::uint32_t>(l.flags), n[0], n[1], n[2], n[3], n[4], n[5], n[6],
                              n[7], n[8], n[9], n[10], n[11], n[12], U8(l.value1), l.pairs[0], l.pairs[1], l.pairs[2],
                              l.pairs[3], l.area[0], l.area[1], l.area[2], l.area[3], l.area[4], l.area[5], l.up[0],
                              l.up[1], l.up[2], l.up[3], l.up[4], l.up[5], l.down[0], l.down[1], l.down[2], l.down[3],
                              l.down[4], l.down[5], l.four[0], l.four[1], l.four[2], U8(l.four[3]), l.two[0], l.two[1],
                              l.value2, l.text[0], l.text[1], l.text[2], l.text2[0], l.text2[1], l.text2[2], l.bg[0],
                              l.bg[1], l.bg[2], l.font, static_cast<std::uint8_t>(source));
}

}  // namespace

// Runs the rows strictly in table order, so a row that builds on an id must stand after the row
// that registers it. The return value is only the result of the last call that set one, not a
// verdict on the table: a failed PuzAddBgrImg followed by an AddPuz still returns true. An empty
// table returns true as well.
bool aApplication::RunDefinition(const aDefinitionRow* rows, std::size_t count) {
    // Sound rows read fl.ini's settings of their class.
    auto loadFrom = [this](Setting s, std::int32_t given) {
        // The settings are members read when the row runs, so they must be loaded before the table
        // is run. For a class setting the row's own number is ignored.
        switch (s) {
            case Setting::Given:
                return given;
            case Setting::Dia:
                return LOADFROM_DIA;
            case Setting::AmbEfe:
                return LOADFROM_AMBEFE;
            case Setting::AmbMus:
                return LOADFROM_AMBMUS;
            case Setting::BgrMus:
                return LOADFROM_BGRMUS;
            case Setting::Efe:
                return LOADFROM_EFE;
        }
        // Reached only by a value outside the enumeration, which is treated like Given.
        return given;
    };
    // Chosen apart from the load source, so one row can take its source from a class and still
    // give a literal chunk size.
    auto chunk = [this](Setting s, std::int32_t given) {
        switch (s) {
            case Setting::Given:
                return given;
            case Setting::Dia:
                return SOUNDCHUNCK_DIA;
            case Setting::AmbEfe:
                return SOUNDCHUNCK_AMBEFE;
            case Setting::AmbMus:
                return SOUNDCHUNCK_AMBMUS;
            case Setting::BgrMus:
                return SOUNDCHUNCK_BGRMUS;
            case Setting::Efe:
                return SOUNDCHUNCK_EFE;
        }
        return given;
    };
    auto source = [this](Source s) -> char {
        if (s == Source::Art) return 'f';
        if (s == Source::Loose) return 'e';
        // Reached for Source::ArtSy, the default of a row, so a visual row that names no source
        // follows the ART_SY setting.
        return ART_SY ? 'f' : 'e';
    };
    // Null when nothing is traced, hence the test before each use. Record takes a call's result
    // followed by its arguments, and Call serves the registrations that give no result; both come
    // after the call itself.
    aTrace* const t = trace_;

    bool last = true;
    for (std::size_t i = 0; i < count; ++i) {
        const aDefinitionRow& r = rows[i];
        // For a pair of rows marked 16 and 32, a 32-bit display skips the first and runs the
        // second; at any other depth neither runs. A skipped row leaves no trace and does not
        // change the result.
        if (r.bits != 0 && r.bits != Shell.displayBits) continue;
        // There is no default branch: an operation without a case would be passed over silently
        // and leave the result as it was. A new Op therefore needs its case here as well as its
        // place in the enumeration.
        switch (r.op) {
            case Op::None:
                break;
            case Op::SetSpaceSoft:
                last = SetSpaceSoft(r.id);
                if (t) t->Record("SetSpaceSoft", last, r.id);
                break;
            case Op::AddPuz:
                AddPuz(r.id);
                // This registration reports nothing, so it counts as a success and replaces the
                // result of the row before.
                last = true;
                if (t) t->Call("AddPuz", r.id);
                break;
            case Op::PuzAddBgrImg:
                last = PuzAddBgrImg(r.id, r.name, r.x, r.y, r.active);
                if (t) t->Record("PuzAddBgrImg", last, r.id, r.name, r.x, r.y, r.active);
                break;
            case Op::AddRot:
                // The call gets the state cut to a byte, while the trace shows the row's full
                // number.
                AddRot(r.id, r.name, U8(r.state), r.levels);
                last = true;
                if (t) t->Call("AddRot", r.id, r.name, r.state, r.levels);
                break;
            case Op::SetComBufLen:
                last = SetComBufLen(r.id, static_cast<std::uint32_t>(r.value));
                if (t) t->Record("SetComBufLen", last, r.id, r.value);
                break;
            case Op::RotAddMovToRot:
                last = RotAddMovToRot(r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t)
                    t->Record("RotAddMovToRot", last, r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor,
                              r.area);
                break;
            case Op::RotAddMovToPuz:
                last = RotAddMovToPuz(r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t)
                    t->Record("RotAddMovToPuz", last, r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor,
                              r.area);
                break;
            case Op::PuzAddMovToRot:
                last = PuzAddMovToRot(r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t)
                    t->Record("PuzAddMovToRot", last, r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor,
                              r.area);
                break;
            case Op::PuzAddMovToPuz:
                last = PuzAddMovToPuz(r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t)
                    t->Record("PuzAddMovToPuz", last, r.id, r.to, r.name, r.x, r.y, r.x2, r.y2, r.active, r.cursor,
                              r.area);
                break;
            case Op::RotSetMovToRot:
                // Only this kind of exit takes a second view; the two setters below leave yaw2,
                // pitch2 and fov2 unread.
                last = RotSetMovToRot(r.id, r.index, r.yaw, r.pitch, r.fov, static_cast<std::uint32_t>(r.value), r.turn,
                                      r.yaw2, r.pitch2, r.fov2);
                if (t)
                    t->Record("RotSetMovToRot", last, r.id, r.index, r.yaw, r.pitch, r.fov, r.value, r.turn, r.yaw2,
                              r.pitch2, r.fov2);
                break;
            case Op::RotSetMovToPuz:
                last =
                    RotSetMovToPuz(r.id, r.index, r.yaw, r.pitch, r.fov, static_cast<std::uint32_t>(r.value), r.turn);
                if (t) t->Record("RotSetMovToPuz", last, r.id, r.index, r.yaw, r.pitch, r.fov, r.value, r.turn);
                break;
            case Op::PuzSetMovToRot:
                // Neither value nor turn is passed on, so setting them in such a row has no
                // effect.
                last = PuzSetMovToRot(r.id, r.index, r.yaw, r.pitch, r.fov);
                if (t) t->Record("PuzSetMovToRot", last, r.id, r.index, r.yaw, r.pitch, r.fov);
                break;
            case Op::AddObj:
                AddObj(r.id, r.name, r.icon, r.flags);
                last = true;
                if (t) t->Call("AddObj", r.id, r.name, r.icon, r.flags);
                break;
            case Op::ObjAddPuzAcc:
                last = ObjAddPuzAcc(r.id, r.to, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t) t->Record("ObjAddPuzAcc", last, r.id, r.to, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                break;
            case Op::ObjAddRotAcc:
                last = ObjAddRotAcc(r.id, r.to, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                if (t) t->Record("ObjAddRotAcc", last, r.id, r.to, r.x, r.y, r.x2, r.y2, r.active, r.cursor, r.area);
                break;
            case Op::ObjSetPuzAccKey:
                last = ObjSetPuzAccKey(r.id, r.index, r.key);
                if (t) t->Record("ObjSetPuzAccKey", last, r.id, r.index, r.key);
                break;
            case Op::ObjSetPasDraCur:
                // All seven values are passed even if the row gives fewer; those left out are 0.
                last = ObjSetPasDraCur(r.id, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]);
                if (t) t->Record("ObjSetPasDraCur", last, r.id, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]);
                break;
            case Op::ObjSetActDraCur:
                last = ObjSetActDraCur(r.id, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]);
                if (t) t->Record("ObjSetActDraCur", last, r.id, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], r.v[6]);
                break;
            case Op::ObjAddPre:
                last = ObjAddPre(r.id);
                if (t) t->Record("ObjAddPre", last, r.id);
                break;
            case Op::ObjPreAddImgToPuz:
                last = ObjPreAddImgToPuz(r.id, r.index, r.to, r.name, r.x, r.y, r.active, r.load, r.order);
                if (t)
                    t->Record("ObjPreAddImgToPuz", last, r.id, r.index, r.to, r.name, r.x, r.y, r.active, r.load,
                              r.order);
                break;
            case Op::ObjPreAddAniToPuz:
                last = ObjPreAddAniToPuz(r.id, r.index, r.to, r.name, r.format, r.x, r.y, r.load, r.order, r.frames,
                                         r.fps, r.mode);
                if (t)
                    t->Record("ObjPreAddAniToPuz", last, r.id, r.index, r.to, r.name, r.format, r.x, r.y, r.load,
                              r.order, r.frames, r.fps, r.mode);
                break;
            case Op::ObjPreSetAniIdeOnPuz:
                // Two different numbers: anim is the position of the animation, value the id it is
                // given.
                last = ObjPreSetAniIdeOnPuz(r.id, r.index, r.anim, static_cast<std::uint32_t>(r.value));
                if (t) t->Record("ObjPreSetAniIdeOnPuz", last, r.id, r.index, r.anim, r.value);
                break;
            case Op::ObjPreAddImgToRot:
                last = ObjPreAddImgToRot(r.id, r.index, r.to, r.level);
                if (t) t->Record("ObjPreAddImgToRot", last, r.id, r.index, r.to, r.level);
                break;
            case Op::ObjPreAddAniToRot:
                last = ObjPreAddAniToRot(r.id, r.index, r.to, r.level, r.frames, r.fps, r.mode);
                if (t) t->Record("ObjPreAddAniToRot", last, r.id, r.index, r.to, r.level, r.frames, r.fps, r.mode);
                break;
            case Op::ObjPreSetAniIdeOnRot:
                last = ObjPreSetAniIdeOnRot(r.id, r.index, r.anim, static_cast<std::uint32_t>(r.value));
                if (t) t->Record("ObjPreSetAniIdeOnRot", last, r.id, r.index, r.anim, r.value);
                break;
            case Op::ObjPreAddTxtToPuz:
                // A row that leaves out bg passes -1 three times, meaning no background, whereas a
                // left-out rgb passes 0, 0, 0.
                last = ObjPreAddTxtToPuz(r.id, r.index, r.to, r.name, r.x, r.y, r.font, r.rgb[0], r.rgb[1], r.rgb[2],
                                         r.bg[0], r.bg[1], r.bg[2]);
                if (t)
                    t->Record("ObjPreAddTxtToPuz", last, r.id, r.index, r.to, r.name, r.x, r.y, r.font, r.rgb[0],
                              r.rgb[1], r.rgb[2], r.bg[0], r.bg[1], r.bg[2]);
                break;
            case Op::ObjPreSho:
                last = ObjPreSho(r.id, r.index);
                if (t) t->Record("ObjPreSho", last, r.id, r.index);
                break;
            case Op::ObjPreShoAll:
                // The overload with the id alone shows every presentation. The trace uses the same
                // name for both, so they are told apart by the number of arguments.
                last = ObjPreSho(r.id);
                if (t) t->Record("ObjPreSho", last, r.id);
                break;
            case Op::SouAdd: {
                // Resolved once into locals, so that the call and the trace work from the same
                // values and the trace shows the setting in force, not the literal in the row.
                const std::int32_t from = loadFrom(r.from, r.loadFrom);
                const std::int32_t size = chunk(r.chunk, r.chunkSize);
                last = SouAdd(static_cast<std::uint32_t>(r.id), r.kind, r.name, U8(from),
                              static_cast<std::int32_t>(r.mode), size);
                if (t) t->Record("SouAdd", last, r.id, r.kind, r.name, from, r.mode, size);
                break;
            }
            case Op::SouSetVol:
                last = SouSetVol(static_cast<std::uint32_t>(r.id), r.value);
                if (t) t->Record("SouSetVol", last, r.id, r.value);
                break;
            case Op::PuzAddAmbSou:
                last = PuzAddAmbSou(r.id, r.to, r.value, r.pan, r.cont, r.leave, r.fade);
                if (t) t->Record("PuzAddAmbSou", last, r.id, r.to, r.value, r.pan, r.cont, r.leave, r.fade);
                break;
            case Op::RotAddAmbSou:
                last = RotAddAmbSou(r.id, r.to, r.value, r.pan, r.cont, r.leave, r.fade);
                if (t) t->Record("RotAddAmbSou", last, r.id, r.to, r.value, r.pan, r.cont, r.leave, r.fade);
                break;
            case Op::VarDefByte:
                // Only the low eight bits reach the variable: 255 fits, 256 would arrive as 0. The
                // trace records the row's uncut value.
                last = VarDefByte(static_cast<std::uint32_t>(r.id), U8(r.value));
                if (t) t->Record("VarDefByte", last, r.id, r.value);
                break;
            case Op::VarDefWord:
                // Words are signed 16-bit, so the range is -32768 to 32767; 40000 would be stored
                // as -25536.
                last = VarDefWord(static_cast<std::uint32_t>(r.id), static_cast<std::int16_t>(r.value));
                if (t) t->Record("VarDefWord", last, r.id, r.value);
                break;
            case Op::VarDefDwrd:
                last = VarDefDwrd(static_cast<std::uint32_t>(r.id), r.value);
                if (t) t->Record("VarDefDwrd", last, r.id, r.value);
                break;
            case Op::VarDefFloa:
                // Takes its number from fvalue; a number put in value would be ignored and the
                // variable defined as 0.
                last = VarDefFloa(static_cast<std::uint32_t>(r.id), r.fvalue);
                if (t) t->Record("VarDefFloa", last, r.id, r.fvalue);
                break;
            case Op::VisAddEncToPuz: {
                // Kept as a character so that the trace gets the letter, while the call takes the
                // same value as a byte.
                const char s = source(r.source);
                last = VisAddEncToPuz(r.id, r.to, r.name, static_cast<std::uint8_t>(s));
                if (t) t->Record("VisAddEncToPuz", last, r.id, r.to, r.name, s);
                break;
            }
            case Op::VisEncSetParameters:
                last = VisEncSetParameters(r.id, r.to, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5], U8(r.v[6]));
                if (t)
                    t->Record("VisEncSetParameters", last, r.id, r.to, r.v[0], r.v[1], r.v[2], r.v[3], r.v[4], r.v[5],
                              r.v[6]);
                break;
            case Op::VisAddLisToPuz: {
                const char s = source(r.source);
                // A row without its values passes zeros and empty names,
                // which the list's own checks judge.
                static const aDefinitionListArgs kNone{};
                // The shared default is static, so a reference to it stays good for the call. The
                // trace below records only the ids and the source, not the list's many values.
                last = AddListRow(*this, r, r.list ? *r.list : kNone, s);
                if (t) t->Record("VisAddLisToPuz", last, r.id, r.to, s);
                break;
            }
            case Op::VisLisSetOff:
                last = VisLisSetOff(r.id, r.to);
                if (t) t->Record("VisLisSetOff", last, r.id, r.to);
                break;
            case Op::VisAddBoxToPuz: {
                const char s = source(r.source);
                last = VisAddBoxToPuz(r.id, r.to, r.name, static_cast<std::uint8_t>(s));
                if (t) t->Record("VisAddBoxToPuz", last, r.id, r.to, r.name, s);
                break;
            }
            case Op::GenPreImgToPuz:
                // Each pass adds one presentation and then puts one image on presentation index +
                // k, so the order of the two calls matters. A count of 0 does nothing and leaves
                // the previous result standing.
                for (std::int32_t k = 0; k < r.count; ++k) {
                    // With first 12, step -1 and count 3 the numbers are 12, 11 and 10, for
                    // presentations index, index + 1 and index + 2. With the default first and
                    // step they run from 1 to count.
                    const std::string name = FormatNumbered(r.name, r.first + k * r.step);
                    last = ObjAddPre(r.id);
                    if (t) t->Record("ObjAddPre", last, r.id);
                    // Overwrites the result of ObjAddPre, whose failure then shows only in the
                    // trace and in the line the call writes itself. The name's buffer lives only
                    // until the end of this pass.
                    last =
                        ObjPreAddImgToPuz(r.id, r.index + k, r.to, name.c_str(), r.x, r.y, r.active, r.load, r.order);
                    if (t)
                        t->Record("ObjPreAddImgToPuz", last, r.id, r.index + k, r.to, name, r.x, r.y, r.active, r.load,
                                  r.order);
                }
                break;
            case Op::GenVarDefByte:
                // Defines a run of neighbouring ids with one starting value: id 500 with count 3
                // covers 500, 501 and 502. The ids after the first are taken as well, so no other
                // row should define them.
                for (std::int32_t k = 0; k < r.count; ++k) {
                    last = VarDefByte(static_cast<std::uint32_t>(r.id + k), U8(r.value));
                    if (t) t->Record("VarDefByte", last, r.id + k, r.value);
                }
                break;
            case Op::GenVarDefWord:
                // The same run of ids for words, with the value cut to signed 16 bits as in the
                // single row.
                for (std::int32_t k = 0; k < r.count; ++k) {
                    last = VarDefWord(static_cast<std::uint32_t>(r.id + k), static_cast<std::int16_t>(r.value));
                    if (t) t->Record("VarDefWord", last, r.id + k, r.value);
                }
                break;
            case Op::GenVarDefDwrd:
                // Here the value passes uncut, since the variable is as wide as the row's field.
                for (std::int32_t k = 0; k < r.count; ++k) {
                    last = VarDefDwrd(static_cast<std::uint32_t>(r.id + k), r.value);
                    if (t) t->Record("VarDefDwrd", last, r.id + k, r.value);
                }
                break;
            case Op::CopyImgCooToWords: {
                // The guard is the word that will hold the first x. With to 1000 and first 1 it is
                // word 1002; presentation 1 then fills 1002 and 1003, presentation 2 fills 1004
                // and 1005.
                const auto guard = static_cast<std::uint32_t>(r.to + 2 * r.first);
                const std::int16_t guardValue = VarGetWord(guard);
                if (t) t->Record("VarGetWord", guardValue, guard);
                // Leaves the switch, so the whole row is skipped and coordinates already stored,
                // perhaps changed since, are not overwritten. The result of the previous row
                // stands. A first x of 0 leaves the guard at 0, so a later run copies again.
                if (guardValue != 0) break;
                // p counts presentations and also sets the word offset, so a first above 0 leaves
                // the words below to + 2 * first untouched. The object's presentations and the
                // word variables must exist before this row runs.
                for (std::int32_t p = r.first; p < r.first + r.count; ++p) {
                    const std::int32_t x = ObjPreGetImgCooOnPuzX(r.id, p, 0);
                    if (t) t->Record("ObjPreGetImgCooOnPuzX", x, r.id, p, 0);
                    // The coordinate is cut to signed 16 bits for the word, while the trace keeps
                    // the full number.
                    last = VarSetWord(static_cast<std::uint32_t>(r.to + 2 * p), static_cast<std::int16_t>(x));
                    if (t) t->Record("VarSetWord", last, r.to + 2 * p, x);
                    const std::int32_t y = ObjPreGetImgCooOnPuzY(r.id, p, 0);
                    if (t) t->Record("ObjPreGetImgCooOnPuzY", y, r.id, p, 0);
                    // The y goes into the odd offset right after its x; code that reads the pairs
                    // back depends on this layout. This result replaces that of the x, so only the
                    // last y written can decide what the row reports.
                    last = VarSetWord(static_cast<std::uint32_t>(r.to + 2 * p + 1), static_cast<std::int16_t>(y));
                    if (t) t->Record("VarSetWord", last, r.to + 2 * p + 1, y);
                }
                break;
            }
        }
    }
    // Earlier failures are not gathered here; to find them, look at the trace or at the lines the
    // failing calls write.
    return last;
}
