/*
 * Hands out one shared set of hooks, built on first use.
 */
#include "game/shell/ShellHooks.h"

ShellHooks& ShellHooks::get() {
    static ShellHooks hooks;
    return hooks;
}
