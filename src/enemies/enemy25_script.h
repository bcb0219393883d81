// Marks the swinging-arm pattern whose arm (enemy25_script2) does the moving; does nothing itself.
#pragma once
#include "platform/scene/behaviour.h"

class enemy25_script : public platform::Cloneable<enemy25_script, platform::Behaviour> {};
