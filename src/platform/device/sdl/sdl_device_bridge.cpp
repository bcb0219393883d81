/*
 * Registers two callbacks on a borrowed Device, so a request made there arrives at vibrate() or
 * openUrl() here. The constructor settles once whether rumble works, and vibrate() relies on that
 * answer. Both callbacks capture this object, so the Device must outlive it and the destructor has
 * to unhook them.
 */
#include "platform/device/sdl/sdl_device_bridge.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/device/device.h"

namespace platform {

SdlDeviceBridge::SdlDeviceBridge(Device& device, bool openUrls) : device_(device), openUrls_(openUrls) {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0) {
    hapticInit_ = true;
    if (SDL_NumHaptics() > 0) {
      haptic_ = SDL_HapticOpen(0);
      // The null test comes first so the later calls get an opened device. A device can open yet
      // fail here, so closing it depends on haptic_, not rumble_.
      rumble_ = haptic_ && SDL_HapticRumbleSupported(haptic_) == SDL_TRUE && SDL_HapticRumbleInit(haptic_) == 0;
    }
  }
  device_.vibrateHook = [this] { vibrate(); };
  device_.openUrlHook = [this](const std::string& url) { openUrl(url); };
}

SdlDeviceBridge::~SdlDeviceBridge() {
  device_.vibrateHook = nullptr;
  device_.openUrlHook = nullptr;
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticInit_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlDeviceBridge::vibrate() {
  // A short, firm buzz: the length of a phone's default vibration is far too long for a tap game.
  if (rumble_) SDL_HapticRumblePlay(haptic_, 0.75f, 120);
}

bool SdlDeviceBridge::isWebUrl(const std::string& url) {
  std::string head;
  for (char c : url.substr(0, 8)) head += char(std::tolower(static_cast<unsigned char>(c)));
  const bool http = head.rfind("http://", 0) == 0 && url.size() > 7;
  const bool https = head.rfind("https://", 0) == 0 && url.size() > 8;
  if (!http && !https) return false;
  for (char c : url)
    if (std::iscntrl(static_cast<unsigned char>(c)) || c == ' ') return false;
  return true;
}

void SdlDeviceBridge::openUrl(const std::string& url) {
  if (!isWebUrl(url)) {
    log().warning("OpenURL: refused \"" + url + "\" (only http and https addresses are opened)");
    return;
  }
  if (!openUrls_) {
    log().debug("OpenURL: " + url + " (not opened in an offscreen run)");
    return;
  }
  if (SDL_OpenURL(url.c_str()) != 0) log().warning(std::string("OpenURL: could not open ") + url + ": " + SDL_GetError());
}

}  // namespace platform
