#pragma once
// The one application object of the window tests, made on first need and kept to the end: with
// the module's substitute fonts, the help file of the build's DataDir, and modal dialogs run
// only by a test's drivers (ModalDrivers.h), so that no test ever waits on one.

void EnsureApplication();
