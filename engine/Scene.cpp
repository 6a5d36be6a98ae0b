/*
 * Gives a scene a window fit that sizes it to the visible area.
 */
#include "engine/Scene.h"

#include "engine/RunServices.h"

namespace ge {

bool Scene::init() {
    setWindowFit([](Node* self) { self->setContentSize(RunServices::current().getVisibleSize()); });
    return true;
}

}  // namespace ge
