#include "game/service/LumoAppBaseNoSUIView.h"

namespace vg {

void LumoAppBaseNoSUIView::onEnter() {
    BaseView::onEnter();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

void LumoAppBaseNoSUIView::onExit() {
    BaseView::onExit();  // NOLINT(bugprone-parent-virtual-call): skipped on purpose
}

}  // namespace vg
