#pragma once

namespace tessel {

// The three screen shapes the layout has values for.
enum class DeviceClass { LowPhone, HighPhone, Tablet };

// Decided afresh each time from the screen: a tablet, else a phone whose height is not between
// 1.7 and 1.8 times its width (high), else the classic 16:9 phone (low).
DeviceClass CurrentDeviceClass();

// The scene objects' own test, without the tablet case: height / width strictly between 1.7
// and 1.8.
bool IsLowPhoneScreen(int width, int height);

// The value of the current device class among three.
template <class T>
const T& ForDevice(DeviceClass device, const T& lowPhone, const T& highPhone, const T& tablet) {
    switch (device) {
        case DeviceClass::LowPhone:
            return lowPhone;
        case DeviceClass::HighPhone:
            return highPhone;
        case DeviceClass::Tablet:
            break;
    }
    return tablet;
}

}  // namespace tessel
