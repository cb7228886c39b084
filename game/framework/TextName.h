#pragma once

namespace Velmora {

// The key a text component shows.
enum class TextName { Default = 0 };

}  // namespace Velmora
