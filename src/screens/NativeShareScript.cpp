#include "screens/NativeShareScript.h"

#include "platform/device/device.h"
#include "platform/scene/scene.h"
#include "platform/services/replace_file.h"
#include "platform/services/services.h"

void NativeShareScript::ScreenshotNShare() { StartRoutine(TakeScreenshotAndShare()); }

platform::Routine NativeShareScript::TakeScreenshotAndShare() {
  // The splash needs a moment to spread before it makes a picture worth sharing.
  co_await platform::seconds(0.3);
  std::string path = platform::joinPath(scene().device().dataDir, "screenshot.png");
  scene().device().CaptureScreenshot(path);
  filePath = path;
}

void NativeShareScript::ShareNow() {
  platform::Services* services = scene().services();
  if (!services || !services->share) return;
  platform::ShareRequest request;
  // The file is written after the frame is drawn; a share pressed in between still names it.
  if (!filePath.empty()) request.file = filePath;
  request.subject = kSubject;
  request.text = std::string(kChallenge) + services->ids.storeUrl;
  services->share->share(request);
}
