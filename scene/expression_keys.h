// The expression's variables as the program binds them to its model.
#pragma once

#include "expr/expression.h"

// x and y: components 0 and 1 of the node segment coordSegId; t: a fixed
// value, time. Each key new to the expression prints its line.
void BindKeys(CExpression& expression, int coordSegId, double time);

// Sets t to time; prints only when the key is new. Allocates nothing, so
// every frame may call it.
void SetTimeKey(CExpression& expression, double time);
