#include "game/service/LumoAppBaseNoSUIView.h"

void LumoAppBaseNoSUIView::onEnter() {
    BaseView::onEnter();
}

void LumoAppBaseNoSUIView::onExit() {
    BaseView::onExit();
}
