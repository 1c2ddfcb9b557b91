/*
 * Starts the viewer in an order its steps depend on: the panel is a sub-window of the main window,
 * and the evaluation needs the model, the bound keys and a compiled expression.
 */
#include "app/start_viewer.h"

#include <iostream>

#include "app/control_panel.h"
#include "app/expression_keys.h"
#include "app/globals.h"
#include "app/model_setup.h"
#include "app/window_setup.h"
#include "text/messages.h"

void StartViewer(int* argc, char** argv, const std::string& startText) {
  PrintBanner();
  BuildModel();
  OpenWindow(argc, argv);
  OpenPanel(startText);
  // Keys before the compile: SetExp finds variables only among existing keys.
  BindKeys(expression, surfIds.coordSegId, curTime);
  std::cout << msg::kSetExpLine << std::endl;
  CompileExpression(startText);
  std::cout << startText << std::endl;
  EvalSurface();
}
