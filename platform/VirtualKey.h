// The key codes that key events and key-state queries carry: the virtual-key
// numbering the game compares against, whatever the backend.
#pragma once

#include <cstdint>
#include <optional>

namespace plat::key {

constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;  // Alt
constexpr int Pause = 19;
constexpr int Capital = 20;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int Prior = 33;  // Page Up
constexpr int Next = 34;   // Page Down
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
// '0'..'9' and 'A'..'Z' are their ASCII codes.
constexpr int Numpad0 = 96;  // ..105
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int F1 = 112;  // ..F12 = 123
constexpr int NumLock = 144;
constexpr int ScrollLock = 145;
constexpr int Semicolon = 186;
constexpr int Plus = 187;
constexpr int Comma = 188;
constexpr int Minus = 189;
constexpr int Period = 190;
constexpr int Slash = 191;
constexpr int Grave = 192;
constexpr int LeftBracket = 219;
constexpr int Backslash = 220;
constexpr int RightBracket = 221;
constexpr int Quote = 222;

constexpr int kCount = 256;

// Enter, Escape, Backspace and Tab also arrive as characters, as the game
// expects of the keyboard translation.
inline std::optional<std::uint8_t> ControlCharFor(int code) {
    switch (code) {
        case Return: return 13;
        case Escape: return 27;
        case Back: return 8;
        case Tab: return 9;
        default: return std::nullopt;
    }
}

}  // namespace plat::key
