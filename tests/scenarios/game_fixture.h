// The scenarios' whole-game fixture is the one every test program shares.
#pragma once
#include "../support/game_fixture.h"
