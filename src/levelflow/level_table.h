// The level design: one row per level, the last row serving level 40 and every later level.
#pragma once
#include <string>

// Fills the controller's level_matrix, 40 rows by 10 columns of the table's own strings.
void fillLevelMatrix(std::string (&m)[40][10]);
