#pragma once
// Key codes delivered to keyboard listeners.
//
// The numbers of Escape (6, on which a phone's back key arrives) and BackTab (9)
// are fixed: game code compares against them as plain integers.
namespace eng {

enum class KeyCode : int {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Escape = 6,
    Backspace = 7,
    Tab = 8,
    BackTab = 9,
    Enter = 10,
    CapsLock = 11,
    Shift = 12,
    Ctrl = 13,
    Alt = 14,
    Menu = 15,
    Space = 16,
    Left = 17,
    Right = 18,
    Up = 19,
    Down = 20,
    Home = 21,
    End = 22,
    PageUp = 23,
    PageDown = 24,
    Insert = 25,
    Delete = 26,
    F1 = 30, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Num0 = 50, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    A = 70, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
};

}  // namespace eng
