// Connects the Device's vibration and URL requests to the desktop: SDL haptics when a rumble
// device is present (else vibration is only counted), and SDL_OpenURL for web addresses.
#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace platform {

class Device;

class SdlDeviceBridge {
 public:
  // Installs the device's vibrate and open-URL hooks. With `openUrls` false (offscreen runs) a
  // URL is only logged, never handed to a browser.
  SdlDeviceBridge(Device& device, bool openUrls);
  ~SdlDeviceBridge();  // removes the hooks
  SdlDeviceBridge(const SdlDeviceBridge&) = delete;
  SdlDeviceBridge& operator=(const SdlDeviceBridge&) = delete;

  // Only http and https addresses leave the game.
  static bool isWebUrl(const std::string& url);
  bool hasRumble() const { return rumble_; }

 private:
  void vibrate();
  void openUrl(const std::string& url);

  Device& device_;
  bool openUrls_;
  SDL_Haptic* haptic_ = nullptr;
  bool rumble_ = false;
  bool hapticInit_ = false;
};

}  // namespace platform
