#pragma once

namespace tessel {

// Marks the shop's scene object: a pointer over it is over the shop.
class IFieldShop {
public:
    virtual ~IFieldShop() = default;
};

}  // namespace tessel
