// The act scripts' service calls, each one in the call trace when the
// application has one: the steps that a start-point row can name run through
// the start-point runner (which records them), the few others are recorded
// here in the same form. A test then reads what a handler did, in order.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "scripts/StartPointOps.h"
#include "world/app/aApplication.h"
#include "world/tools/aTrace.h"

class ScriptCalls {
public:
    explicit ScriptCalls(aApplication& app) : app_(app), t_(app.GetTrace()) {}

    void Run(aStartPointRows rows) { app_.RunStartPoint(rows.data(), rows.size()); }
    void Run(std::initializer_list<aStartPointRow> rows) { app_.RunStartPoint(rows.begin(), rows.size()); }

    bool TimSta(std::int32_t id, std::int32_t ms) {
        const bool r = app_.TimSta(id, ms);
        if (t_) t_->Record("TimSta", r, id, ms);
        return r;
    }
    bool TimSto(std::int32_t id) {
        const bool r = app_.TimSto(id);
        if (t_) t_->Record("TimSto", r, id);
        return r;
    }
    bool BagRelHel() {
        const bool r = app_.BagRelHel();
        if (t_) t_->Record("BagRelHel", r);
        return r;
    }
    bool BagRem(std::int32_t id) {
        const bool r = app_.BagRem(id);
        if (t_) t_->Record("BagRem", r, id);
        return r;
    }
    bool PauAni(std::int32_t o, std::int32_t p) {
        const bool r = app_.ObjPrePauAni(o, p);
        if (t_) t_->Record("ObjPrePauAni", r, o, p);
        return r;
    }
    bool UnPauAni(std::int32_t o, std::int32_t p) {
        const bool r = app_.ObjPreUnPauAni(o, p);
        if (t_) t_->Record("ObjPreUnPauAni", r, o, p);
        return r;
    }
    bool PauTimAni(std::int32_t o, std::int32_t p, std::int32_t ms) {
        const bool r = app_.ObjPrePauTimAni(o, p, static_cast<std::uint32_t>(ms));
        if (t_) t_->Record("ObjPrePauTimAni", r, o, p, ms);
        return r;
    }
    bool VarSetWord(std::uint32_t id, std::int32_t value) {
        const bool r = app_.VarSetWord(id, static_cast<std::int16_t>(value));
        if (t_) t_->Record("VarSetWord", r, id, value);
        return r;
    }
    bool VarSetFloa(std::uint32_t id, float value) {
        const bool r = app_.VarSetFloa(id, value);
        if (t_) t_->Record("VarSetFloa", r, id, value);
        return r;
    }
    bool SetAniCoo(std::int32_t o, std::int32_t p, std::int32_t x, std::int32_t y) {
        const bool r = app_.ObjPreSetAniCooOnPuz(o, p, x, y);
        if (t_) t_->Record("ObjPreSetAniCooOnPuz", r, o, p, x, y);
        return r;
    }
    bool SetImgCoo(std::int32_t o, std::int32_t p, std::int32_t x, std::int32_t y) {
        const bool r = app_.ObjPreSetImgCooOnPuz(o, p, x, y);
        if (t_) t_->Record("ObjPreSetImgCooOnPuz", r, o, p, x, y);
        return r;
    }
    bool BoxShow(std::int32_t box, std::int32_t puzzle, std::int32_t set, std::int32_t x, std::int32_t y) {
        const bool r = app_.BoxShow(box, puzzle, set, x, y);
        if (t_) t_->Record("BoxShow", r, box, puzzle, set, x, y);
        return r;
    }

    bool VarSetDwrd(std::int32_t id, std::int32_t value) {
        const bool r = app_.VarSetDwrd(static_cast<std::uint32_t>(id), value);
        if (t_) t_->Record("VarSetDwrd", r, id, value);
        return r;
    }
    bool RotSetMovOn(std::int32_t id) {
        const bool r = app_.RotSetMovOn(id);
        if (t_) t_->Record("RotSetMovOn", r, id);
        return r;
    }
    bool PuzSetMovOn(std::int32_t id) {
        const bool r = app_.PuzSetMovOn(id);
        if (t_) t_->Record("PuzSetMovOn", r, id);
        return r;
    }
    bool PuzSetMovOff(std::int32_t id) {
        const bool r = app_.PuzSetMovOff(id);
        if (t_) t_->Record("PuzSetMovOff", r, id);
        return r;
    }
    bool SetSpaceSoft(std::int32_t space) {
        const bool r = app_.SetSpaceSoft(space);
        if (t_) t_->Record("SetSpaceSoft", r, space);
        return r;
    }
    // The system's own handlers: their line comes first, so that what they
    // call in turn follows it.
    void SysCom(std::int32_t command) {
        if (t_) t_->Call("SysCom", command);
        app_.SysCom(command);
    }
    void SysBagUse(std::int32_t held, std::int32_t previous) {
        if (t_) t_->Call("SysBagUse", held, previous);
        app_.SysBagUse(held, previous);
    }
    void ShowSlides() {
        if (t_) t_->Call("ShowSlides");
        app_.ShowSlides();
    }
    bool HidDeaPuz(std::int32_t o, std::int32_t p) {
        const bool r = app_.ObjPreHidDeaPuz(o, p);
        if (t_) t_->Record("ObjPreHidDeaPuz", r, o, p);
        return r;
    }
    bool DraSetMod(std::uint8_t mode) {
        const bool r = app_.DraSetMod(mode);
        if (t_) t_->Record("DraSetMod", r, static_cast<std::int32_t>(mode));
        return r;
    }
    bool DraSto() {
        const bool r = app_.DraSto();
        if (t_) t_->Record("DraSto", r);
        return r;
    }
    // One idle turn: the frame drawn, the sounds polled.
    void Refresh() {
        if (t_) t_->Call("Refresh");
        app_.Refresh();
    }
    // Act 7's keyword handler, which one act calls for its set-up when the
    // player crosses into act 7; its own calls follow this line.
    void A07KeywordChosen(std::int32_t keyword) {
        if (t_) t_->Call("A07KeywordChosen", keyword);
        app_.A07KeywordChosen(keyword);
    }
    // Act 4's keyword handler, which act 7 calls to hand the player back:
    // its own calls follow its line.
    void A04KeywordChosen(std::int32_t keyword) {
        if (t_) t_->Call("A04KeywordChosen", keyword);
        app_.A04KeywordChosen(keyword);
    }

private:
    aApplication& app_;
    aTrace* t_;
};
