#include "enemies/enemy33_script.h"
