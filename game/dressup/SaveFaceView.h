#pragma once
// Base of every screen that shows a dressed character: captures the made-up face into a
// render texture when a makeup screen is left, puts it back into later screens' face nodes,
// and sets each item slot's sprite to the picture of the item chosen in the play state.
// All lookups go through the layout root (getUINode()); a missing node skips its slot.
#include "game/tools/DropView.h"

namespace ge {
class Node;
class RenderTexture;
}  // namespace ge

namespace vg {

class SaveFaceView : public DropView {
  public:
    // Face capture and re-use.
    void onSaveFace();
    void onSaveNvFace();
    void addSaveFace();
    void addSaveNvFace();

    // The girl on the dress-up and show screens ("girl" / ...).
    void addTouFa(bool effect);
    void addTouShi(bool effect);
    void addErHuan(bool effect);
    void addXiangLian(bool effect);
    void addXieZi(bool effect);
    void addLianYiQun(bool effect);
    void addShouChi(bool effect);
    void addShouLian(bool effect);

    // The girl on the makeup screen (layout root).
    void addMakeUpYanJing(bool effect);
    void addMakeUpTouFa(bool effect);
    void addMakeUpTouShi(bool effect);
    void addMakeUpErHuan(bool effect);

    // The boy ("nan" / ...).
    void addNanTouFa(bool effect);
    void addNanLingJie(bool effect);
    void addNanShangYi(bool effect);
    void addNanXiaYi(bool effect);
    void addNanXieZi(bool effect);
    void addNanShouChi(bool effect);

    // The second girl on her makeup screen (layout root).
    void addNvMakeUpYanJing(bool effect);
    void addNvMakeUpTouFa(bool effect);
    void addNvMakeUpTouShi(bool effect);
    void addNvMakeUpErHuan(bool effect);

    // The second girl on the dress-up and show screens ("nv" / ...).
    void addNvTouFa(bool effect);
    void addNvTouShi(bool effect);
    void addNvErHuan(bool effect);
    void addNvXiangLian(bool effect);
    void addNvLianYiQun(bool effect);
    void addNvShouChi(bool effect);
    void addNvShouLian(bool effect);
    void addNvXieZi(bool effect);

  protected:
    SaveFaceView() = default;
};

}  // namespace vg
