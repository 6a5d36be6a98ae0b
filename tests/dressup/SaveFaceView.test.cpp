// Character composition and face capture: the slot builders, the capture into a render
// texture (anchor, size, pixels), its re-use in another screen's face, and the reference the
// play state keeps on the current face.
#include "game/dressup/SaveFaceView.h"
#include "engine/RenderTexture.h"
#include "game/state/DataManager.h"
#include "tests/beauty/BeautyStage.h"

using namespace vg;

namespace beauty_test {
namespace {

// Stands in for a real screen by giving SaveFaceView an empty UI node. Each test then adds just
// the named nodes that a builder or a capture is meant to find.
class FaceView : public SaveFaceView {
  public:
    GE_CREATE(FaceView)
    void onRun() override {
        ge::Node* root = ge::Node::create();
        addChild(root);
        setUINode(root);
    }
};

DataManager* data() {
    return DataManager::getInstance();
}

class SaveFaceTest : public BeautyStage {
  protected:
    void SetUp() override {
        // The base set-up comes first because the scene used below belongs to the base class.
        BeautyStage::SetUp();
        view = FaceView::create();
        scene->addChild(view);
        // onRun() is what sets this node, so it is read only after the view has been created and
        // added.
        root = view->getUINode();
    }
    // An empty name stands for the root itself. Otherwise the holder is looked up first and
    // created only if missing, so two slots with the same parent share one holder.
    ge::Node* group(const char* name) {
        if (!*name) return root;
        if (ge::Node* found = root->getChildByName(name)) return found;
        ge::Node* node = ge::Node::create();
        node->setName(name);
        root->addChild(node);
        return node;
    }
    // Finds or creates, like group(), so asking twice for the same slot gives the same node and
    // never a second one with an equal name.
    ge::Node* slot(const char* parent, const char* name) {
        ge::Node* holder = group(parent);
        if (ge::Node* found = holder->getChildByName(name)) return found;
        return box(holder, name, 100, 100, 50);
    }

    FaceView* view = nullptr;
    ge::Node* root = nullptr;
};

// One row of the builder table: the setter stores choice n in the play state, the builder reads it
// back from there, and the remaining fields say which nodes and picture files must result. Member
// pointers let one test body serve all rows.
struct BUILDER_CASE {
    void (SaveFaceView::*builder)(bool);
    void (DataManager::*setter)(int);
    int n;
    // An empty string places the slot directly under the UI node, as the rows for the makeup hair
    // do.
    const char* parent;
    const char* node;
    const char* picture;
    const char* backNode;  // null: no back part
    bool backShown;
    // May be null when backShown is false, since the picture is compared only for a back part that
    // is shown.
    const char* backPicture;
};

class BuilderTest : public SaveFaceTest, public ::testing::WithParamInterface<BUILDER_CASE> {};

// The pictures and the nodes are prepared first, then the choice is stored, and the builder runs
// last because it works from all of these.
TEST_P(BuilderTest, ShowsTheChosenItemAndItsBackPart) {
    const BUILDER_CASE& c = GetParam();
    picture(c.picture);
    if (c.backPicture) picture(c.backPicture);
    ge::Node* item = slot(c.parent, c.node);
    // Without a back part in the row no such node is created, so the builder also has to cope with
    // finding only the front one.
    ge::Node* back = c.backNode ? slot(c.parent, c.backNode) : nullptr;
    (data()->*c.setter)(c.n);
    (view->*c.builder)(false);
    EXPECT_EQ(item->getPictureFile(), c.picture);
    if (!back) return;
    EXPECT_EQ(back->isVisible(), c.backShown);
    // A hidden back part may carry whatever picture it had before, so only its visibility matters.
    if (c.backShown) {
        EXPECT_EQ(back->getPictureFile(), c.backPicture);
    }
}

// Hair and dress each come in two rows, because the back part depends on the item: hair 5 shows
// one and hair 6 hides it, dress 15 shows one and dress 14 hides it. Item 0 is a real choice with
// its own picture, as the shouchi row shows. The nan rows use the folder spelling ss_zuhangban,
// and the path must match letter for letter.
INSTANTIATE_TEST_SUITE_P(
    Slots, BuilderTest,
    ::testing::Values(
        BUILDER_CASE{&SaveFaceView::addTouFa, &DataManager::setDressTouFa, 5, "girl", "toufa",
                     "ss_3/ss_zhuangban/ss_toufa5.png", "toufa_hou", true,
                     "ss_3/ss_zhuangban/ss_toufahou5.png"},
        BUILDER_CASE{&SaveFaceView::addTouFa, &DataManager::setDressTouFa, 6, "girl", "toufa",
                     "ss_3/ss_zhuangban/ss_toufa6.png", "toufa_hou", false, nullptr},
        BUILDER_CASE{&SaveFaceView::addLianYiQun, &DataManager::setDressLianYiQun, 15, "girl",
                     "yifu", "ss_3/ss_zhuangban/ss_yifu15.png", "yifuhou", true,
                     "ss_3/ss_zhuangban/ss_yifuhou15.png"},
        BUILDER_CASE{&SaveFaceView::addLianYiQun, &DataManager::setDressLianYiQun, 14, "girl",
                     "yifu", "ss_3/ss_zhuangban/ss_yifu14.png", "yifuhou", false, nullptr},
        BUILDER_CASE{&SaveFaceView::addShouChi, &DataManager::setDressShouChi, 0, "girl", "shouchi",
                     "ss_3/ss_zhuangban/ss_shouna0.png", nullptr, false, nullptr},
        BUILDER_CASE{&SaveFaceView::addMakeUpTouFa, &DataManager::setDressTouFa, 1, "", "toufa",
                     "ss_2/ss_zhuangban/ss_toufa1.png", "toufahou", true,
                     "ss_2/ss_zhuangban/ss_toufahou1.png"},
        BUILDER_CASE{&SaveFaceView::addMakeUpYanJing, &DataManager::setDressYanJing, 7, "face",
                     "yanjing", "ss_2/ss_zhuangban/ss_tongkong7.png", nullptr, false, nullptr},
        BUILDER_CASE{&SaveFaceView::addNanXiaYi, &DataManager::setNanXiaYi, 3, "nan", "kuzi",
                     "ss_5nanzhuangban/ss_zuhangban/ss_kuzi3.png", nullptr, false, nullptr},
        BUILDER_CASE{&SaveFaceView::addNanXieZi, &DataManager::setNanXieZi, 2, "nan", "xiezi1",
                     "ss_5nanzhuangban/ss_zuhangban/ss_xiezizuo2.png", "xiezi2", true,
                     "ss_5nanzhuangban/ss_zuhangban/ss_xieziyou2.png"},
        BUILDER_CASE{&SaveFaceView::addNvMakeUpTouFa, &DataManager::setNvTouFa, 8, "", "toufa",
                     "ss_5nvhuazhuang/ss_zhuangban/ss_toufa8.png", "toufahou", false, nullptr},
        BUILDER_CASE{&SaveFaceView::addNvLianYiQun, &DataManager::setNvLianYiQun, 16, "nv", "yifu",
                     "ss_6/ss_zhuangban/ss_yifu16.png", "yifuhou", true,
                     "ss_6/ss_zhuangban/ss_yifuhou16.png"},
        BUILDER_CASE{&SaveFaceView::addNvXieZi, &DataManager::setNvXieZi, 4, "nv", "xiezi",
                     "ss_6/ss_zhuangban/ss_xiezi4.png", nullptr, false, nullptr}));

// Partner 3 takes the pictures from nv1, while 4 and even 1 take them from nv2, so nv2 serves as
// the fallback here. The chosen number stays 2 throughout and only the folder changes.
TEST_F(SaveFaceTest, TheSecondGirlsPupilsFollowThePartner) {
    picture("ss_5nvhuazhuang/ss_zhuangban/nv1/ss_tongkong2.png");
    picture("ss_5nvhuazhuang/ss_zhuangban/nv2/ss_tongkong2.png");
    ge::Node* pupils = slot("face", "yanjing");
    data()->setNvYanJing(2);
    // Ending on 3 again shows that the folder is worked out anew on each call and not kept from
    // the first.
    for (int partner : {3, 4, 1, 3}) {
        data()->setSelectPartner(partner);
        view->addNvMakeUpYanJing(false);
        EXPECT_EQ(pupils->getPictureFile(), std::string("ss_5nvhuazhuang/ss_zhuangban/") +
                                                (partner == 3 ? "nv1" : "nv2") +
                                                "/ss_tongkong2.png");
    }
}

// Screens share these builders but not their nodes, so a missing node has to be skipped quietly:
// no crash and no node created in its place.
TEST_F(SaveFaceTest, ALayoutWithoutTheNamedNodesSkipsEverySlot) {
    // The builders share the signature void(bool), which is what lets them stand in one list and
    // be called through one pointer.
    for (auto builder : {&SaveFaceView::addTouFa,           &SaveFaceView::addTouShi,
                         &SaveFaceView::addErHuan,          &SaveFaceView::addXiangLian,
                         &SaveFaceView::addXieZi,           &SaveFaceView::addLianYiQun,
                         &SaveFaceView::addShouChi,         &SaveFaceView::addShouLian,
                         &SaveFaceView::addMakeUpYanJing,   &SaveFaceView::addMakeUpTouFa,
                         &SaveFaceView::addMakeUpTouShi,    &SaveFaceView::addMakeUpErHuan,
                         &SaveFaceView::addNanTouFa,        &SaveFaceView::addNanLingJie,
                         &SaveFaceView::addNanShangYi,      &SaveFaceView::addNanXiaYi,
                         &SaveFaceView::addNanXieZi,        &SaveFaceView::addNanShouChi,
                         &SaveFaceView::addNvMakeUpYanJing, &SaveFaceView::addNvMakeUpTouFa,
                         &SaveFaceView::addNvMakeUpTouShi,  &SaveFaceView::addNvMakeUpErHuan,
                         &SaveFaceView::addNvTouFa,         &SaveFaceView::addNvTouShi,
                         &SaveFaceView::addNvErHuan,        &SaveFaceView::addNvXiangLian,
                         &SaveFaceView::addNvLianYiQun,     &SaveFaceView::addNvShouChi,
                         &SaveFaceView::addNvShouLian,      &SaveFaceView::addNvXieZi})
        (view->*builder)(true);
    // Nothing is captured without a face node, so the two calls after the check run with neither a
    // stored face nor a target to put it in.
    view->onSaveFace();
    EXPECT_EQ(data()->getSaveFace(), nullptr) << "no face node, nothing captured";
    view->addSaveFace();
    view->addSaveNvFace();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(SaveFaceTest, WithoutEffectNoSparkleIsAdded) {
    // Three particle files are on hand, yet a call with the effect on must add one node, not
    // three.
    for (int i = 1; i <= 3; ++i) writeParticle("sanhua" + std::to_string(i) + ".plist");
    slot("girl", "xianglian");
    // The effect layer is shared, so the test compares with the count found here instead of
    // assuming that the layer is empty.
    size_t before = EffectLayer::getInstance()->getChildrenCount();
    view->addXiangLian(false);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), before);
    view->addXiangLian(true);
    EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), before + 1);
}

TEST_F(SaveFaceTest, TheCaptureHoldsTheFaceWhereItWasSeen) {
    picture("red_face.png", 40, 40, ge::Color4B(255, 0, 0, 255));
    ge::Sprite* face = ge::Sprite::create("red_face.png");
    face->setName("face");
    face->setPosition(300, 400);
    // Scale and offset make local and world coordinates differ: 150 + 300 * 0.5 = 300 and 200 +
    // 400 * 0.5 = 400. The 40-pixel face is 20 points wide on screen.
    root->setScale(0.5f);
    root->setPosition(150, 200);  // the face's world point: (300, 400)
    root->addChild(face);

    view->onSaveFace();
    ge::RenderTexture* captured = data()->getSaveFace();
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->getParent(), view);
    // The capture hangs in the view but is moved by a full 768 x 1024 window to the left and down,
    // out of sight.
    EXPECT_FLOAT_EQ(captured->getPositionX(), -768);
    EXPECT_FLOAT_EQ(captured->getPositionY(), -1024);
    // The content size is that of the face on screen, 40 * 0.5 = 20, not that of the window-sized
    // texture. Later scaling to another face divides by it.
    EXPECT_FLOAT_EQ(captured->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(captured->getContentSize().height, 20);
    // The anchor is the face's world point as a fraction of the texture, 300 / 768 and 400 / 1024.
    // Placing or scaling the capture therefore works around the face and not around the middle of
    // the texture.
    EXPECT_FLOAT_EQ(captured->getSprite()->getAnchorPoint().x, 300.f / 768);
    EXPECT_FLOAT_EQ(captured->getSprite()->getAnchorPoint().y, 400.f / 1024);

    // The properties above are checked at once, but the pixels are read back only after a frame
    // has run.
    run(kFrame);
    ge::Image* image = captured->newImage();
    ASSERT_EQ(image->getWidth(), 768);
    // For a texture 1024 high, the world point (300, 400) is found in row 1024 - 1 - 400 = 623.
    auto alphaAt = [image](int x, int y) {  // world point -> top-row-first pixel
        return image->getData()[(x + image->getWidth() * (image->getHeight() - 1 - y)) * 4 + 3];
    };
    auto redAt = [image](int x, int y) {
        return image->getData()[(x + image->getWidth() * (image->getHeight() - 1 - y)) * 4];
    };
    EXPECT_EQ(alphaAt(300, 400), 255);
    EXPECT_EQ(redAt(300, 400), 255);
    // Half the on-screen face is 10 points, so a point 8 right and 8 down is still inside it.
    EXPECT_EQ(alphaAt(308, 392), 255);
    // 15 points from the centre is outside the face at half scale but would be inside at full
    // size, where half the face is 20. The check fails if the root's scale is lost.
    EXPECT_EQ(alphaAt(315, 400), 0) << "the face is drawn at its on-screen size";
    EXPECT_EQ(alphaAt(100, 100), 0) << "nothing but the face is drawn";
    image->release();
}

TEST_F(SaveFaceTest, ASecondCaptureReleasesTheFirst) {
    picture("red_face.png", 40, 40, ge::Color4B(255, 0, 0, 255));
    box(root, "face", 300, 400, 40);
    view->onSaveFace();
    run(kFrame);
    ge::RenderTexture* first = data()->getSaveFace();
    ASSERT_NE(first, nullptr);
    // The extra reference also keeps the first capture alive, so its address and count can still
    // be read after the play state has let go of it.
    first->retain();  // a screen that still shows it
    unsigned held = first->getReferenceCount();

    view->onSaveFace();
    run(kFrame);
    ge::RenderTexture* second = data()->getSaveFace();
    EXPECT_NE(second, first);
    // The second capture takes away exactly one reference, the play state's. The one held by the
    // view, its parent, remains until removeFromParent() below.
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    first->removeFromParent();
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only the screen that shows it is left";
    // This gives up the last reference, so first must not be used after this line.
    first->release();
    // Capturing the second girl's face goes to its own slot and must leave the face captured just
    // before in place.
    view->onSaveNvFace();
    EXPECT_EQ(data()->getSaveFace(), second) << "the kinds are kept apart";
    EXPECT_NE(data()->getSaveNvFace(), nullptr);
}

TEST_F(SaveFaceTest, TheFaceIsReusedScaledToTheTargetFace) {
    picture("red_face.png", 40, 40, ge::Color4B(255, 0, 0, 255));
    ge::Sprite* face = ge::Sprite::create("red_face.png");
    face->setName("face");
    face->setPosition(300, 400);
    root->addChild(face);
    view->onSaveFace();
    run(kFrame);
    ge::RenderTexture* captured = data()->getSaveFace();
    // The capture was a child of this view, so from here on it lives by the play state's reference
    // alone.
    view->removeFromParent();  // the screen switcher takes the old screen down

    FaceView* dress = FaceView::create();
    scene->addChild(dress);
    ge::Node* girl = ge::Node::create();
    girl->setName("girl");
    dress->getUINode()->addChild(girl);
    ge::Sprite* target = box(girl, "face", 500, 300, 80);
    // Width and height differ on purpose, so that the two scales must be worked out separately: 80
    // / 40 = 2 and 120 / 40 = 3.
    target->setContentSize(ge::Size(80, 120));
    // This child is here to be removed: the count of 1 below holds only if addSaveFace() clears
    // the target before adding the capture.
    box(target, "plain", 10, 10, 5);

    dress->addSaveFace();
    ASSERT_EQ(target->getChildrenCount(), 1u);
    EXPECT_EQ(target->getChildren()[0], captured);
    // (40, 60) is the middle of the 80 x 120 target. Since the capture's anchor is the face point,
    // this centres the face.
    EXPECT_FLOAT_EQ(captured->getPositionX(), 40);
    EXPECT_FLOAT_EQ(captured->getPositionY(), 60);
    EXPECT_FLOAT_EQ(captured->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(captured->getScaleY(), 3.f);

    // The red face now covers the target face, centred on it, on screen.
    ge::Director::getInstance()->drawScene();
    ge::Image* frame = ge::Director::getInstance()->getRenderView()->captureFrame();
    ASSERT_NE(frame, nullptr);
    ge::Vec2 centre = target->convertToWorldSpace(ge::Vec2(40, 60));
    // World y counts upwards and frame rows downwards, so the row is flipped before it is
    // multiplied by the frame width.
    const uint8_t* pixel =
        frame->getData() +
        (int(centre.x) + frame->getWidth() * (frame->getHeight() - 1 - int(centre.y))) * 4;
    EXPECT_GT(pixel[0], 200);
    EXPECT_LT(pixel[1], 60);
    frame->release();
}

}  // namespace
}  // namespace beauty_test
