#include "enemies/enemy22_script.h"

#include "enemies/hazard_rules.h"

void enemy22_script::Awake() {
  set1 = gameObject()->child(0);
  set2 = gameObject()->child(1);
}

void enemy22_script::OnEnable() {
  pos1 = platform::freshRange(scene().tickCountMs(), 3, 6);
  transform().setPosition({0, static_cast<float>(pos1), 0});
  set1->transform.localPosition = {0, 1, 0};
  set2->transform.localPosition = {0, -1, 0};
  // Both pairs restart shut on the centre line, so each opens on its first frame.
  for (platform::GameObject* set : {set1, set2}) {
    set->child(0)->transform.localPosition = {0, 0, 0};
    set->child(1)->transform.localPosition = {0, 0, 0};
  }
}
