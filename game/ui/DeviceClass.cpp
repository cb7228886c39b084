/*
 * Sorts the screen into tablet, high phone or low phone, testing for a tablet first so that its
 * shape never reaches the phone test. IsLowPhoneScreen is a separate test on the ratio alone.
 */
#include "game/ui/DeviceClass.h"

#include "engine/core/Time.h"
#include "game/framework/SystemControlManager.h"

namespace tessel {

DeviceClass CurrentDeviceClass() {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (Velmora::SystemControlManager::IsIpadScreen(width, height, engine::Screen::dpi()))
        return DeviceClass::Tablet;
    if (Velmora::SystemControlManager::AboveIphone8Screen(width, height))
        return DeviceClass::HighPhone;
    return DeviceClass::LowPhone;
}

bool IsLowPhoneScreen(int width, int height) {
    if (width <= 0)
        return false;
    double ratio = static_cast<double>(height) / static_cast<double>(width);
    // 1080 by 1920 gives about 1.78 and passes; 1080 by 2340 gives about 2.17 and fails.
    return ratio > static_cast<double>(1.7f) && ratio < static_cast<double>(1.8f);
}

}  // namespace tessel
