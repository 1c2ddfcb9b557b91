/*
 * Applies the field's own bounds through float_text::limit: a time of 2000 becomes 1000.
 */
#include "scene/time_field.h"

#include "ui/float_text.h"

double TimeFieldValue(double time) { return float_text::limit(time, true, kTimeMin, kTimeMax); }
