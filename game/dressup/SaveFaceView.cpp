/*
 * Dresses the characters by turning item numbers from DataManager into sprite pictures, and
 * carries a made-up face to later screens as a render texture. The add methods name a slot and a
 * picture prefix; the helpers find the sprite under the layout root, set its picture and, on
 * request, add the sparkle. For the face, a save method draws the layout's face node into a new
 * target and stores it in DataManager, and its add counterpart moves that target into a later
 * layout. The layout must be loaded and the pick stored before an add method is called.
 */
#include "game/dressup/SaveFaceView.h"

#include <string>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "game/shell/EffectManager.h"
#include "game/shell/ScreenFit.h"
#include "game/state/DataManager.h"

namespace vg {

namespace {

// One item slot: its parent under the layout root ("" = the root itself), its node name
// and the picture prefix that the item number completes.
struct SLOT_PICTURE {
    const char* parent;
    const char* node;
    const char* prefix;
};

DataManager* data() {
    return DataManager::getInstance();
}

// numbered("ss_2/ss_zhuangban/ss_toufa", 3) gives "ss_2/ss_zhuangban/ss_toufa3.png". Zero gets no
// special treatment: it names a picture ending in "0.png".
std::string numbered(const std::string& prefix, int n) {
    return prefix + std::to_string(n) + ".png";
}

// Looks only at direct children, one level for the holder and one for the slot. A node that is not
// a sprite counts as missing, because the cast then gives null.
ge::Sprite* findSlot(ge::Node* root, const char* parent, const char* node) {
    if (!root) return nullptr;
    ge::Node* holder = *parent ? root->getChildByName(parent) : root;
    if (!holder) return nullptr;
    return dynamic_cast<ge::Sprite*>(holder->getChildByName(node));
}

// Sets the slot's picture; answers the slot's sprite (null when the layout lacks it).
ge::Sprite* showItem(ge::Node* root, const SLOT_PICTURE& slot, int n) {
    ge::Sprite* sprite = findSlot(root, slot.parent, slot.node);
    if (sprite) sprite->setTexture(numbered(slot.prefix, n));
    return sprite;
}

// A back part (back hair, dress back) exists only for some item numbers.
void showBackPart(ge::Node* root, const SLOT_PICTURE& slot, int n, bool exists) {
    ge::Sprite* sprite = findSlot(root, slot.parent, slot.node);
    if (!sprite) return;
    // Set on every pick, so a back part shown for the previous item disappears when the new one
    // has none. The texture is left alone in that case, as there is no picture for that number.
    sprite->setVisible(exists);
    if (exists) sprite->setTexture(numbered(slot.prefix, n));
}

// Shared by both girls on their makeup and dress-up screens, so their art must agree on which hair
// has a back: 5 has one, 0 and 6 do not.
bool hairHasBack(int n) {
    return n >= 1 && n <= 5;
}
// Shared by both girls. The second girl's two starting dresses, 16 and 15, are exactly the ones
// with a back.
bool dressHasBack(int n) {
    return n == 15 || n == 16;
}

void sparkle(ge::Node* node, bool effect) {
    if (effect && node) EffectManager::getInstance()->addDressUpPar(node);
}

void setItem(ge::Node* root, const SLOT_PICTURE& slot, int n, bool effect) {
    sparkle(showItem(root, slot, n), effect);
}

void setItemWithBack(ge::Node* root, const SLOT_PICTURE& front, const SLOT_PICTURE& back, int n,
                     bool hasBack, bool effect) {
    ge::Sprite* sprite = showItem(root, front, n);
    showBackPart(root, back, n, hasBack);
    // Only the front sprite sparkles, so an item made of two pictures still gives one effect.
    sparkle(sprite, effect);
}

// Draws `face` into a new window-sized target, placed so that the face's position point lies
// on the target node's origin and sized to the face's on-screen size.
ge::RenderTexture* captureFace(ge::Node* face) {
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    ge::RenderTexture* target =
        ge::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (!target) return nullptr;
    ge::Renderer* renderer = ge::Director::getInstance()->ensureRenderer();
    if (renderer) {
        // Drawn at its world place, so the picture holds the face where the child saw it.
        ge::DrawContext context;
        // The parent's transform, not the face's own: visiting the face applies its own position
        // and scale on top, and starting from the face's transform would apply them twice.
        context.transform = face->getParent()->getNodeToWorldTransform();
        target->begin();
        face->visit(*renderer, context);
        target->end();
    }
    // The picture covers the whole window, so the anchor is the face's place as a fraction of it:
    // a face at (300, 600) in a 600 by 1000 window gives (0.5, 0.6).
    ge::Vec2 world = face->getParent()->convertToWorldSpace(face->getPosition());
    if (target->getSprite())
        target->getSprite()->setAnchorPoint(ge::Vec2(world.x / win.width, world.y / win.height));
    // The target takes the face's size instead of the window's because putFace divides by it. A
    // face 200 wide shown at scale 1.5 gives 300, and a later face node 150 wide then scales the
    // picture by 0.5.
    const ge::Size& size = face->getContentSize();
    target->setContentSize(ge::Size(size.width * ScreenFit::getScreenNodeScaleX(face),
                                    size.height * ScreenFit::getScreenNodeScaleY(face)));
    // Keep the picture's face point on the node's position whatever its anchor, so scaling
    // the node later grows the face around that point.
    if (target->getSprite()) target->getSprite()->setPosition(target->getAnchorPointInPoints());
    return target;
}

// Moves the captured picture itself, not a copy, so the screen that held it before loses it.
// Without a capture or a face node the layout's own face stays as it is.
void putFace(ge::Node* root, const char* character, ge::RenderTexture* captured) {
    if (!captured || !root) return;
    ge::Node* holder = root->getChildByName(character);
    ge::Node* face = holder ? holder->getChildByName("face") : nullptr;
    if (!face) return;
    face->removeAllChildren();
    // The play state's reference keeps the picture alive while it has no parent.
    captured->removeFromParentAndCleanup(false);
    const ge::Size& size = face->getContentSize();
    face->addChild(captured);
    captured->setPosition(size.width * 0.5f, size.height * 0.5f);
    const ge::Size& own = captured->getContentSize();
    if (own.width > 0) captured->setScaleX(size.width / own.width);
    if (own.height > 0) captured->setScaleY(size.height / own.height);
}

// Replaces the play state's face `old` with a new capture of the layout root's "face".
// The play state keeps one reference on the current face: given up here, taken on the new.
ge::RenderTexture* recapture(ge::Node* root, ge::Node* view, ge::RenderTexture* old) {
    ge::Node* face = root ? root->getChildByName("face") : nullptr;
    // Returns the old face with its reference untouched, so the caller stores the same valid
    // pointer again.
    if (!face || !face->getParent()) return old;
    // From here the old pointer must not be handed back: if the capture fails, the null returned
    // below replaces it in the play state.
    if (old) old->release();
    ge::RenderTexture* target = captureFace(face);
    if (!target) return nullptr;
    // This is the play state's reference. The one addChild takes belongs to the view and ends with
    // it, while the picture has to outlive the makeup screen.
    target->retain();
    view->addChild(target);
    // Kept out of sight, a window away.
    target->setWindowFit([](ge::Node* self) {
        ge::Size win = ge::Director::getInstance()->getVisibleSize();
        self->setPosition(-win.width, -win.height);
    });
    return target;
}

}  // namespace

// Must run while the makeup layout still exists, since the face is drawn from its live nodes. The
// result is stored even when it is null, which clears the saved face.
void SaveFaceView::onSaveFace() {
    data()->setSaveFace(recapture(getUINode(), this, data()->getSaveFace()));
}

void SaveFaceView::onSaveNvFace() {
    data()->setSaveNvFace(recapture(getUINode(), this, data()->getSaveNvFace()));
}

void SaveFaceView::addSaveFace() {
    putFace(getUINode(), "girl", data()->getSaveFace());
}
void SaveFaceView::addSaveNvFace() {
    putFace(getUINode(), "nv", data()->getSaveNvFace());
}

// The girl on the dress-up and show screens.
void SaveFaceView::addTouFa(bool effect) {
    // Reads the same pick as addMakeUpTouFa, so hair chosen at makeup carries over with this
    // screen's own art. The back node is "toufa_hou" here but "toufahou" there.
    int n = data()->getDressTouFa();
    setItemWithBack(getUINode(), {"girl", "toufa", "ss_3/ss_zhuangban/ss_toufa"},
                    {"girl", "toufa_hou", "ss_3/ss_zhuangban/ss_toufahou"}, n, hairHasBack(n),
                    effect);
}
void SaveFaceView::addTouShi(bool effect) {
    setItem(getUINode(), {"girl", "toushi", "ss_3/ss_zhuangban/ss_toushi"},
            data()->getDressTouShi(), effect);
}
void SaveFaceView::addErHuan(bool effect) {
    setItem(getUINode(), {"girl", "erhuan", "ss_3/ss_zhuangban/ss_erhuan"},
            data()->getDressErHuan(), effect);
}
void SaveFaceView::addXiangLian(bool effect) {
    setItem(getUINode(), {"girl", "xianglian", "ss_3/ss_zhuangban/ss_xianglian"},
            data()->getDressXiangLian(), effect);
}
void SaveFaceView::addXieZi(bool effect) {
    setItem(getUINode(), {"girl", "xiezi", "ss_3/ss_zhuangban/ss_xiezi"}, data()->getDressXieZi(),
            effect);
}
void SaveFaceView::addLianYiQun(bool effect) {
    // Dress 15 shows ss_yifu15.png with ss_yifuhou15.png behind it; dress 14 sets only the front
    // and hides "yifuhou".
    int n = data()->getDressLianYiQun();
    setItemWithBack(getUINode(), {"girl", "yifu", "ss_3/ss_zhuangban/ss_yifu"},
                    {"girl", "yifuhou", "ss_3/ss_zhuangban/ss_yifuhou"}, n, dressHasBack(n),
                    effect);
}
void SaveFaceView::addShouChi(bool effect) {
    // The node is "shouchi" but its pictures start with "ss_shouna"; the boy and the second girl
    // have the same pairing, so neither string can be derived from the other.
    setItem(getUINode(), {"girl", "shouchi", "ss_3/ss_zhuangban/ss_shouna"},
            data()->getDressShouChi(), effect);
}
void SaveFaceView::addShouLian(bool effect) {
    setItem(getUINode(), {"girl", "shoulian", "ss_3/ss_zhuangban/ss_shoulian"},
            data()->getDressShouLian(), effect);
}

// The girl on the makeup screen: slots at the layout root.
void SaveFaceView::addMakeUpYanJing(bool effect) {
    // This slot lies inside "face", the node that recapture draws, so the chosen eyes become part
    // of the saved picture and the dress-up screens need no eye slot. Hair, headwear and earrings
    // are looked up beside it at the root and set again from their numbers.
    setItem(getUINode(), {"face", "yanjing", "ss_2/ss_zhuangban/ss_tongkong"},
            data()->getDressYanJing(), effect);
}
void SaveFaceView::addMakeUpTouFa(bool effect) {
    int n = data()->getDressTouFa();
    setItemWithBack(getUINode(), {"", "toufa", "ss_2/ss_zhuangban/ss_toufa"},
                    {"", "toufahou", "ss_2/ss_zhuangban/ss_toufahou"}, n, hairHasBack(n), effect);
}
void SaveFaceView::addMakeUpTouShi(bool effect) {
    setItem(getUINode(), {"", "toushi", "ss_2/ss_zhuangban/ss_toushi"}, data()->getDressTouShi(),
            effect);
}
void SaveFaceView::addMakeUpErHuan(bool effect) {
    setItem(getUINode(), {"", "erhuan", "ss_2/ss_zhuangban/ss_erhuan"}, data()->getDressErHuan(),
            effect);
}

// The boy.
void SaveFaceView::addNanTouFa(bool effect) {
    setItem(getUINode(), {"nan", "toufa", "ss_5nanzhuangban/ss_zuhangban/ss_toufa"},
            data()->getNanTouFa(), effect);
}
void SaveFaceView::addNanLingJie(bool effect) {
    setItem(getUINode(), {"nan", "lingjie", "ss_5nanzhuangban/ss_zuhangban/ss_lingjie"},
            data()->getNanLingJie(), effect);
}
void SaveFaceView::addNanShangYi(bool effect) {
    setItem(getUINode(), {"nan", "shangyi", "ss_5nanzhuangban/ss_zuhangban/ss_shangyi"},
            data()->getNanShangYi(), effect);
}
void SaveFaceView::addNanXiaYi(bool effect) {
    // The pick called XiaYi goes to the node "kuzi" and its "ss_kuzi" pictures.
    setItem(getUINode(), {"nan", "kuzi", "ss_5nanzhuangban/ss_zuhangban/ss_kuzi"},
            data()->getNanXiaYi(), effect);
}
void SaveFaceView::addNanXieZi(bool effect) {
    // One number dresses two sprites: 12 sets ss_xiezizuo12.png on "xiezi1" and ss_xieziyou12.png
    // on "xiezi2". The sparkle goes to the first alone, and is left out if that node is missing.
    int n = data()->getNanXieZi();
    ge::Sprite* left =
        showItem(getUINode(), {"nan", "xiezi1", "ss_5nanzhuangban/ss_zuhangban/ss_xiezizuo"}, n);
    showItem(getUINode(), {"nan", "xiezi2", "ss_5nanzhuangban/ss_zuhangban/ss_xieziyou"}, n);
    sparkle(left, effect);
}
void SaveFaceView::addNanShouChi(bool effect) {
    setItem(getUINode(), {"nan", "shouchi", "ss_5nanzhuangban/ss_zuhangban/ss_shouna"},
            data()->getNanShouChi(), effect);
}

// The second girl on her makeup screen: slots at the layout root.
void SaveFaceView::addNvMakeUpYanJing(bool effect) {
    // Only the eye art depends on the partner: 3 uses the nv1 folder and every other value nv2.
    // Her hair, headwear and earrings come from one folder for both partners. The partner must
    // therefore be stored before this runs.
    const char* pupils = data()->getSelectPartner() == 3
                             ? "ss_5nvhuazhuang/ss_zhuangban/nv1/ss_tongkong"
                             : "ss_5nvhuazhuang/ss_zhuangban/nv2/ss_tongkong";
    setItem(getUINode(), {"face", "yanjing", pupils}, data()->getNvYanJing(), effect);
}
void SaveFaceView::addNvMakeUpTouFa(bool effect) {
    int n = data()->getNvTouFa();
    setItemWithBack(getUINode(), {"", "toufa", "ss_5nvhuazhuang/ss_zhuangban/ss_toufa"},
                    {"", "toufahou", "ss_5nvhuazhuang/ss_zhuangban/ss_toufahou"}, n, hairHasBack(n),
                    effect);
}
void SaveFaceView::addNvMakeUpTouShi(bool effect) {
    setItem(getUINode(), {"", "toushi", "ss_5nvhuazhuang/ss_zhuangban/ss_toushi"},
            data()->getNvTouShi(), effect);
}
void SaveFaceView::addNvMakeUpErHuan(bool effect) {
    setItem(getUINode(), {"", "erhuan", "ss_5nvhuazhuang/ss_zhuangban/ss_erhuan"},
            data()->getNvErHuan(), effect);
}

// The second girl on the dress-up and show screens.
void SaveFaceView::addNvTouFa(bool effect) {
    // Shares its pick with addNvMakeUpTouFa. Hair 3, one of the starting picks, lies within 1 to
    // 5, so both ss_toufa3.png and ss_toufahou3.png are used.
    int n = data()->getNvTouFa();
    setItemWithBack(getUINode(), {"nv", "toufa", "ss_6/ss_zhuangban/ss_toufa"},
                    {"nv", "toufa_hou", "ss_6/ss_zhuangban/ss_toufahou"}, n, hairHasBack(n),
                    effect);
}
void SaveFaceView::addNvTouShi(bool effect) {
    setItem(getUINode(), {"nv", "toushi", "ss_6/ss_zhuangban/ss_toushi"}, data()->getNvTouShi(),
            effect);
}
void SaveFaceView::addNvErHuan(bool effect) {
    setItem(getUINode(), {"nv", "erhuan", "ss_6/ss_zhuangban/ss_erhuan"}, data()->getNvErHuan(),
            effect);
}
void SaveFaceView::addNvXiangLian(bool effect) {
    setItem(getUINode(), {"nv", "xianglian", "ss_6/ss_zhuangban/ss_xianglian"},
            data()->getNvXiangLian(), effect);
}
void SaveFaceView::addNvLianYiQun(bool effect) {
    // The second girl starts in dress 15 or 16, so "yifuhou" is shown until a pick without a back
    // hides it.
    int n = data()->getNvLianYiQun();
    setItemWithBack(getUINode(), {"nv", "yifu", "ss_6/ss_zhuangban/ss_yifu"},
                    {"nv", "yifuhou", "ss_6/ss_zhuangban/ss_yifuhou"}, n, dressHasBack(n), effect);
}
void SaveFaceView::addNvShouChi(bool effect) {
    setItem(getUINode(), {"nv", "shouchi", "ss_6/ss_zhuangban/ss_shouna"}, data()->getNvShouChi(),
            effect);
}
void SaveFaceView::addNvShouLian(bool effect) {
    setItem(getUINode(), {"nv", "shoulian", "ss_6/ss_zhuangban/ss_shoulian"},
            data()->getNvShouLian(), effect);
}
void SaveFaceView::addNvXieZi(bool effect) {
    // One sprite holds both shoes' pick, unlike the boy's two; the starting pick 1 gives
    // ss_xiezi1.png.
    setItem(getUINode(), {"nv", "xiezi", "ss_6/ss_zhuangban/ss_xiezi"}, data()->getNvXieZi(),
            effect);
}

}  // namespace vg
