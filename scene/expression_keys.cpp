/*
 * Describes x, y and t as CVarKey records and hands them to the expression through SetKey.
 * BindKeys sets all three; SetTimeKey renews t alone.
 */
#include "scene/expression_keys.h"

void BindKeys(CExpression& expression, int coordSegId, double time) {
  CVarKey x;
  x.kind = KEY_NODE_SEGMENT;
  x.name = "x";
  x.segID = static_cast<unsigned int>(coordSegId);
  x.component = 0;
  expression.SetKey(x);

  // The copy keeps x's kind and segment; only name and component differ.
  CVarKey y = x;
  y.name = "y";
  y.component = 1;
  expression.SetKey(y);

  SetTimeKey(expression, time);
}

void SetTimeKey(CExpression& expression, double time) {
  // Built once: the frame loop calls this at every step.
  static CVarKey t = [] {
    CVarKey k;
    k.kind = KEY_FIXED_VALUE;
    k.name = "t";
    return k;
  }();
  t.value = time;
  expression.SetKey(t);
}
