#pragma once

// Installs what the lower layers ask of the higher ones, for the run that is starting.
void installHooks();
