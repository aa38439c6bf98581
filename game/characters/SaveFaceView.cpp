/*
 * Dresses the girl and boy figures by giving their layer nodes the images of the items chosen in
 * the play state, and carries a painted face from one screen to another. The public add methods
 * read one choice each and pass it, with a figure name and an outfit set, to shared helpers that
 * build the file name, find the layer and set its picture. For the faces, captureFace renders the
 * face node into a window-sized picture that the play state holds, and showFace later moves that
 * same picture into another screen's face node. The content size set at capture is what showFace
 * scales by, so the two must change together.
 */
#include "game/characters/SaveFaceView.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "game/characters/DrawManager.h"
#include "game/frame/ScreenManager.h"
#include "game/fx/EffectManager.h"
#include "game/state/DataManager.h"

namespace {
const std::string kGirl = "girl";
const std::string kNv = "nv";
const std::string kNan = "nan";

DataManager* data() {
    return DataManager::getInstance();
}

// The boy has no outfit set in his paths: stem "yifu" with item 3 gives
// "zq_nan3/zq_zhuanban/zq_yifu3.png".
std::string boyImage(const std::string& stem, int n) {
    return "zq_nan3/zq_zhuanban/zq_" + stem + std::to_string(n) + ".png";
}

// The hair styles drawn with a back part behind the body.
bool hasBackHair(int n) {
    // Styles outside this list, such as 2, 7 and 9, make setHair hide the back layer. A new style
    // with a back picture must be added here or that picture is never shown.
    switch (n) {
        case 1:
        case 3:
        case 4:
        case 5:
        case 6:
        case 8:
        case 10:
            return true;
        default:
            return false;
    }
}
}  // namespace

// The set number appears twice, as folder and in the file name: set 1, stem "yifu", item 3 gives
// "zq_nv3/zq_zhuangban/1/zq_yifu1_3.png".
std::string SaveFaceView::girlImage(int set, const std::string& stem, int n) {
    const std::string s = std::to_string(set);
    return "zq_nv3/zq_zhuangban/" + s + "/zq_" + stem + s + "_" + std::to_string(n) + ".png";
}

// Looks one level down from the figure. A missing panel, figure or layer ends as null, because
// childOf accepts a null parent, so callers need a single check.
qe::Node* SaveFaceView::getLayer(const std::string& figure, const std::string& layer) const {
    return childOf(findUI(figure), layer);
}

qe::Node* SaveFaceView::setLayer(const std::string& figure, const std::string& layer,
                                 const std::string& image) const {
    qe::Node* node = getLayer(figure, layer);
    setImage(node, image);
    return node;
}

void SaveFaceView::setLayer(const std::string& figure, const std::string& layer,
                            const std::string& image, bool sparkle) const {
    qe::Node* node = setLayer(figure, layer, image);
    if (sparkle && node) EffectManager::getInstance()->addDressUpPar(node);
}

void SaveFaceView::setGirlLayer(const std::string& figure, int set, const std::string& layer,
                                const std::string& stem, int n, bool sparkle) const {
    setLayer(figure, layer, girlImage(set, stem, n), sparkle);
}

// Layer names are built from kind and file names from stem, which differ: kind "wazi" with stem
// "wa", set 1 and item 4 puts "zq_wazuo1_4.png" on layer "wazi_zuo" and "zq_wayou1_4.png" on
// "wazi_you".
void SaveFaceView::setGirlPair(const std::string& figure, int set, const std::string& kind,
                               const std::string& stem, int n, bool sparkle) const {
    qe::Node* left = setLayer(figure, kind + "_zuo", girlImage(set, stem + "zuo", n));
    setLayer(figure, kind + "_you", girlImage(set, stem + "you", n));
    if (sparkle && left) EffectManager::getInstance()->addDressUpPar(left);
}

void SaveFaceView::setHair(const std::string& figure, int set, int n, bool sparkle) const {
    if (qe::Node* back = getLayer(figure, "toufa_hou")) {
        // A style without a back part must hide the layer, or the back of the style worn before
        // would stay in view.
        back->setVisible(hasBackHair(n));
        if (hasBackHair(n)) setImage(back, girlImage(set, "toufahou", n));
    }
    setGirlLayer(figure, set, "toufa", "toufa", n, sparkle);
}

void SaveFaceView::setHandHeld(const std::string& figure, int set, int n, bool sparkle) const {
    // Item 1 has a node of its own, whose picture only the scene file sets.
    qe::Node* own = getLayer(figure, "shouchi1");
    qe::Node* generic = getLayer(figure, "shouchi");
    // At most one of the two nodes is visible after this, whichever item was held before.
    if (own) own->setVisible(n == 1);
    if (generic) generic->setVisible(n != 1);
    qe::Node* shown = own;
    // The file stem is "shouna" although the layer is called "shouchi".
    if (n != 1) shown = setLayer(figure, "shouchi", girlImage(set, "shouna", n));
    if (sparkle && shown) EffectManager::getInstance()->addDressUpPar(shown);
}

void SaveFaceView::setEyes(const std::string& figure, int set, bool sparkle) const {
    const std::string s = std::to_string(set);
    // The eyes are a child of the face, not of the figure. Once showFace has replaced the face's
    // children there is no such node, and this method changes nothing.
    qe::Node* eyes = childOf(getLayer(figure, "face"), "yanjing");
    setImage(eyes, "zq_nv2/zq_zhuangban/" + s + "/zq_tongkong" + s + "_" +
                       std::to_string(data()->getDressYanJing()) + ".png");
    if (sparkle && eyes) EffectManager::getInstance()->addDressUpPar(eyes);
}

// In this group the figure "girl" always goes with set 1; the set picks the image folder, so both
// arguments must stay paired.
void SaveFaceView::addTouFa(bool sparkle) {
    setHair(kGirl, 1, data()->getDressTouFa(), sparkle);
}
void SaveFaceView::addTouShi(bool sparkle) {
    setGirlLayer(kGirl, 1, "toushi", "toushi", data()->getDressTouShi(), sparkle);
}
void SaveFaceView::addErHuan(bool sparkle) {
    setGirlLayer(kGirl, 1, "erhuan", "erhuan", data()->getDressErHuan(), sparkle);
}
void SaveFaceView::addXiangLian(bool sparkle) {
    setGirlLayer(kGirl, 1, "xianglian", "xianglian", data()->getDressXiangLian(), sparkle);
}
void SaveFaceView::addXieZi(bool sparkle) {
    setGirlPair(kGirl, 1, "xiezi", "xie", data()->getDressXieZi(), sparkle);
}
// The layer "lianyiqun" takes its files from the stem "yifu", so the two strings are not
// interchangeable.
void SaveFaceView::addLianYiQun(bool sparkle) {
    setGirlLayer(kGirl, 1, "lianyiqun", "yifu", data()->getDressLianYiQun(), sparkle);
}
void SaveFaceView::addShouChi(bool sparkle) {
    setHandHeld(kGirl, 1, data()->getDressShouChi(), sparkle);
}
void SaveFaceView::addWaZi(bool sparkle) {
    setGirlPair(kGirl, 1, "wazi", "wa", data()->getDressWaZi(), sparkle);
}

// The same operations for the figure "nv", with set 2 and choices of her own in the play state.
void SaveFaceView::addNvTouFa(bool sparkle) {
    setHair(kNv, 2, data()->getDressNvTouFa(), sparkle);
}
void SaveFaceView::addNvTouShi(bool sparkle) {
    setGirlLayer(kNv, 2, "toushi", "toushi", data()->getDressNvTouShi(), sparkle);
}
void SaveFaceView::addNvErHuan(bool sparkle) {
    setGirlLayer(kNv, 2, "erhuan", "erhuan", data()->getDressNvErHuan(), sparkle);
}
void SaveFaceView::addNvXiangLian(bool sparkle) {
    setGirlLayer(kNv, 2, "xianglian", "xianglian", data()->getDressNvXiangLian(), sparkle);
}
void SaveFaceView::addNvXieZi(bool sparkle) {
    setGirlPair(kNv, 2, "xiezi", "xie", data()->getDressNvXieZi(), sparkle);
}
void SaveFaceView::addNvLianYiQun(bool sparkle) {
    setGirlLayer(kNv, 2, "lianyiqun", "yifu", data()->getDressNvLianYiQun(), sparkle);
}
void SaveFaceView::addNvShouChi(bool sparkle) {
    setHandHeld(kNv, 2, data()->getDressNvShouChi(), sparkle);
}
void SaveFaceView::addNvWaZi(bool sparkle) {
    setGirlPair(kNv, 2, "wazi", "wa", data()->getDressNvWaZi(), sparkle);
}

// The boy's layer names and file stems differ as well: "shangyi" uses "yifu" and "xiayi" uses
// "kuzi".
void SaveFaceView::addNanShangYi(bool sparkle) {
    setLayer(kNan, "shangyi", boyImage("yifu", data()->getDressNanShangYi()), sparkle);
}
void SaveFaceView::addNanXiaYi(bool sparkle) {
    setLayer(kNan, "xiayi", boyImage("kuzi", data()->getDressNanXiaYi()), sparkle);
}
void SaveFaceView::addNanXiongHua(bool sparkle) {
    setLayer(kNan, "xionghua", boyImage("xionghua", data()->getDressNanXiongHua()), sparkle);
}
void SaveFaceView::addNanXieZi(bool sparkle) {
    setLayer(kNan, "xiezi", boyImage("xiezi", data()->getDressNanXieZi()), sparkle);
}

void SaveFaceView::addMakeUpYanJing(bool sparkle) {
    setEyes(kGirl, 1, sparkle);
}
void SaveFaceView::addMakeUpYanJingNv(bool sparkle) {
    setEyes(kNv, 2, sparkle);
}

// A failed capture returns null and leaves the play state untouched.
void SaveFaceView::onSaveFace() {
    if (qe::RenderTexture* face = captureFace(kGirl)) data()->setSaveFace(face);
}

void SaveFaceView::onSaveFaceNv() {
    if (qe::RenderTexture* face = captureFace(kNv)) data()->setSaveFaceNv(face);
}

qe::RenderTexture* SaveFaceView::captureFace(const std::string& figure) {
    qe::Node* face = getLayer(figure, "face");
    qe::Renderer* renderer = qe::Director::getInstance().getRenderer();
    // The parent is needed as well as the face, because its world transform is what the face is
    // drawn with.
    if (!face || !face->getParent() || !renderer) {
        qe::logWarning("no face of \"" + figure + "\" to capture; the face held before stays");
        return nullptr;
    }
    // The strokes of a move not shown yet belong in the picture too.
    DrawManager::getInstance()->onDrawEnd();
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const int width = static_cast<int>(win.width);
    const int height = static_cast<int>(win.height);
    qe::RenderTexture* picture = qe::RenderTexture::create(width, height);
    if (!picture) {
        qe::logError("no picture could be made to capture the face of \"" + figure +
                     "\"; the face held before stays");
        return nullptr;
    }
    // Drawn where and as large as the player sees it, so the picture keeps its on-screen detail.
    picture->begin();
    // visit takes the parent's transform, and the face adds its own position and scale to it.
    face->visit(*renderer, face->getParent()->getNodeToWorldTransform());
    picture->end();
    // The face's centre becomes the picture's reference point.
    const qe::Size size = face->getContentSize();
    const qe::Vec2 centre = face->convertToWorldSpace({size.width / 2, size.height / 2});
    // The anchor is a fraction of the picture: a face centred at (500, 450) in a window of 1000 by
    // 600 gives (0.5, 0.75).
    picture->getSprite()->setAnchorPoint({centre.x / width, centre.y / height});
    ScreenManager* screens = ScreenManager::getInstance();
    // Records the size of the face on screen rather than that of the window-sized texture, so
    // showFace can scale by the face alone.
    picture->setContentSize({size.width * screens->getScreenNodeScaleX(face),
                             size.height * screens->getScreenNodeScaleY(face)});
    // Out of sight; it goes with this view, while the play state keeps it.
    addChild(picture);
    picture->setPosition(-win.width, -win.height);
    return picture;
}

void SaveFaceView::addSaveFace() {
    showFace(kGirl, data()->getSaveFace());
}

void SaveFaceView::addSaveFaceNv() {
    showFace(kNv, data()->getSaveFaceNv());
}

void SaveFaceView::showFace(const std::string& figure, qe::RenderTexture* held) const {
    if (!held) return;
    qe::Node* face = getLayer(figure, "face");
    const qe::Size shown = held->getContentSize();
    // Checked before the picture is detached, so a screen without this face leaves it where it
    // was. The size test also keeps the divisions below from dividing by zero.
    if (!face || shown.width <= 0 || shown.height <= 0) return;
    // Kept alive by the play state while it moves from the screen that holds it now.
    held->removeFromParent();
    // Removes the screen's own eyes and whatever else lies on the face; the captured picture
    // already contains them.
    face->removeAllChildren();
    face->addChild(held);
    const qe::Size size = face->getContentSize();
    held->setPosition(size.width / 2, size.height / 2);
    // Maps the recorded face size onto this face: a face captured 450 wide and shown on a node 200
    // wide is scaled by 200 / 450, about 0.44.
    held->setScale(size.width / shown.width, size.height / shown.height);
}
