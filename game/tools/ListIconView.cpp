/*
 * Builds a cell from named child pictures and later finds them by those names to tint them. The
 * first picture or the background decides the cell's content size, which the strip reads to lay
 * out its table, so a background has to be added before the item picture that goes on it. The
 * remaining values are plain storage that the strip and the lock code read.
 */
#include "game/tools/ListIconView.h"

#include <utility>

#include "engine/Sprite.h"
#include "game/ads/LockManager.h"

namespace vg {

// Both forms do nothing here and are meant for overriding; the strip calls them one after the
// other when a cell is chosen.
void ListIconView::onClick(ge::Vec2 location) {}
void ListIconView::onClick() {}
int ListIconView::getIconNum() {
    return iconNum_;
}
// The strip lets a cell be dragged out only if its number is 0 or more.
void ListIconView::setIconNum(int num) {
    iconNum_ = num;
}
int ListIconView::getIconStyle() {
    return iconStyle_;
}
void ListIconView::setIconStyle(int style) {
    iconStyle_ = style;
}
ge::Node* ListIconView::getListView() {
    return listView_;
}
// Stored without retaining the node.
void ListIconView::setListView(ge::Node* list) {
    listView_ = list;
}
bool ListIconView::getIsClickEffect() {
    return isClickEffect_;
}
void ListIconView::setIsClickEffect(bool on) {
    isClickEffect_ = on;
}
std::string ListIconView::getFileName() {
    return fileName_;
}
void ListIconView::setFileName(std::string file) {
    fileName_ = std::move(file);
}
std::string ListIconView::getIconName() {
    return iconName_;
}
void ListIconView::setIconName(std::string name) {
    iconName_ = std::move(name);
}

void ListIconView::addFile(const std::string& file, float scale) {
    setFileName(file);
    if (ge::Sprite* sprite = ge::Sprite::create(file)) {
        // Only the first picture sizes the cell, with a 28% margin: 100 x 50 at scale 0.5 gives a
        // cell of 64 x 32. Over a background the cell keeps its size and the picture stays
        // unnamed, so onClickEffect does not look it up.
        if (!getChildByName("icon") && !getChildByName("icon_bg")) {
            setAnchorPoint(ge::Vec2(0.5f, 0.5f));
            sprite->setName("icon");
            const ge::Size size = sprite->getContentSize();
            setContentSize(ge::Size(size.width * 1.28f * scale, size.height * 1.28f * scale));
        }
        sprite->setScale(scale);
        sprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
        addChild(sprite);
    }
    LockManager::getInstance()->addIconLock(this);
}

void ListIconView::addBgFile(const std::string& file) {
    setAnchorPoint(ge::Vec2(0.5f, 0.5f));
    ge::Sprite* sprite = ge::Sprite::create(file);
    if (!sprite) return;
    sprite->setName("icon_bg");
    setContentSize(sprite->getContentSize());
    sprite->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(sprite);
}

void ListIconView::addMoreNode(ge::Node* first, ge::Node* second, float w, float h) {
    setAnchorPoint(ge::Vec2(0.5f, 0.5f));
    setContentSize(ge::Size(w, h));
    if (first) {
        first->setName("icon1");
        // The centres sit at a quarter and three quarters of the width: 50 and 150 in a cell 200
        // wide.
        first->setPosition(w / 4.f, h / 2.f);
        addChild(first);
    }
    if (second) {
        second->setName("icon2");
        second->setPosition(3.f * w / 4.f, h / 2.f);
        addChild(second);
    }
}

void ListIconView::onClickEffect(bool selected) {
    if (!isClickEffect_) return;
    const ge::Color3B color = selected ? ge::Color3B::GRAY : ge::Color3B::WHITE;
    // A cell has only some of these children, depending on how it was filled; absent ones are
    // skipped.
    for (const char* name : {"icon_bg", "icon", "icon1", "icon2"}) {
        if (ge::Node* child = getChildByName(name)) child->setColor(color);
    }
}

}  // namespace vg
