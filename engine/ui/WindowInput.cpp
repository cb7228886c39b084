/*
 * Installs one callback on the window that translates each pointer, touch, focus and key event
 * into the matching InputFeed call.
 */
#include "engine/ui/WindowInput.h"

#include <cctype>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace engine {

void ConnectWindowInput(Window& window) {
    window.SetInputSink([](const WindowInputEvent& e) {
        using Type = WindowInputEvent::Type;
        switch (e.type) {
            case Type::MouseDown:
                InputFeed::PointerDown(0, e.position);
                break;
            case Type::MouseMove:
                InputFeed::PointerMove(0, e.position);
                break;
            case Type::MouseUp:
                InputFeed::PointerUp(0, e.position);
                break;
            case Type::TouchDown:
                // The offset keeps finger 0 apart from the mouse. It must be the same for down,
                // move, up and cancel, or a release would name a different pointer from the press.
                InputFeed::PointerDown(e.fingerId + 1, e.position);
                break;
            case Type::TouchMove:
                InputFeed::PointerMove(e.fingerId + 1, e.position);
                break;
            case Type::TouchUp:
                InputFeed::PointerUp(e.fingerId + 1, e.position);
                break;
            case Type::TouchCancel:
                InputFeed::PointerCancel(e.fingerId + 1, e.position);
                break;
            case Type::FocusLost:
                // Without focus the window may never receive the releases of what is still held,
                // so they aren't waited for.
                InputFeed::LiftAll();
                break;
            case Type::KeyDown:
            case Type::KeyUp: {
                std::string key = e.key;
                // Press and release are lowered alike, so "A" down and "a" up name the same key.
                // The cast to unsigned char is needed because tolower is undefined for other
                // negative values.
                for (char& c : key)
                    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (e.type == Type::KeyDown)
                    InputFeed::KeyDown(key);
                else
                    InputFeed::KeyUp(key);
                break;
            }
        }
    });
}

}  // namespace engine
