#include "engine/Scene.h"

#include "engine/Director.h"

namespace ge {

bool Scene::init() {
    setWindowFit(
        [](Node* self) { self->setContentSize(Director::getInstance()->getVisibleSize()); });
    return true;
}

}  // namespace ge
