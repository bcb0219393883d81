// Marks a static hazard pattern: its pieces stay where the scene puts them.
#pragma once
#include "platform/scene/behaviour.h"

class enemy33_script : public platform::Cloneable<enemy33_script, platform::Behaviour> {};
