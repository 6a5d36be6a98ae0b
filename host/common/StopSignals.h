#pragma once
// SIGTERM and SIGINT for a headless run. SDL would turn them into a quit event that only a
// window loop reads, so a script would run on; instead the run notices them between frames.

/// Keeps SDL's own handlers out (call before SDL_Init) and catches both signals. A second
/// signal ends the process at once, in case the run is stuck inside a frame.
void catchStopSignals();
/// The signal that asked the run to stop, or 0.
int stopSignal();
/// "SIGTERM", "SIGINT", or the number.
const char* stopSignalName(int signal);
