#pragma once
// The vote of the show stage: the outfits score the sum of their item numbers, the bar swings
// to each side and settles on the girl's share, and the winner's half lights up. Blocks every
// touch until it has finished and removed itself.
#include "game/shell/BaseView.h"

namespace vg {

class ShowPKView : public BaseView {
  public:
    GE_CREATE(ShowPKView)
    void onRun() override;
    /// Runs the bar and, after it, the lights and the finish.
    void addAction();
    /// Spotlight, cheering and confetti over the winner's half (true: the girl won).
    void addDengAction(bool girlWins);
    bool onTouchBegan(ge::Touch* touch, ge::Event* event) override;

    /// The girl's and the partner's outfit scores from the play state.
    static int getGirlScore();
    static int getPartnerScore();
    /// The girl's share in percent; a tie goes to the girl.
    static int getVoteShare(int girlScore, int partnerScore);
    static bool getGirlWins(int girlScore, int partnerScore);

  private:
    void runBar(int share);
    void onFinish();
    void addConfetti(bool girlWins);
};

}  // namespace vg
