#pragma once

namespace engine {

// The type column of the preference table.
enum PrefsValueType : int { kInt = 0, kFloat = 1, kText = 2 };

}  // namespace engine
