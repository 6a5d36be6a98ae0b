/*
 * Compares the two outfits and plays the result as one timed sequence. onRun loads the layout and
 * calls addAction, which works out winner and share up front, starts the bar, and then queues the
 * lights and the finish behind fixed delays. The lights belong to the ShowStage parent and the
 * confetti to the shared EffectLayer, so onFinish has to switch the lights off itself before the
 * view removes itself.
 */
#include "game/dressup/ShowPKView.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressBar.h"
#include "engine/Random.h"
#include "game/dressup/ShowStage.h"
#include "game/shell/EffectLayer.h"
#include "game/shell/ReaderManager.h"
#include "game/shell/ScreenFit.h"
#include "game/state/DataManager.h"
#include "game/state/SoundManager.h"

namespace vg {

namespace {

constexpr int kBase = 30;
constexpr int kTieBonus = 2;
constexpr float kStepTime = 0.01f;
constexpr int kOvershoot = 20;
const char* kConfetti = "ss_6/particle_shengli.plist";

// `count` single steps of `delta` percentage points, one every 0.01 s.
ge::FiniteTimeAction* barSteps(ge::ProgressBar* bar, int count, float delta) {
    auto step = ge::Sequence::create(
        {ge::DelayTime::create(kStepTime),
         ge::CallFunc::create([bar, delta] { bar->setPercent(bar->getPercent() + delta); })});
    return ge::Repeat::create(step, unsigned(count));
}

// Must run on both sides' totals before they are compared or divided, so that share and winner
// agree. Two scores of 10 become 40 and 40, then 42 and 40: the girl wins with 51 percent.
void adjustTie(int& g, int& p) {
    if (g == p) g += kTieBonus;
}

}  // namespace

// Five items count. TouFa, TouShi and ErHuan, which ShowView also puts on the girl, add nothing.
int ShowPKView::getGirlScore() {
    auto d = DataManager::getInstance();
    return d->getDressLianYiQun() + d->getDressShouChi() + d->getDressShouLian() +
           d->getDressXiangLian() + d->getDressXieZi();
}

int ShowPKView::getPartnerScore() {
    auto d = DataManager::getInstance();
    int partner = d->getSelectPartner();
    // The same split as in ShowView::dressPartner: 1 and 2 use the Nan items, other values the Nv
    // items.
    if (partner == 1 || partner == 2)
        return d->getNanShangYi() + d->getNanShouChi() + d->getNanTouFa() + d->getNanXiaYi() +
               d->getNanXieZi();
    return d->getNvLianYiQun() + d->getNvXiangLian() + d->getNvXieZi() + d->getNvShouChi() +
           d->getNvShouLian();
}

// The base of 30 softens the ratio and keeps the divisor above zero when both scores are 0. Scores
// 20 and 10 give 50 / 90, cut down to 55.
int ShowPKView::getVoteShare(int girlScore, int partnerScore) {
    int g = girlScore + kBase, p = partnerScore + kBase;
    adjustTie(g, p);
    return int(double(g) / double(g + p) * 100.0);
}

// Compares the totals instead of the share, because truncation hides a narrow win: totals of 61
// and 60 give a share of 50.
bool ShowPKView::getGirlWins(int girlScore, int partnerScore) {
    int g = girlScore + kBase, p = partnerScore + kBase;
    adjustTie(g, p);
    return p < g;
}

void ShowPKView::onRun() {
    auto ui = ReaderManager::getInstance()->getActionNodeFromStudio("6_pk.csb", ALIGN_BOTTOM_CENTER,
                                                                    SCALE_SMALL, true, 768, 1024);
    if (ui) {
        setUINode(ui);
        addChild(ui);
    }
    addAction();
}

bool ShowPKView::onTouchBegan(ge::Touch*, ge::Event*) {
    return true;
}

void ShowPKView::addAction() {
    int girl = getGirlScore(), partner = getPartnerScore();
    bool girlWins = getGirlWins(girl, partner);
    runBar(getVoteShare(girl, partner));
    // The first delay has to outlast the bar, which takes 190 + share steps of 0.01 s: about 2.45
    // s for a share of 55. Lengthening the swing means lengthening this delay too.
    runAction(ge::Sequence::create(
        {ge::DelayTime::create(3.0f),
         ge::CallFunc::create([this, girlWins] { addDengAction(girlWins); }),
         ge::DelayTime::create(3.0f), ge::CallFunc::create([this] { onFinish(); })}));
}

void ShowPKView::runBar(int share) {
    auto jindu = getUINode() ? getUINode()->getChildByName("jindu") : nullptr;
    auto bar = jindu ? dynamic_cast<ge::ProgressBar*>(jindu->getChildByName("pro")) : nullptr;
    if (!bar) return;
    bar->setPercent(50);
    // For a share of 55 the bar goes 50, 100, 0, 75, 55. The steps are relative, so the result
    // depends on starting at exactly 50.
    bar->runAction(ge::Sequence::create({barSteps(bar, 50, 1), barSteps(bar, 100, -1),
                                         barSteps(bar, share + kOvershoot, 1),
                                         barSteps(bar, kOvershoot, -1)}));
}

void ShowPKView::addDengAction(bool girlWins) {
    if (auto show = dynamic_cast<ShowStage*>(getParent())) {
        // "guang1" is the girl's light and "guang2" the partner's; exactly one of them is on.
        if (auto light = show->getStageNode("guang1")) light->setVisible(girlWins);
        if (auto light = show->getStageNode("guang2")) light->setVisible(!girlWins);
    }
    SoundManager::getInstance()->onPlayEffect("ss_6/huanhu.mp3");
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    EffectLayer::getInstance()->addParticle(kConfetti,
                                            ge::Vec2(win.width * 0.5f, win.height * 0.5f));
    addConfetti(girlWins);
}

void ShowPKView::addConfetti(bool girlWins) {
    ge::Size win = ge::Director::getInstance()->getVisibleSize();
    float s = ScreenFit::getScreenSmallScale(768, 1024);
    int half = int(win.width * 0.5f);
    // The girl's half starts at the left edge, the partner's at the middle of the window.
    float x0 = girlWins ? 0.f : win.width * 0.5f;
    ge::Random& random = ge::Random::current();
    for (int i = 0; i < 5; ++i) {
        auto effect = ge::ParticleSystem::create(kConfetti);
        if (!effect) continue;
        effect->setScale(s * float(random.below(3) + 3) / 10.f);
        float x = x0 + float(random.below(half));
        float y = float(random.below(1024));
        effect->setPosition(x, y);
        EffectLayer::getInstance()->addChild(effect);
    }
}

void ShowPKView::onFinish() {
    auto show = dynamic_cast<ShowStage*>(getParent());
    if (show) {
        for (const char* name : {"guang1", "guang2"})
            if (auto light = show->getStageNode(name)) light->setVisible(false);
        show->onPopupClosed();
    }
    // This runs inside a callback of the view's own action, and removal may drop the last
    // reference. The extra one keeps the object alive until the autorelease pool lets go of it.
    retain();
    removeFromParent();
    autorelease();
}

}  // namespace vg
