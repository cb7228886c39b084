/*
 * Reads the clocks and screen size kept in the current world, so switching worlds switches the
 * values. Nothing here advances time; SetTimeScale and Screen::Set are the only writers.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

static TimeState& T() {
    return World::Current().time;
}

float Time::time() {
    // The same call reads the fixed clock inside a fixed step and the frame clock outside, so
    // shared code needs no branch of its own.
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::deltaTime() {
    return static_cast<float>(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(T().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(T().fixedDeltaTime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0: -2 is stored as 0 and 0.5 stays 0.5.
    T().timeScale = scale < 0.0f ? 0.0f : scale;
}
long long Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

int Screen::width() {
    return World::Current().screen.width;
}
int Screen::height() {
    return World::Current().screen.height;
}
float Screen::dpi() {
    return World::Current().screen.dpi;
}
void Screen::Set(int width, int height, float dpi) {
    // Replaces all three values together, without range checks.
    World::Current().screen = ScreenState{width, height, dpi};
}

}  // namespace engine
