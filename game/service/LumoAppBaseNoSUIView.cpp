#include "game/service/LumoAppBaseNoSUIView.h"

void LumoAppBaseNoSUIView::onEnter() {
    BaseView::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

void LumoAppBaseNoSUIView::onExit() {
    BaseView::onExit();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}
