/*
 * Bounds a time by handing float_text::limit both kTimeMin and kTimeMax.
 */
#include "scene/time_field.h"

#include "text/float_text.h"

double TimeFieldValue(double time) { return float_text::limit(time, true, kTimeMin, kTimeMax); }
