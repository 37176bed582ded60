#include "universe/board_link.h"

BoardLink boardLink{};
