// The walkthrough builder: turns the steps a player takes (through exit N,
// click object O area a, use item A on B, choose keyword K, Escape, wait
// until sound S ends) into the lines of a --replay file. It drives the game
// itself in-process alongside: every step is carried out on that world with
// the events the replayed input raises, so the next step's screen point is
// found on the world as it then stands (the screen shown, the node's view,
// the hot spots switched on, the bag's order, the keyword box's lines), and
// each point is checked with the input's own hit rule, as hot spots overlap.
// Waits come from the install's own files: a step waits for the cinemas it
// started, an exit for its turn and its movie, an Escape falls inside the
// dialogue it cuts.
//
// A step that cannot be carried out (no point reaches the target, the item
// is not in the bag, no dialogue to cut) fails the current test with a
// message naming the step and turns every later step into nothing, so a
// wrong line is never written.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/Window.h"

class aApplication;
class aList;
class aRotation;

class Scenario {
public:
    // `app`: the game, registered with its scripts on a copy of the install
    // the replay will run on; the builder starts it from the main menu's new
    // game (NewGame) or takes it as it stands.
    explicit Scenario(aApplication& app);

    // ---- steps ----
    // The main menu's new game, from the program's start: the menu's own
    // wait, its entry clicked, the start point of act 1 carried out.
    void NewGame();
    // Through exit `index` (in the active screen's exit list; it must be on).
    void Exit(std::int32_t index);
    // A click on hot spot `area` of `object` on the active close-up or node,
    // with whatever is in the hand (an object that is taken comes to the
    // hand, as the sand does).
    void Click(std::int32_t object, std::int32_t area);
    // `item` taken from the bag (right click, the item's slot, the pointer
    // down past the bag's strip), then clicked onto hot spot `area` of
    // `object`.
    void Use(std::int32_t item, std::int32_t object, std::int32_t area);
    // `item` taken from the bag and clicked onto `other` in the bag; the bag
    // closes after.
    void UseOnItem(std::int32_t item, std::int32_t other);
    // The line of the open keyword box that offers `keyword`.
    void Keyword(std::int32_t keyword);
    // Escape while a dialogue plays (`dialogue`, unless 0 for any): the
    // dialogue is cut, after any cinema before it, which Escape would skip.
    void Escape(std::int32_t dialogue = 0);
    // Escape on the active close-up, where the first switched-on hot spot
    // keyed to it is hot spot `area` of `object`: the key clicks there, as a
    // game-over screen is left by Escape (ScenarioKeys.cpp).
    void EscapeOn(std::int32_t object, std::int32_t area);
    // Until sound `id`, which must be playing, ends by itself; it is taken
    // to have started when the step before had run its cinemas, the latest
    // it can have started.
    void WaitSound(std::int32_t id);
    // `ms` more milliseconds before the next step.
    void Wait(std::uint32_t ms);
    // The next draws of the random generator, pinned for the next click or
    // key (the `rand` line goes out right after that click's line, so no
    // frame step between draws them).
    void Rand(std::initializer_list<int> values);
    // Key press of virtual-key code `code`, carried out in-process as the
    // program's shell hands it to the game: for the keys it passes on as
    // keys (page, arrow and Delete keys, the quick save); Escape is a step
    // of its own.
    void Key(std::int32_t code);
    // Writes `text` as the whole of `path` (relative to the install) at that
    // time of the run, and in the builder's install too.
    void SetFile(const std::string& path, const std::string& text);
    // A comment line in the replay, for its readers.
    void Note(const std::string& text);
    // The bag's menu button (right click, then its button): the automatic
    // save is written and the main menu opens (ScenarioMenuSteps.cpp).
    void MenuButton();
    // The next draws pinned from this moment of the run, for draws that no
    // click or key sets off (a dialogue's end, a timer): the pending wait,
    // then the `rand` line; in-process the same draws come next.
    void RandNow(std::initializer_list<int> values);
    // The pointer moved from the open keyword box onto nothing of the
    // close-up, which closes the box (ScenarioAct2.cpp).
    void LeaveKeywordBox();
    // `item` taken from the bag on its own, with nothing in the hand: the
    // act's bag handler answers (act 3's casket and letters open their
    // close-ups), then the pointer leaves the strip, which closes it
    // (ScenarioAct3.cpp).
    void TakeFromBag(std::int32_t item);
    // A drag of hot spot `area` of `object` on the active close-up or the
    // overlay: pressed at its point, moved by each step in turn (x, y
    // relative to the last point) with frames between them, released where
    // the last step ends (ScenarioDrag.cpp).
    void Drag(std::int32_t object, std::int32_t area, std::initializer_list<plat::Point> steps);
    void Drag(std::int32_t object, std::int32_t area, const std::vector<plat::Point>& steps);
    // Until animation `animation`, shown on the active screen or the
    // overlay, shows frame `frame` (1-based); the wait is the time that
    // took in-process since the last line (ScenarioDrag.cpp).
    void WaitFrame(std::int32_t animation, std::int32_t frame);
    // `ms` more milliseconds before the next step, through which the
    // builder's game draws its frames as the program does while the replay
    // waits (an animation's last frames hand on their poses, a frame's game
    // jump is carried out); a cinema the frames start is waited out too
    // (ScenarioDrag.cpp).
    void Pass(std::uint32_t ms);
    // A click on hot spot `area` of `object` of the overlay close-up (the
    // in-game menu's counter button, 98004 area 1, which closes the menu).
    void ClickOverlay(std::int32_t object, std::int32_t area);
    // `item` taken from the bag and clicked at the screen point `at` of the
    // active close-up, which must reach hot spot `area` of `object` by the
    // input's order: for a board where the point itself counts, as act 4's
    // coin throws (ScenarioAct4.cpp).
    void UseAt(std::int32_t item, std::int32_t object, std::int32_t area, plat::Point at);

    // The point a click on hot spot `area` of `object` of the active
    // screen would take, as the steps find it (no pan); nullopt when none
    // reaches it.
    std::optional<plat::Point> PointOf(std::int32_t object, std::int32_t area);

    // ---- results ----
    // The replay so far.
    const std::string& Text() const { return text_; }
    // Milliseconds of the program's clock the replay spans, with the last
    // step's own wait.
    std::uint64_t Duration() const { return at_ + due_; }
    bool Failed() const { return failed_; }
    aApplication& App() { return app_; }

    // Where the pointer rests between steps on a node: inside the band in
    // which it does not turn the view.
    static constexpr plat::Point kRest{320, 240};

private:
    struct Screen {
        bool node = false;
        std::int32_t id = 0;
    };
    Screen Active() const;
    // Emits the pending wait, then the line.
    void Line(const std::string& line);
    void Fail(const std::string& step, const std::string& why);
    // The pinned draws' line after a click, and the same draws in-process.
    void FlushRand();
    // A point of the active screen whose click reaches object/area (or the
    // exit with `exit` >= 0), after any pan it needs (emitted); false when
    // none.
    bool PointFor(const std::string& step, std::int32_t object, std::int32_t area, std::int32_t exit,
                  plat::Point& at);
    // The click carried out in-process at a screen point, as the input
    // does: the move, the press, the release.
    void ClickInProcess(plat::Point at);
    // What the step started that the next one must wait for: the cinemas
    // started since `cinemasBefore`, a dialogue now playing.
    // `since` is the in-process clock before the step: the cinemas, fades
    // and turns it ran there took their time on that clock too.
    void WaitForWhatStarted(std::size_t cinemasBefore, std::uint32_t since, std::uint32_t extraMs);
    // The step's in-process part, with the pinned draws before it, and the
    // wait for what it started.
    void RunAndWait(const std::function<void()>& step, std::uint32_t extraMs = 0);
    // A click at a point already checked: its line, the click in-process,
    // the wait for what it started, the pointer parked.
    void ClickAt(plat::Point at, std::uint32_t extraMs = 0);
    // Puts the pointer back inside the band after a click outside it.
    void Park();
    // Carries out a pending game jump, as the next frame does.
    void FinishJump();
    std::uint32_t CinemaMs(const std::string& name);
    std::uint32_t SoundMs(std::int32_t id);
    std::int32_t PlayingDialogue();
    bool BoxOpen();
    bool BagPoint(std::int32_t item, plat::Point& at);
    // A right click where the pointer rests: the bag, open; null (the step
    // failed) when it did not open.
    aList* OpenBag(const std::string& step);

    aApplication& app_;
    std::string text_;
    std::uint64_t at_ = 0;   // time of the last line
    std::uint64_t due_ = 0;  // wait before the next line
    std::uint32_t lineTick_ = 0;  // the in-process clock when the last line went out
    plat::Point pointer_{0, 0};
    std::vector<int> rand_;
    bool failed_ = false;
};
