#include "enemies/enemy25_script.h"
