#pragma once

#include <iterator>
#include <ranges>
#include <type_traits>

namespace Velmora {

// The element type of a sequence, without const or reference.
template <class Range>
using ElementOf = std::remove_cvref_t<std::ranges::range_reference_t<Range>>;

}  // namespace Velmora
