#pragma once
// Game time. The engine writes these once a frame; the game reads them and
// sets `timeScale` (0 means paused: game time, fixed steps and game-time
// waits stand still).

namespace wbn::platform {

struct Time {
    static inline double time = 0;           // game time in seconds
    static inline double deltaTime = 0;      // game time of this frame
    static inline double unscaledTime = 0;   // real time since start
    static inline double unscaledDeltaTime = 0;
    static inline double fixedTime = 0;      // game time of the last fixed step
    static inline double fixedDeltaTime = 1.0 / 50.0;
    static inline double maximumDeltaTime = 1.0 / 3.0;
    static inline float timeScale = 1;
    static inline long long frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
        timeScale = 1;
        frameCount = 0;
        inFixedStep = false;
    }
};

struct Application {
    static inline int targetFrameRate = 30;
    static inline bool isFocused = true;
    // Ends the run after the current frame (OnApplicationQuit is sent first).
    static void Quit(int exitCode = 0);
};

struct Screen {
    // The window backend keeps the display awake while this is true: only where a screen
    // asks for it (the credits), never for the whole run. Each engine starts with it off.
    static inline bool keepAwake = false;
};

}  // namespace wbn::platform
