// The main window's GLUT callbacks.
#pragma once

void OnDisplay();
void OnIdle();
void OnReshape(int width, int height);
void OnMouse(int button, int state, int x, int y);
void OnMotion(int x, int y);
void OnSpecial(int key, int x, int y);
void OnKeyboard(unsigned char key, int x, int y);

// While playing and while the expression uses t: steps the time through the
// Time field (StepTime), sets t and re-evaluates.
void PlayStep();
