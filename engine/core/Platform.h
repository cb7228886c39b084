#pragma once

#include <functional>
#include <string>

// What differs between the desktop build and the browser build (WebGL2 through emscripten), all
// in one place. The rest of the engine and the game ask here instead of testing the build.
namespace engine::platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowser = true;
#else
inline constexpr bool kBrowser = false;
#endif

// Whether a window can be opened: a display server on the desktop, always in the browser.
bool HasDisplay();

// Calls `frame` once a displayed frame until it returns false. On the desktop a plain loop that
// returns when done; in the browser the page's animation frames drive it and it never returns
// (what the caller holds on its stack stays alive for the life of the page).
void RunFrames(std::function<bool()> frame);

// Tells `changed` when the page goes out of sight (the tab is left, the phone's screen turns
// off or another app comes to the front) and when it is shown again; the frames of RunFrames
// stop while it is hidden and go on when it is shown. The browser only: never called on the
// desktop.
void OnPageHidden(std::function<void(bool hidden)> changed);

// Whether the finger `fingerId` that SDL reports lifted was in fact taken away by the system
// (the browser's touchcancel); asked once per lift. Always false on the desktop.
bool TouchWasCancelled(long long fingerId);

// Where data folders live when none is given: "" on the desktop (the usual per-user folder), a
// folder the browser keeps across visits in the browser.
std::string DataRoot();

// To be called after a file of the data folder was written, renamed or removed: the browser
// copies the folder to its lasting store (IndexedDB); nothing to do on the desktop.
void DataChanged();

// The folder of the DejaVu fonts: the system's on the desktop, packaged with the page in the
// browser.
std::string FontFolder();

// Whether sound may start. Browsers let a page make sound only after the player touched,
// clicked or typed in it; the desktop always may.
bool SoundMayStart();

// Makes a text the program computes readable from the page's scripts, as
// `Module.tesselQuery(name)` (the browser only; ignored on the desktop).
void ExposeText(const std::string& name, std::function<std::string()> text);

}  // namespace engine::platform
