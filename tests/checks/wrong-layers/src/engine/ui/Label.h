// A made-up engine header that reaches up into the game: the layering check must refuse it.
#pragma once

#include "game/Manager.h"
