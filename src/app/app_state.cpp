/*
 * Defines the shared AppState: blank paths, zero numbers, the default file spec.
 */
#include "app/app_state.h"

AppState appState = {{}, 0, {}, 0, kDefaultFileSpec};
