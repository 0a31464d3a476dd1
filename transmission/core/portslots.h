#pragma once
// The twelve port slots COM1..COM12 of the transmission window on this
// system: COM1-4 are the built-in serial ports, COM5-8 USB serial adapters,
// COM9-12 USB modem-class adapters. An environment variable MARLUNE_COM<n>
// naming a device path puts any device in slot n.

#include <string>

namespace marlune {

// The device path of slot 1..12; "" for any other slot.
std::string portDevice(int slot);
// True when the device path exists.
bool portPresent(const std::string &device);

} // namespace marlune
