// The panel along the bottom: the Expression field and the time group.
#pragma once

#include <string>

// The ids the controls hand to OnControl.
enum ControlId { kControlExpression = 1, kControlBack = 2, kControlPlay = 3, kControlTime = 4 };

void BuildPanel(const std::string& startText);
void OnControl(int id);
