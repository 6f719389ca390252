#include "stage/PauseButton.h"

void PauseButton::Pause() {}
void PauseButton::Resume() {}
void PauseButton::ResetStatics() { isPaused = false; }
