// The panel along the bottom: the Expression field and the time group.
#pragma once

#include <string>

void BuildPanel(const std::string& startText);
void OnControl(int id);
