#pragma once

namespace engine {

// Game time. Scaled time follows timeScale; unscaled and real time do not. Inside a fixed step
// deltaTime() and time() report the fixed step and its time.
struct Time {
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static long long frameCount();
    static bool inFixedTimeStep();
};

// The window or headless surface.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    // Headless runs and the window backend set these.
    static void Set(int width, int height, float dpi);
};

}  // namespace engine
