// A headless scene holding the game's UI alone (no controller, no ball unless a test adds one),
// with the progress file in a scratch folder and the log captured.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/scratch_dir.h"

#include "content/ui/ui_content.h"
#include "levelflow/GlobalVariables.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/testing/headless_rig.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace screens_test {

// Folders named after this program's tests.
class ScratchDir : public ::ScratchDir {
 public:
  ScratchDir() : ::ScratchDir("screens") {}
};

class UiSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalVariables::ResetToDefaults();
    rig.device.dataDir = dir.str();
    platform::log().clearCaptured();
    platform::log().capture(true);
  }
  void TearDown() override {
    platform::log().capture(false);
    platform::log().clearCaptured();
    GlobalVariables::ResetToDefaults();
  }

  // Puts `level` on file, as the game controller would have saved it.
  void saveLevel(int level) const {
    GlobalVariables::level = level;
    GlobalVariables::Save(dir.str());
  }

  // Loads a scene with the UI (and whatever `extra` adds), then runs one frame.
  void load(std::function<void(platform::Scene&)> extra = nullptr) {
    rig.scene.Load([this, extra](platform::Scene& s) {
      if (extra) extra(s);
      ui = buildUi(s, nullptr, nullptr);
    });
    rig.frames(1);
  }

  static bool active(platform::GameObject* g) { return g && g->activeSelf(); }
  static bool interactable(platform::GameObject* g) { return g->GetComponent<platform::Button>()->interactable; }
  static platform::SpritePtr sprite(platform::GameObject* g) { return g->GetComponent<platform::Image>()->sprite; }
  static void click(platform::GameObject* g) { g->GetComponent<platform::Button>()->Click(); }
  static bool logged(const std::string& line) { return platform::log().contains(line); }

  ScratchDir dir;
  platform::HeadlessRig rig;
  UiObjects ui;
};

}  // namespace screens_test
