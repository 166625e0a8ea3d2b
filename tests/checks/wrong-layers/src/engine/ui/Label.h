// A made-up engine header that reaches up into the game, and into the game's internals: the layering
// check must refuse both.
#pragma once

#include "game/Manager.h"
#include "game/detail/Helper.h"
