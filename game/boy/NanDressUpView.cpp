/*
 * Sets up the two-figure dress-up stage and the garment table behind its tray and list. The table
 * joins the boy's four entries to the girl's, and onRun() hands it to addToolAndList() last, once
 * the stage and both outfits have been added.
 */
#include "game/boy/NanDressUpView.h"

#include "game/boy/NanDressUpListView.h"
#include "game/boy/NanDressUpToolView.h"
#include "game/state/DataManager.h"

const std::vector<DRESS_GARMENT>& NanDressUpView::getGarments() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // while the program runs.
    static const std::vector<DRESS_GARMENT> garments = [] {
        // A copy, so appending the boy's kinds leaves the girl's own table unchanged.
        std::vector<DRESS_GARMENT> all = getGirlGarments();
        const std::vector<DRESS_GARMENT> boy = {
            {NANDRESS_SHANGYI, "shangyi_nan", "zq_nan3/zq_ui/zq_yifu_ui", 10, "icon_nan_shangyi", 1,
             &DataManager::setDressNanShangYi, &SaveFaceView::addNanShangYi},
            {NANDRESS_XIAYI, "xiayi_nan", "zq_nan3/zq_ui/zq_kuzi_ui", 10, "icon_nan_xiayi", 1,
             &DataManager::setDressNanXiaYi, &SaveFaceView::addNanXiaYi},
            {NANDRESS_XIONGHUA, "xionghua_nan", "zq_nan3/zq_ui/zq_xionghua_ui", 10,
             "icon_nan_xionghua", 0, &DataManager::setDressNanXiongHua,
             &SaveFaceView::addNanXiongHua},
            {NANDRESS_NAN_XIEZI, "xiezi_nan", "zq_nan3/zq_ui/zq_xiezi_ui", 10, "icon_nan_xiezi", 1,
             &DataManager::setDressNanXieZi, &SaveFaceView::addNanXieZi},
        };
        all.insert(all.end(), boy.begin(), boy.end());
        return all;
    }();
    return garments;
}

void NanDressUpView::onRun() {
    addStage("nan3_bj.csb", "nan3.csb");
    addGirlOutfit();
    addNanShangYi(false);
    addNanXiaYi(false);
    addNanXieZi(false);
    addNanXiongHua(false);
    DataManager::getInstance()->setMapNan3(true);
    addToolAndList(NanDressUpToolView::create(), NanDressUpListView::create(), getGarments());
}
