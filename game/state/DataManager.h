/*
 * Holds the values that different layers share through one instance, with a getter and a setter
 * for each field. The setters only assign: they check no range and notify nobody, so a view
 * already built from an old value has to be refreshed by its owner. ScreenManager uses the home
 * flag to hold back an interstitial, MapManager turns the partner number into a screen, and
 * UiLayer reads the banner flag when a popup opens. The two face pointers need more care than the
 * plain values, because the destructor releases whatever they still hold.
 */
#pragma once
// The play state of one run: every character's item numbers (1 and up; 0 = none for the
// optional items), the chosen partner, the two captured faces and the banner flags.
// Nothing here is stored; every launch starts from these defaults.
#include "engine/RenderTexture.h"
#include "engine/SoleInstance.h"

namespace vg {

class DataManager : public ge::SoleInstance<DataManager> {
  public:
    // The face targets are owned by the capture code (it retains the new one and releases
    // the old one); this class never releases them.
    virtual bool getFirstHome() { return firstHome_; }
    // ScreenManager sets this each time it requests the home screen's ads, after reading the old
    // value, so the getter tells whether home has been shown before in this run.
    virtual void setFirstHome(bool value) { firstHome_ = value; }
    virtual int getMeiMao() { return meiMao_; }
    // Like the other item setters, it stores the number as given; keeping it within the existing
    // items is up to the caller.
    virtual void setMeiMao(int value) { meiMao_ = value; }
    virtual int getYanYing() { return yanYing_; }
    virtual void setYanYing(int value) { yanYing_ = value; }
    virtual int getYanXian() { return yanXian_; }
    virtual void setYanXian(int value) { yanXian_ = value; }
    virtual int getJieMao() { return jieMao_; }
    virtual void setJieMao(int value) { jieMao_ = value; }
    virtual int getSaiHong() { return saiHong_; }
    virtual void setSaiHong(int value) { saiHong_ = value; }
    virtual int getKouHong() { return kouHong_; }
    virtual void setKouHong(int value) { kouHong_ = value; }
    // The dress, nan and nv groups are stored apart: setting dressTouFa_ to 3 leaves nanTouFa_ and
    // nvTouFa_ as they were.
    virtual int getDressYanJing() { return dressYanJing_; }
    virtual void setDressYanJing(int value) { dressYanJing_ = value; }
    virtual int getDressTouFa() { return dressTouFa_; }
    virtual void setDressTouFa(int value) { dressTouFa_ = value; }
    virtual int getDressTouShi() { return dressTouShi_; }
    virtual void setDressTouShi(int value) { dressTouShi_ = value; }
    virtual int getDressErHuan() { return dressErHuan_; }
    virtual void setDressErHuan(int value) { dressErHuan_ = value; }
    virtual int getDressXiangLian() { return dressXiangLian_; }
    virtual void setDressXiangLian(int value) { dressXiangLian_ = value; }
    virtual int getDressLianYiQun() { return dressLianYiQun_; }
    virtual void setDressLianYiQun(int value) { dressLianYiQun_ = value; }
    virtual int getDressXieZi() { return dressXieZi_; }
    virtual void setDressXieZi(int value) { dressXieZi_ = value; }
    virtual int getDressShouChi() { return dressShouChi_; }
    virtual void setDressShouChi(int value) { dressShouChi_ = value; }
    virtual int getDressShouLian() { return dressShouLian_; }
    virtual void setDressShouLian(int value) { dressShouLian_ = value; }
    virtual int getNanTouFa() { return nanTouFa_; }
    virtual void setNanTouFa(int value) { nanTouFa_ = value; }
    virtual int getNanLingJie() { return nanLingJie_; }
    virtual void setNanLingJie(int value) { nanLingJie_ = value; }
    virtual int getNanShouChi() { return nanShouChi_; }
    virtual void setNanShouChi(int value) { nanShouChi_ = value; }
    virtual int getNanShangYi() { return nanShangYi_; }
    virtual void setNanShangYi(int value) { nanShangYi_ = value; }
    virtual int getNanXiaYi() { return nanXiaYi_; }
    virtual void setNanXiaYi(int value) { nanXiaYi_ = value; }
    virtual int getNanXieZi() { return nanXieZi_; }
    virtual void setNanXieZi(int value) { nanXieZi_ = value; }
    virtual int getNvYanJing() { return nvYanJing_; }
    virtual void setNvYanJing(int value) { nvYanJing_ = value; }
    virtual int getNvTouFa() { return nvTouFa_; }
    virtual void setNvTouFa(int value) { nvTouFa_ = value; }
    virtual int getNvTouShi() { return nvTouShi_; }
    virtual void setNvTouShi(int value) { nvTouShi_ = value; }
    virtual int getNvErHuan() { return nvErHuan_; }
    virtual void setNvErHuan(int value) { nvErHuan_ = value; }
    virtual int getNvXiangLian() { return nvXiangLian_; }
    virtual void setNvXiangLian(int value) { nvXiangLian_ = value; }
    virtual int getNvLianYiQun() { return nvLianYiQun_; }
    virtual void setNvLianYiQun(int value) { nvLianYiQun_ = value; }
    virtual int getNvXieZi() { return nvXieZi_; }
    virtual void setNvXieZi(int value) { nvXieZi_ = value; }
    virtual int getNvShouChi() { return nvShouChi_; }
    virtual void setNvShouChi(int value) { nvShouChi_ = value; }
    virtual int getNvShouLian() { return nvShouLian_; }
    virtual void setNvShouLian(int value) { nvShouLian_ = value; }
    // MapManager reads this for level 5: 1 and 2 lead to SCENE_NANDRESSUP, any other number to
    // SCENE_NVMAKEUP.
    virtual int getSelectPartner() { return selectPartner_; }
    virtual void setSelectPartner(int value) { selectPartner_ = value; }
    // Null until a face has been set. The pointer is handed out without an extra reference, so a
    // caller that keeps it beyond the next replacement must retain it.
    virtual ge::RenderTexture* getSaveFace() { return saveFace_; }
    // Assigns the pointer without retaining the new target or releasing the old. When B replaces
    // A, the caller must have retained B and must release A itself, since the destructor later
    // releases only B.
    virtual void setSaveFace(ge::RenderTexture* value) { saveFace_ = value; }
    virtual ge::RenderTexture* getSaveNvFace() { return saveNvFace_; }
    // Follows the same ownership rule as setSaveFace, with its own reference: the destructor
    // releases both pointers separately, so a target stored in both needs to be retained twice.
    virtual void setSaveNvFace(ge::RenderTexture* value) { saveNvFace_ = value; }
    // UiLayer copies this when a popup opens and uses the copy, not the current value, to decide
    // whether to show the banner again on closing.
    virtual bool getBannerVisible() { return bannerVisible_; }
    virtual void setBannerVisible(bool value) { bannerVisible_ = value; }
    virtual bool getBannerSuccess() { return bannerSuccess_; }
    virtual void setBannerSuccess(bool value) { bannerSuccess_ = value; }

  private:
    // The constructor and destructor are private, so the instance can be made and ended only
    // through SoleInstance.
    friend class ge::SoleInstance<DataManager>;
    DataManager() = default;
    // Defined beside the class: it lets go of the captured faces. Private: only the run ends it.
    virtual ~DataManager();  // NOLINT(modernize-use-equals-delete)
    bool firstHome_ = false;
    // The six face items start at 1 or 2, never 0, so a new run has a number for each of them
    // before the player picks.
    int meiMao_ = 2;
    int yanYing_ = 1;
    int yanXian_ = 2;
    int jieMao_ = 1;
    int saiHong_ = 1;
    int kouHong_ = 2;
    int dressYanJing_ = 1;
    int dressTouFa_ = 1;
    // Items starting at 0 are absent at first; those starting at 1, such as dressLianYiQun_, have
    // their first item from the beginning.
    int dressTouShi_ = 0;
    int dressErHuan_ = 0;
    int dressXiangLian_ = 0;
    int dressLianYiQun_ = 1;
    int dressXieZi_ = 1;
    int dressShouChi_ = 0;
    int dressShouLian_ = 0;
    int nanTouFa_ = 1;
    int nanLingJie_ = 0;
    int nanShouChi_ = 0;
    int nanShangYi_ = 1;
    int nanXiaYi_ = 1;
    int nanXieZi_ = 1;
    // The nv group starts with the same numbers as the dress group, but the two are not linked
    // afterwards.
    int nvYanJing_ = 1;
    int nvTouFa_ = 1;
    int nvTouShi_ = 0;
    int nvErHuan_ = 0;
    int nvXiangLian_ = 0;
    int nvLianYiQun_ = 1;
    int nvXieZi_ = 1;
    int nvShouChi_ = 0;
    int nvShouLian_ = 0;
    // With 1 as the start value, level 5 leads to SCENE_NANDRESSUP even if no partner has been
    // chosen.
    int selectPartner_ = 1;
    // Null means there is nothing to release at the end of the run; the destructor tests each
    // pointer on its own.
    ge::RenderTexture* saveFace_ = nullptr;
    ge::RenderTexture* saveNvFace_ = nullptr;
    bool bannerVisible_ = false;
    bool bannerSuccess_ = false;
};

}  // namespace vg
