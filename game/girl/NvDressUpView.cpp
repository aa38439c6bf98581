/*
 * Puts two dressed girls on a stage and hands one garment table to the shared dress-up code. The
 * table joins the first girl's garments with eight rows for the second, each row pairing a kind
 * with its list pictures, its setter in DataManager and the SaveFaceView method that adds the
 * garment. onRun builds the stage first, then the outfits and the captured faces, and last the
 * tray and list that work from the table.
 */
#include "game/girl/NvDressUpView.h"

#include "game/girl/NvDressUpListView.h"
#include "game/girl/NvDressUpToolView.h"
#include "game/state/DataManager.h"

const std::vector<DRESS_GARMENT>& NvDressUpView::getGarments() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later calls copy nothing.
    static const std::vector<DRESS_GARMENT> garments = [] {
        std::vector<DRESS_GARMENT> all = getGirlGarments();
        const std::vector<DRESS_GARMENT> second = {
            {NVDRESS_NV_TOUFA, "toufa_nv", "zq_nv3/zq_ui/zq_toufa_ui", 10, "icon_nv_toufa", 1,
             &DataManager::setDressNvTouFa, &SaveFaceView::addNvTouFa},
            {NVDRESS_NV_TOUSHI, "toushi_nv", "zq_nv3/zq_ui/zq_toushi_ui", 10, "icon_nv_toushi", 0,
             &DataManager::setDressNvTouShi, &SaveFaceView::addNvTouShi},
            {NVDRESS_NV_XIANGLIAN, "xianglian_nv", "zq_nv3/zq_ui/zq_xianglian_ui", 10,
             "icon_nv_xianglian", 0, &DataManager::setDressNvXiangLian,
             &SaveFaceView::addNvXiangLian},
            {NVDRESS_NV_ERHUAN, "erhuan_nv", "zq_nv3/zq_ui/zq_erhuan_ui", 10, "icon_nv_erhuan", 0,
             &DataManager::setDressNvErHuan, &SaveFaceView::addNvErHuan},
            {NVDRESS_NV_WAZI, "wazi_nv", "zq_nv3/zq_ui/zq_wayou_ui", 10, "icon_nv_wazi", 1,
             &DataManager::setDressNvWaZi, &SaveFaceView::addNvWaZi},
            {NVDRESS_NV_XIEZI, "xiezi_nv", "zq_nv3/zq_ui/zq_xie_ui", 10, "icon_nv_xiezi", 1,
             &DataManager::setDressNvXieZi, &SaveFaceView::addNvXieZi},
            {NVDRESS_NV_LIANYIQUN, "lianyiqun_nv", "zq_nv3/zq_ui/zq_yifu_ui", 16,
             "icon_nv_lianyiqun", 1, &DataManager::setDressNvLianYiQun,
             &SaveFaceView::addNvLianYiQun},
            {NVDRESS_NV_SHOUCHI, "shouchi_nv", "zq_nv3/zq_ui/zq_shouna_ui", 10, "icon_nv_shouchi",
             0, &DataManager::setDressNvShouChi, &SaveFaceView::addNvShouChi},
        };
        all.insert(all.end(), second.begin(), second.end());
        return all;
    }();
    return garments;
}

void NvDressUpView::onRun() {
    addStage("nv3_bj.csb", "nv3.csb");
    addGirlOutfit();
    addNvTouFa(false);
    addNvTouShi(false);
    addNvLianYiQun(false);
    addNvXieZi(false);
    addNvShouChi(false);
    addNvXiangLian(false);
    addNvErHuan(false);
    addNvWaZi(false);
    addSaveFace();
    addSaveFaceNv();
    // Set as the scene opens, so the stage counts as played even if the player dresses nobody.
    DataManager::getInstance()->setMapNv3(true);
    addToolAndList(NvDressUpToolView::create(), NvDressUpListView::create(), getGarments());
}
