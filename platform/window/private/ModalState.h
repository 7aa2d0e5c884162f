#pragma once
// How many modal loops (dialogs, message boxes) run now; the application's idle work waits
// while one does, as the platform's modal loops do not run it.
int AfxGetModalDepth();
