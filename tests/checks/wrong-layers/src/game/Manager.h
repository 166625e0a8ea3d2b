// A made-up game header, for the layering check's own test.
#pragma once
