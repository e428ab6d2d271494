// Serial devices from QSerialPortInfo.
#include "link/qt_system_facts.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace z62 {

// Lists one entry per port that Qt reports, without opening any of them.
std::vector<SerialDevice> QtSystemFacts::SerialDevices() const {
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice device;
        device.path = info.systemLocation().toStdString();
        // Ids are copied whether present or not, so only usb tells whether vendorId and productId
        // mean anything.
        device.usb = info.hasVendorIdentifier() && info.hasProductIdentifier();
        device.vendorId = info.vendorIdentifier();
        device.productId = info.productIdentifier();
        device.manufacturer = info.manufacturer().toStdString();
        device.product = info.description().toStdString();
        devices.push_back(device);
    }
    // Sorting by path gives the same order on every call, e.g. "/dev/ttyS0" before "/dev/ttyUSB0"
    // because 'S' sorts before 'U'.
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) { return a.path < b.path; });
    return devices;
}

}  // namespace z62
