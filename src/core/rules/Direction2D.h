#pragma once

// Four-way facing and throw directions. The numbers are stored in design data.
enum class Direction2D { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
