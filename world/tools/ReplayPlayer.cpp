/*
 * Plays script commands in order as time passes, mixed with key releases it schedules itself. Pump
 * turns the tick into elapsed script time, then takes the earlier of the next command and the
 * first seen release until neither is due. A press parks its release in unseen_, and See moves it
 * to the seen_ heap, where Pump can take it. A click is played in two steps, first the move and
 * then, after PointerPolled, the buttons, with next_ staying on the command in between.
 */
#include "world/tools/ReplayPlayer.h"

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/Platform.h"

ReplayPlayer::ReplayPlayer(ReplayScript script, plat::Window& window, std::uint32_t startTick)
    : script_(std::move(script)),
      window_(window),
      owner_(std::this_thread::get_id()),
      lastTick_(startTick),
      report_([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }) {}

std::uint64_t ReplayPlayer::ElapsedAt(std::uint32_t now) const {
    // The tick wraps; a clock read on another thread a moment late never
    // turns time back.
    const std::int32_t step = static_cast<std::int32_t>(now - lastTick_);
    // From tick 0xFFFFFFF0 to 0x10 the unsigned difference is 32, so 32 ms are added; a tick 5
    // behind gives -5 and adds nothing.
    return elapsed_ + static_cast<std::uint64_t>(std::max(step, 0));
}

bool ReplayPlayer::Pump(std::uint32_t now) {
    if (pumping_ || std::this_thread::get_id() != owner_) return false;
    // Set for the whole loop, so that a pump reached from inside it returns at once and does not
    // change next_ and seen_ halfway through a step.
    pumping_ = true;
    elapsed_ = ElapsedAt(now);
    lastTick_ = now;
    bool posted = false;
    for (;;) {
        const Release* release = !seen_.empty() && seen_.top().due <= elapsed_ ? &seen_.top() : nullptr;
        const ReplayCommand* command = nullptr;
        if (next_ < script_.commands.size()) {
            const ReplayCommand& c = script_.commands[next_];
            // A command waiting for its pointer poll depends on polled_ alone, as its time has
            // already come. Commands behind it wait too, because next_ does not pass it.
            if (awaitingPoll_ ? polled_ : c.at <= elapsed_) command = &c;
        }
        // A key pressed at 100 has its release due at 101: a command at 100 still goes first,
        // while at 101 the release goes before a later command of the same time.
        if (release &&
            (!command || release->due < command->at || (release->due == command->at && release->order < next_))) {
            const int key = release->key;
            seen_.pop();
            keys_[static_cast<std::size_t>(key)] = false;
            Post(plat::EventKind::KeyUp, static_cast<std::uint32_t>(key));
        } else if (command && awaitingPoll_) {
            awaitingPoll_ = false;
            PostButtons(*command);
            ++next_;
        } else if (command) {
            // Start hands next_ to PressKey as the order of the press, so next_ moves on only
            // after Start returns.
            if (Start(*command)) {
                ++next_;
            } else {
                awaitingPoll_ = true;
                polled_ = false;
            }
        } else {
            break;
        }
        posted = true;
    }
    pumping_ = false;
    return posted;
}

std::optional<std::uint32_t> ReplayPlayer::NextIn(std::uint32_t now) const {
    std::optional<std::uint64_t> due;
    // Releases still unseen are left out: the passing of time alone does not let them go.
    if (!seen_.empty()) due = seen_.top().due;
    if (next_ < script_.commands.size()) {
        if (!awaitingPoll_) {
            const std::uint64_t at = script_.commands[next_].at;
            if (!due || at < *due) due = at;
        } else if (polled_) {
            due = 0;
        }
    }
    if (!due) return std::nullopt;
    const std::uint64_t elapsed = ElapsedAt(now);
    if (*due <= elapsed) return 0;
    // With 250 elapsed and the next item at 400 the answer is 150; the cap keeps a distant one
    // within 31 bits.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(*due - elapsed, 0x7FFFFFFF));
}

// unseenCount_ must stay the sum of the per-key lists: FrameStarted stops on it and Finished tests
// it.
void ReplayPlayer::See(int key) {
    std::vector<Release>& waiting = unseen_[static_cast<std::size_t>(key)];
    for (const Release& r : waiting) seen_.push(r);
    unseenCount_ -= waiting.size();
    waiting.clear();
}

void ReplayPlayer::KeyPolled(int key) {
    if (key >= 0 && key < plat::key::kCount) See(key);
}

void ReplayPlayer::FrameStarted() {
    if (unseenCount_ == 0) return;
    for (int key = 0; key < plat::key::kCount && unseenCount_ > 0; ++key) See(key);
}

void ReplayPlayer::PointerPolled() {
    if (awaitingPoll_) polled_ = true;
}

void ReplayPlayer::Warped(std::int32_t x, std::int32_t y) {
    if (!pointer_) return;
    pointer_ = plat::Point{std::clamp(x, 0, kReplayMaxX), std::clamp(y, 0, kReplayMaxY)};
    // The game moved the pointer between a command's move and its buttons
    // (the bag's right click handled after the next click had fallen due):
    // the buttons would go out at the game's point. The command moves
    // again with the next pump and waits for a frame to read that move.
    awaitingPoll_ = false;
}

bool ReplayPlayer::IsKeyDown(int key) const {
    return key >= 0 && key < plat::key::kCount && keys_[static_cast<std::size_t>(key)];
}

bool ReplayPlayer::Start(const ReplayCommand& command) {
    if (MovesPointer(command.kind)) {
        pointer_ = plat::Point{command.x, command.y};
        // This goes to the backend's window directly, so it does not come back through Warped and
        // cancel the wait that follows.
        window_.WarpPointer(command.x, command.y);
        // The game takes the pointer where its frame step last read it, so
        // the buttons wait until a frame has seen the move.
        return command.kind == ReplayKind::Move;
    }
    switch (command.kind) {
        case ReplayKind::Key:
            PressKey(static_cast<int>(command.code), false, next_);
            return true;
        case ReplayKind::Escape:
            PressKey(plat::key::Escape, true, next_);
            return true;
        case ReplayKind::Char:
            Post(plat::EventKind::Char, command.code);
            return true;
        case ReplayKind::Rand:
            for (int v : command.values) plat::Current().random->Script({v});
            return true;
        case ReplayKind::SetFile:
            WriteFile(command);
            // The command counts as played even when the file cannot be written; the failure is
            // only reported.
            return true;
        default:
            return true;
    }
}

void ReplayPlayer::PostButtons(const ReplayCommand& command) {
    using plat::EventKind;
    switch (command.kind) {
        case ReplayKind::Click:
            Post(EventKind::LeftDown);
            Post(EventKind::LeftUp);
            break;
        case ReplayKind::Press:
            Post(EventKind::LeftDown);
            break;
        case ReplayKind::Release:
            Post(EventKind::LeftUp);
            break;
        case ReplayKind::RightClick:
            Post(EventKind::RightDown);
            Post(EventKind::RightUp);
            break;
        case ReplayKind::DoubleClick:
            Post(EventKind::LeftDown);
            Post(EventKind::LeftUp);
            // The double-click event stands where a second LeftDown would be, so each LeftUp still
            // has a press before it.
            Post(EventKind::LeftDoubleClick);
            Post(EventKind::LeftUp);
            break;
        default:
            break;
    }
}

void ReplayPlayer::Post(plat::EventKind kind, std::uint32_t code) {
    plat::WindowEvent e;
    e.kind = kind;
    e.code = code;
    if (pointer_) {
        e.x = pointer_->x;
        e.y = pointer_->y;
    }
    window_.PostEvent(e);
}

void ReplayPlayer::PressKey(int key, bool withChar, std::size_t order) {
    // The key indexes keys_ and unseen_ directly, so it must lie within 0 to kCount - 1.
    keys_[static_cast<std::size_t>(key)] = true;
    Post(plat::EventKind::KeyDown, static_cast<std::uint32_t>(key));
    if (withChar) Post(plat::EventKind::Char, static_cast<std::uint32_t>(key));
    // From the time the press went out, which a click waiting for its frame
    // may have put later than the command's own time.
    unseen_[static_cast<std::size_t>(key)].push_back(Release{elapsed_ + 1, order, key});
    ++unseenCount_;
}

void ReplayPlayer::WriteFile(const ReplayCommand& command) {
    plat::FileSystem& files = plat::Files();
    // Cuts at the last separator of either kind: "a\b/c.txt" needs the directory "a\b", a bare
    // file name needs none.
    const std::size_t cut = command.path.find_last_of("\\/");
    if (cut != std::string::npos) files.MakeDirs(command.path.substr(0, cut));
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(command.text.data());
    if (!files.AtomicReplace(command.path, std::span<const std::uint8_t>(bytes, command.text.size())))
        report_("replay: " + script_.file + ":" + std::to_string(command.line) + ": cannot write '" + command.path +
                "'");
}
