#include "app/display_errors.h"

// A page has no display connection to lose.
void EndOnDisplayErrors() {}
