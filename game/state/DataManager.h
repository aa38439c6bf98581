#pragma once
// The state of the current run that the screens hand to each other; never saved.

#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"

// Every start of the program begins from the values below. Item numbers are 1-based indices
// into a mini-game's item list; 0 means nothing of that kind is worn or chosen. Setters store
// the value as given: the screens own the meaning of their numbers.
class DataManager {
public:
    // Created on first use and kept for the whole process.
    static DataManager* getInstance();
    virtual ~DataManager() = default;
    DataManager(const DataManager&) = delete;

    // Back to the initial values: every start of the game begins from them, also when the host
    // starts the game again in a process that still has the module loaded.
    void onNewRun();

    // Whether home has been reached in this run
    virtual bool getFirstHome() const { return firstHome_; }
    virtual void setFirstHome(bool value) { firstHome_ = value; }

    // Make-up choices
    virtual int getMeiMao() const { return meiMao_; }
    virtual void setMeiMao(int value) { meiMao_ = value; }
    virtual int getYanYing() const { return yanYing_; }
    virtual void setYanYing(int value) { yanYing_ = value; }
    virtual int getYanXian() const { return yanXian_; }
    virtual void setYanXian(int value) { yanXian_ = value; }
    virtual int getJieMao() const { return jieMao_; }
    virtual void setJieMao(int value) { jieMao_ = value; }
    virtual int getSaiHong() const { return saiHong_; }
    virtual void setSaiHong(int value) { saiHong_ = value; }
    virtual int getKouHong() const { return kouHong_; }
    virtual void setKouHong(int value) { kouHong_ = value; }

    // Eyes, shared by both girl figures
    virtual int getDressYanJing() const { return dressYanJing_; }
    virtual void setDressYanJing(int value) { dressYanJing_ = value; }

    // Dress-up, first figure set
    virtual int getDressTouFa() const { return dressTouFa_; }
    virtual void setDressTouFa(int value) { dressTouFa_ = value; }
    virtual int getDressTouShi() const { return dressTouShi_; }
    virtual void setDressTouShi(int value) { dressTouShi_ = value; }
    virtual int getDressErHuan() const { return dressErHuan_; }
    virtual void setDressErHuan(int value) { dressErHuan_ = value; }
    virtual int getDressXiangLian() const { return dressXiangLian_; }
    virtual void setDressXiangLian(int value) { dressXiangLian_ = value; }
    virtual int getDressLianYiQun() const { return dressLianYiQun_; }
    virtual void setDressLianYiQun(int value) { dressLianYiQun_ = value; }
    virtual int getDressXieZi() const { return dressXieZi_; }
    virtual void setDressXieZi(int value) { dressXieZi_ = value; }
    virtual int getDressShouChi() const { return dressShouChi_; }
    virtual void setDressShouChi(int value) { dressShouChi_ = value; }
    virtual int getDressWaZi() const { return dressWaZi_; }
    virtual void setDressWaZi(int value) { dressWaZi_ = value; }

    // Dress-up, second girl figure set
    virtual int getDressNvTouFa() const { return dressNvTouFa_; }
    virtual void setDressNvTouFa(int value) { dressNvTouFa_ = value; }
    virtual int getDressNvTouShi() const { return dressNvTouShi_; }
    virtual void setDressNvTouShi(int value) { dressNvTouShi_ = value; }
    virtual int getDressNvErHuan() const { return dressNvErHuan_; }
    virtual void setDressNvErHuan(int value) { dressNvErHuan_ = value; }
    virtual int getDressNvXiangLian() const { return dressNvXiangLian_; }
    virtual void setDressNvXiangLian(int value) { dressNvXiangLian_ = value; }
    virtual int getDressNvLianYiQun() const { return dressNvLianYiQun_; }
    virtual void setDressNvLianYiQun(int value) { dressNvLianYiQun_ = value; }
    virtual int getDressNvXieZi() const { return dressNvXieZi_; }
    virtual void setDressNvXieZi(int value) { dressNvXieZi_ = value; }
    virtual int getDressNvShouChi() const { return dressNvShouChi_; }
    virtual void setDressNvShouChi(int value) { dressNvShouChi_ = value; }
    virtual int getDressNvWaZi() const { return dressNvWaZi_; }
    virtual void setDressNvWaZi(int value) { dressNvWaZi_ = value; }

    // The boy's dress-up
    virtual int getDressNanShangYi() const { return dressNanShangYi_; }
    virtual void setDressNanShangYi(int value) { dressNanShangYi_ = value; }
    virtual int getDressNanXiaYi() const { return dressNanXiaYi_; }
    virtual void setDressNanXiaYi(int value) { dressNanXiaYi_ = value; }
    virtual int getDressNanXiongHua() const { return dressNanXiongHua_; }
    virtual void setDressNanXiongHua(int value) { dressNanXiongHua_ = value; }
    virtual int getDressNanXieZi() const { return dressNanXieZi_; }
    virtual void setDressNanXieZi(int value) { dressNanXieZi_ = value; }

    // The coffee ordered and made
    virtual int getKaFeiHuaWen() const { return kaFeiHuaWen_; }
    virtual void setKaFeiHuaWen(int value) { kaFeiHuaWen_ = value; }
    virtual int getKaFeiYanSe() const { return kaFeiYanSe_; }
    virtual void setKaFeiYanSe(int value) { kaFeiYanSe_ = value; }
    virtual int getKaFeiBeiZi() const { return kaFeiBeiZi_; }
    virtual void setKaFeiBeiZi(int value) { kaFeiBeiZi_ = value; }
    virtual int getKaFeiShaoZi() const { return kaFeiShaoZi_; }
    virtual void setKaFeiShaoZi(int value) { kaFeiShaoZi_ = value; }

    // Saddles on the two carousel horses
    virtual int getXuanZhuanMaAn1() const { return xuanZhuanMaAn1_; }
    virtual void setXuanZhuanMaAn1(int value) { xuanZhuanMaAn1_ = value; }
    virtual int getXuanZhuanMaAn2() const { return xuanZhuanMaAn2_; }
    virtual void setXuanZhuanMaAn2(int value) { xuanZhuanMaAn2_ = value; }

    // Role choice: 1 the boy, 2 the girl
    virtual int getSelectRole() const { return selectRole_; }
    virtual void setSelectRole(int value) { selectRole_ = value; }
    virtual bool getSelectManHua() const { return selectManHua_; }
    virtual void setSelectManHua(bool value) { selectManHua_ = value; }

    // Stages played in this run
    virtual bool getMapNan1() const { return mapNan1_; }
    virtual void setMapNan1(bool value) { mapNan1_ = value; }
    virtual bool getMapNan2() const { return mapNan2_; }
    virtual void setMapNan2(bool value) { mapNan2_ = value; }
    virtual bool getMapNan3() const { return mapNan3_; }
    virtual void setMapNan3(bool value) { mapNan3_ = value; }
    virtual bool getMapNv1() const { return mapNv1_; }
    virtual void setMapNv1(bool value) { mapNv1_ = value; }
    virtual bool getMapNv2() const { return mapNv2_; }
    virtual void setMapNv2(bool value) { mapNv2_ = value; }
    virtual bool getMapNv3() const { return mapNv3_; }
    virtual void setMapNv3(bool value) { mapNv3_ = value; }

    // The captured faces of the two girl figures. The play state holds a reference to each, so
    // a face outlives the screen that drew it; storing a new one lets go of the one it replaces.
    virtual qe::RenderTexture* getSaveFace() const { return saveFace_.get(); }
    virtual void setSaveFace(qe::RenderTexture* face) { saveFace_ = face; }
    virtual qe::RenderTexture* getSaveFaceNv() const { return saveFaceNv_.get(); }
    virtual void setSaveFaceNv(qe::RenderTexture* face) { saveFaceNv_ = face; }

    // The banner advertisement
    virtual bool getBannerVisible() const { return bannerVisible_; }
    virtual void setBannerVisible(bool value) { bannerVisible_ = value; }
    virtual bool getBannerSuccess() const { return bannerSuccess_; }
    virtual void setBannerSuccess(bool value) { bannerSuccess_ = value; }

protected:
    DataManager() = default;
    DataManager& operator=(const DataManager&) = default;

private:
    bool firstHome_ = false;
    int meiMao_ = 2;
    int yanYing_ = 1;
    int yanXian_ = 2;
    int jieMao_ = 1;
    int saiHong_ = 1;
    int kouHong_ = 2;
    int dressYanJing_ = 1;
    int dressTouFa_ = 1;
    int dressTouShi_ = 0;
    int dressErHuan_ = 0;
    int dressXiangLian_ = 0;
    int dressLianYiQun_ = 1;
    int dressXieZi_ = 1;
    int dressShouChi_ = 0;
    int dressWaZi_ = 1;
    int dressNvTouFa_ = 1;
    int dressNvTouShi_ = 0;
    int dressNvErHuan_ = 0;
    int dressNvXiangLian_ = 0;
    int dressNvLianYiQun_ = 1;
    int dressNvXieZi_ = 1;
    int dressNvShouChi_ = 0;
    int dressNvWaZi_ = 1;
    int dressNanShangYi_ = 1;
    int dressNanXiaYi_ = 1;
    int dressNanXiongHua_ = 0;
    int dressNanXieZi_ = 1;
    int kaFeiHuaWen_ = 0;
    int kaFeiYanSe_ = 0;
    int kaFeiBeiZi_ = 0;
    int kaFeiShaoZi_ = 0;
    int xuanZhuanMaAn1_ = 1;
    int xuanZhuanMaAn2_ = 1;
    int selectRole_ = 1;
    bool selectManHua_ = false;
    bool mapNan1_ = false;
    bool mapNan2_ = false;
    bool mapNan3_ = false;
    bool mapNv1_ = false;
    bool mapNv2_ = false;
    bool mapNv3_ = false;
    qe::RefPtr<qe::RenderTexture> saveFace_;
    qe::RefPtr<qe::RenderTexture> saveFaceNv_;
    bool bannerVisible_ = false;
    bool bannerSuccess_ = false;
};
