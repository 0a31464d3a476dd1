/*
 * Maps a slot number to a device path, an environment variable taking precedence over the built-in
 * names, and tests whether a path exists.
 */
#include "transmission/core/portslots.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace marlune {

std::string portDevice(int slot)
{
    if (slot < 1 || slot > 12)
        return {};
    const std::string var = "MARLUNE_COM" + std::to_string(slot);
    if (const char *v = std::getenv(var.c_str()); v != nullptr && *v != '\0')
        return v;
    static const char *const families[3] = {"/dev/ttyS", "/dev/ttyUSB", "/dev/ttyACM"};
    // Slot 6 gives 5 / 4 = 1 and 5 % 4 = 1, hence /dev/ttyUSB1.
    return families[(slot - 1) / 4] + std::to_string((slot - 1) % 4);
}

bool portPresent(const std::string &device)
{
    std::error_code ec;
    return !device.empty() && std::filesystem::exists(device, ec);
}

} // namespace marlune
