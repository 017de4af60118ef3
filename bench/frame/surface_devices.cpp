/*
 * Builds the SDL memory-surface device factory on the caller's clock and hands over ownership.
 */
#include "bench/frame/level_play.h"
#include "engine/sdl/sdl_device_factory.h"

namespace gw::bench {

std::unique_ptr<DeviceFactory> SurfaceDevices(Clock& clock) {
    return std::make_unique<SurfaceDeviceFactory>(clock);
}

}  // namespace gw::bench
