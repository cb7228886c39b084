#pragma once

namespace engine {

class Window;

// Sends the window's mouse, touch and key events into the input layer (InputFeed): the mouse is
// pointer 0, finger n is pointer n + 1, keys by lower-case name.
void ConnectWindowInput(Window& window);

}  // namespace engine
