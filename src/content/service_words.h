// What the house ads and the rate prompt say in this game.
#pragma once
#include "platform/services/service_words.h"

platform::ServiceWords gameServiceWords();
