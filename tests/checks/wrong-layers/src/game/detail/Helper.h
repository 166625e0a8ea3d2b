// A made-up internal header of the game, for the layering check's own test.
#pragma once
