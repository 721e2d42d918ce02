#pragma once

#include "host/HostCommandLine.h"

/** Opens the plug-in's own editor in a window of the host's, as a DAW does, and runs the message
    loop until the window is closed or the process is asked to stop (SIGINT, SIGTERM). Prints the
    X window's ID once it is on screen, then every parameter event that reaches the host. */
void runEditorWindow (const HostCommand& command);
