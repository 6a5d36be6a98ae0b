/*
 * Shows the level map, keeps a jumping flag on the current level and opens the screen of a tapped
 * one. Node tags are the map numbers that MapManager uses for the open state, the current map and
 * the scene. A touch picks an open node, its release closes the screen to more touches, and
 * onSeleteScene stores the choice, moves the flag and changes the screen after a short delay.
 */
#include "game/app/MapView.h"

#include "engine/Actions.h"
#include "engine/Ease.h"
#include "game/service/LumoAppDiTuView.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenManager.h"
#include "game/state/MapManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

bool isLevelOrStep(ge::Node* node) {
    return node->getName() == "level" || node->getName() == "step";
}

}  // namespace

void MapView::onRun() {
    addBgLayout("ditu_bj.csb");
    ge::Node* ui = ReaderManager::getActionNodeFromStudio("ditu.csb", ALIGN_CENTER, SCALE_SMALL,
                                                          true, 768, 1024);
    setUINode(ui);
    addChild(ui);
    addCurrentMap();
    LumoAppDiTuView* panel = LumoAppDiTuView::create();
    if (panel && ui) {
        // The panel is a child of the layout, so these are layout coordinates and it moves and
        // scales with the map.
        panel->setPosition(140.f, 126.f);
        panel->setScale(0.9f);
        ui->addChild(panel);
    }
}

// The tag is needed as well as the name, because the level nodes share the name "level" and the
// step nodes the name "step".
ge::Node* MapView::findLevelNode(const char* name, int tag) {
    if (!getUINode()) return nullptr;
    for (ge::Node* child : getUINode()->getChildren()) {
        if (child->getName() == name && child->getTag() == tag) return child;
    }
    return nullptr;
}

void MapView::addCurrentMap() {
    ge::Node* flag = getUINode() ? getUINode()->getChildByName("flag") : nullptr;
    if (!flag) return;
    // The running loop jumps to the old position; left alive, it would pull the flag back there
    // after a move.
    flag->stopAllActions();
    if (ge::Node* level = findLevelNode("level", MapManager::getInstance()->getCurrentMap())) {
        flag->setPosition(level->getPosition());
        EffectManager::playToFlatToInit(flag, 1, 1);
    }
    // Read after the move, so the jumps land on the new level. If no level node matches, the flag
    // jumps where it already stands.
    ge::Vec2 here = flag->getPosition();
    // One round takes 4.6 seconds: a 4 second rest, a jump 50 high in 0.4 s and one 30 high in 0.2
    // s. Both land on the spot they left.
    flag->runAction(ge::RepeatForever::create(
        ge::Sequence::create({ge::DelayTime::create(4.f),
                              ge::EaseBackOut::create(ge::JumpTo::create(0.4f, here, 50.f, 1)),
                              ge::EaseBackOut::create(ge::JumpTo::create(0.2f, here, 30.f, 1))})));
}

bool MapView::onTouchBegan(ge::Touch* touch, ge::Event* event) {
    setClickNode(nullptr);
    if (getIsClose() || !getUINode()) return false;
    const auto& children = getUINode()->getChildren();
    // Walks from the last child to the first, since later children lie on top and should win where
    // nodes overlap.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        ge::Node* child = *it;
        if (!isLevelOrStep(child) || !getIsClickNode(child, touch->getLocation())) continue;
        // A closed map is skipped rather than ending the search, so an open node beneath it can
        // still take the touch.
        if (!MapManager::getInstance()->getMap(child->getTag()).open) continue;
        setClickNode(child);
        return true;
    }
    return false;
}

void MapView::onTouchEnded(ge::Touch* touch, ge::Event* event) {
    ge::Node* node = getClickNode();
    if (!node || !getIsClickNode(node, touch->getLocation())) return;
    // Set before the delayed change starts, so no other level can be picked while it is pending.
    setIsClose(true);
    onSeleteScene(node);
}

void MapView::onSeleteScene(ge::Node* node) {
    // Has to come before addCurrentMap, which reads the current map to place the flag.
    MapManager::getInstance()->setCurrentMap(node->getTag());
    addCurrentMap();
    SoundManager::getInstance()->onPlayEffect("click_btn.mp3");
    EffectManager::playToFlatToInit(node, 1, 1);
    // Tapping a level bounces its step too, while tapping a step bounces only the step.
    if (node->getName() == "level") {
        if (ge::Node* step = findLevelNode("step", node->getTag())) {
            EffectManager::playToFlatToInit(step, 1, 1);
        }
    }
    node->runAction(
        ge::Sequence::create({ge::DelayTime::create(0.3f), ge::CallFunc::create([node] {
                                  if (!isLevelOrStep(node)) return;
                                  CURRENTSCENE scene = MapManager::getSceneForLevel(node->getTag());
                                  if (scene != 0)
                                      ScreenManager::getInstance()->changeScene(scene, true);
                              })}));
}

}  // namespace vg
