#pragma once

namespace Velmora {

struct SystemExt {
    // True when the interface's event system finds at least one element under the current
    // pointer position.
    static bool IsPointerOverUI();
};

}  // namespace Velmora
